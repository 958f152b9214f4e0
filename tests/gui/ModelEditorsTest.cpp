// The model editors driven through their widgets: a whole small grid typed with the keys,
// each editor closed, and the files compared with those the store writes for the grid.
#include "gui/SmallGridInput.h"
#include "input/MainData.h"
#include "input/windows/FrmEntryEditor.h"
#include "shell/windows/FraStatus.h"
#include "shell/windows/FrmActivity.h"
#include "shell/windows/WindowFactory.h"
#include "store/DirectoryMemory.h"
#include "store/LoadCases.h"
#include "store/ResultFiles.h"
#include "store/Session.h"
#include "support/QtApp.h"
#include "support/RecordingNavigator.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vkr::input {
namespace {

using test::small_grid::Typist;
using ui::WindowId;

struct NoEditor final : ui::TextEditor {
    bool open(const std::string&) override { return false; }
};

class ModelEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::qtApp();
        test::prepareProject(state, dir, "grid");
        test::small_grid::setCounts(state);
        session.navigator = &navigator;
    }
    // The editor as the project-data window opens it: stores loaded, window shown, the
    // focus in its item box.
    std::unique_ptr<QWidget> open(WindowId id, const char* itemBox)
    {
        test::small_grid::loadFor(state, id);
        std::unique_ptr<QWidget> w;
        switch (id) {
        case WindowId::Coordinates: w.reset(makeFrmCoor(session)); break;
        case WindowId::Elements: w.reset(makeFrmElemConnec(session)); break;
        case WindowId::HingeCodes: w.reset(makeFrmHingeCode(session)); break;
        case WindowId::Boundary: w.reset(makeFrmBoun3dof(session)); break;
        default: w.reset(makeFrmMaterialGrid(session)); break;
        }
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->findChild<QWidget*>(itemBox)->setFocus();
        Typist::settle();
        return w;
    }
    void closeWith(QWidget& w, const char* closeButton)
    {
        const std::size_t before = navigator.requests.size();
        if (closeButton) {
            QTest::mouseClick(w.findChild<QWidget*>(closeButton), Qt::LeftButton);
        } else {
            w.close(); // the close box
        }
        ASSERT_EQ(navigator.requests.size(), before + 1);
        EXPECT_EQ(navigator.requests.back().step, ui::RecordingNavigator::Step::Back);
    }

    test::TempDir dir;
    store::AppState state;
    ui::ScriptedDialogs dialogs;
    ui::NullEventPump pump;
    NoEditor editor;
    ui::RecordingPrintDevice printer;
    store::Session session{state, dialogs, pump, editor, printer};
    ui::RecordingNavigator navigator;
};

TEST_F(ModelEditors, ASmallGridTypedWithTheKeysIsSavedByteForByteAsTheStoreWritesIt)
{
    {
        auto w = open(WindowId::Coordinates, "TxtNodeNo");
        Typist t(*w);
        test::small_grid::typeCoordinates(t);
        EXPECT_EQ(t.focusName(), "TxtNodeNo") << "OK gives the item box the focus";
        EXPECT_EQ(w->findChild<QLabel*>("LblNodeNo")->text(), "12");
        closeWith(*w, "CmdCloseCoor");
    }
    {
        auto w = open(WindowId::Elements, "TxtElemNo");
        Typist t(*w);
        test::small_grid::typeElements(t);
        closeWith(*w, "CmdCloseElem");
    }
    {
        auto w = open(WindowId::HingeCodes, "TxtElemNo");
        Typist t(*w);
        test::small_grid::typeHinges(t);
        closeWith(*w, "CmdCloseHingeCode");
    }
    {
        auto w = open(WindowId::Boundary, "TxtNodeNo");
        Typist t(*w);
        test::small_grid::typeBoundary(t);
        closeWith(*w, nullptr); // the close box saves what Close saves
    }
    {
        auto w = open(WindowId::Materials, "TxtMatSet");
        Typist t(*w);
        test::small_grid::typeMaterials(t);
        EXPECT_EQ(w->findChild<QLabel*>("LblJtorsion")->text(), "0.001");
        closeWith(*w, "CmdCloseMaterialGrid");
    }
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text;

    test::TempDir other;
    store::AppState direct;
    test::prepareProject(direct, other, "grid");
    test::small_grid::setCounts(direct);
    test::small_grid::writeDirectly(direct);
    for (const char* file : {"grid.coor", "grid.elem", "grid.boun", "grid.mate"}) {
        ASSERT_TRUE(std::filesystem::exists(dir.path() / file)) << file;
        EXPECT_EQ(test::readFile(dir.path() / file), test::readFile(other.path() / file)) << file;
    }

    // The typed grid solves: one load case of 10 down at node 5 (free in Z), the project
    // data left by Quit, and COMPLETE from the main window. The two supported edges carry the
    // whole load.
    store::chooseLoadCase(state, 1);
    state.clearStores();
    state.RealStore[(5 - 1) * store::DofPerNode + 1] = -10.0;
    store::CloseNodalLoad(state, true);
    test::TempDir home;
    state.Project.ProgramDir = home.dir();
    ASSERT_TRUE(MainDataPresenter(state, dialogs, printer).quit());
    session.navigator = nullptr; // the main window brings the program's factory
    shell::FrmActivity main(session);
    main.show();
    ASSERT_TRUE(main.MnuComplete->isEnabled());
    main.MnuComplete->trigger();
    EXPECT_TRUE(main.statusPanel->LblStatus->text().contains("... End of Solution ..."))
        << main.statusPanel->LblStatus->text().toStdString();
    const store::Reactions r = store::readReactions(state, 1, state.Control.MaterialSetCount);
    ASSERT_EQ(r.rows.size(), 6u); // nodes 1 to 3 and 10 to 12
    double sumRz = 0;
    for (const auto& row : r.rows) sumRz += row.values[0];
    EXPECT_NEAR(sumRz, 10.0, 1e-9);
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text;
}

TEST_F(ModelEditors, TheKeysMoveTheFocusAndRefusedNumbersAreEmptied)
{
    auto w = open(WindowId::Coordinates, "TxtNodeNo");
    Typist t(*w);
    t.type("13");
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text,
              "Invalid node no. or Out of range.\n==> Maximum nodes =  12\nPlease specify a new one.");
    EXPECT_EQ(w->findChild<QLineEdit*>("TxtNodeNo")->text(), "");
    EXPECT_EQ(t.focusName(), "TxtNodeNo");
    t.type("4").enter();
    EXPECT_EQ(t.focusName(), "TxtXcoor");
    t.down();
    EXPECT_EQ(t.focusName(), "TxtYcoor");
    t.up().up();
    EXPECT_EQ(t.focusName(), "TxtNodeNo");
    t.down().down().down();
    EXPECT_EQ(t.focusName(), "TxtNodeGen");
    t.down();
    EXPECT_EQ(t.focusName(), "TxtNodeNo") << "Down in the last field goes back to the item box";
    // View with the half-typed entry stores it, and the list shows it.
    t.enter().type("7.25");
    t.click("CmdViewCoor");
    EXPECT_EQ(state.RealStore[7], 7.25);
    EXPECT_EQ(t.focusName(), "LstData");
    EXPECT_TRUE(w->findChild<QWidget*>("FraData")->isEnabled());
    // The close box with nothing typed since writes the coordinates.
    w->close();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "grid.coor"));
}

TEST_F(ModelEditors, TheProgramOpensEachEditorByNameAndItsCloseBoxSavesAndReturns)
{
    QWidget main;
    main.setObjectName("main");
    shell::WindowFactory factory(main);
    session.navigator = &factory;
    shell::registerProgramWindows(factory, session);
    main.show();
    const std::pair<WindowId, const char*> editors[] = {{WindowId::Coordinates, "FrmCoor"},
                                                        {WindowId::Elements, "FrmElemConnec"},
                                                        {WindowId::HingeCodes, "FrmHingeCode"},
                                                        {WindowId::Boundary, "FrmBoun3dof"},
                                                        {WindowId::Materials, "FrmMaterialGrid"}};
    for (const auto& [id, name] : editors) {
        ASSERT_TRUE(factory.has(id)) << name;
        test::small_grid::loadFor(state, id);
        factory.open(id);
        QWidget* w = factory.current();
        ASSERT_NE(w, &main);
        EXPECT_EQ(w->objectName().toStdString(), name);
        EXPECT_FALSE(w->windowTitle().isEmpty());
        factory.back(); // nothing typed: nothing written
        EXPECT_EQ(factory.depth(), 0u);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // The coordinates editor, an entry, then the title bar's close box.
    test::small_grid::loadFor(state, WindowId::Coordinates);
    factory.open(WindowId::Coordinates);
    QWidget* coor = factory.current();
    auto* node = coor->findChild<QLineEdit*>("TxtNodeNo");
    node->setText("3");
    coor->findChild<QLineEdit*>("TxtXcoor")->setText("8");
    QTest::mouseClick(coor->findChild<QWidget*>("CmdOKCoor"), Qt::LeftButton);
    coor->close();
    QApplication::processEvents();
    EXPECT_EQ(factory.depth(), 0u);
    EXPECT_TRUE(main.isVisible());
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "grid.coor"));
    EXPECT_EQ(test::readDoubles(dir.path() / "grid.coor")[4], 8.0);
}

} // namespace
} // namespace vkr::input
