// The loads of the small grid typed into the load editors through the project-data window
// and their real widgets, then solved: the load files and the results are those of the
// same project written directly through the store.
#include "engine/SolutionDriver.h"
#include "gui/SmallGridInput.h"
#include "input/windows/FrmMainData.h"
#include "shell/windows/WindowFactory.h"
#include "store/Session.h"
#include "support/QtApp.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "ui/qt/Widgets.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace vkr::input {
namespace {

namespace fs = std::filesystem;
using test::small_grid::Typist;
using ui::WindowId;

struct NoEditor final : ui::TextEditor {
    bool open(const std::string&) override { return false; }
};

class LoadEditorWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::qtApp();
        test::prepareProject(state, dir, "grid");
        state.Project.ProgramDir = home.dir();
        test::small_grid::setCounts(state);
        test::small_grid::writeDirectly(state);
        store::SaveControlAndDircectory(state);
        mainWindow = std::make_unique<QWidget>();
        mainWindow->setObjectName("main");
        chain = std::make_unique<shell::WindowFactory>(*mainWindow);
        session.navigator = chain.get();
        shell::registerProgramWindows(*chain, session);
        mainWindow->show();
        chain->open(WindowId::MainData);
        data = qobject_cast<FrmMainData*>(chain->current());
        ASSERT_NE(data, nullptr);
    }
    // A menu command of the project-data window, answering its input box with `answer`.
    void command(QAction* item, const char* answer = nullptr)
    {
        if (answer) dialogs.queueInput(answer);
        ASSERT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        item->trigger();
        Typist::settle();
    }
    // An editor opened from its menu item, typed into and closed with its Close button.
    void edit(QAction* item, const char* form, const char* itemBox, void (*typing)(Typist&), const char* closeButton)
    {
        command(item);
        QWidget* w = chain->current();
        ASSERT_EQ(w->objectName().toStdString(), form);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->findChild<QWidget*>(itemBox)->setFocus();
        Typist::settle();
        Typist t(*w);
        typing(t);
        EXPECT_EQ(t.focusName(), itemBox) << form << ": OK gives the item box the focus";
        QTest::mouseClick(w->findChild<QWidget*>(closeButton), Qt::LeftButton);
        Typist::settle();
        EXPECT_EQ(chain->current(), data) << form;
    }

    test::TempDir dir, home;
    store::AppState state;
    ui::ScriptedDialogs dialogs;
    ui::NullEventPump pump;
    NoEditor editor;
    ui::RecordingPrintDevice printer;
    store::Session session{state, dialogs, pump, editor, printer};
    // Made once the application stands.
    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<shell::WindowFactory> chain;
    FrmMainData* data = nullptr;
};

TEST_F(LoadEditorWindows, TwoLoadCasesTypedAndSolvedGiveTheFilesAndResultsOfTheStore)
{
    using test::small_grid::typeDeadSettlement;
    using test::small_grid::typeDeadUniformLoad;
    using test::small_grid::typeLiveForce;
    using test::small_grid::typeLivePointLoads;
    EXPECT_FALSE(data->mnuNodalLoad->isEnabled());

    command(data->mnuLoadCaseNo, "1");
    EXPECT_EQ(data->mnuLoadCaseNo->text(), "&Load case no. 1");
    command(data->mnuLoadTitle, test::small_grid::DeadLoadTitle);
    edit(data->mnuUniformLoad, "FrmUniformLoad", "TxtElemNo", typeDeadUniformLoad, "CmdCloseUniformLoad");
    EXPECT_EQ(data->LblLoad->text(), " 1") << "the new case joined the table";
    edit(data->mnuDispApplied, "FrmDisp3dof", "TxtNodeNo", typeDeadSettlement, "CmdCloseDisp");
    EXPECT_TRUE(data->mnuUniformLoad->isChecked());
    EXPECT_TRUE(data->mnuDispApplied->isChecked());
    EXPECT_FALSE(data->mnuForceApplied->isChecked());
    EXPECT_FALSE(data->mnuPointLoad->isChecked());

    command(data->mnuLoadCaseNo, "2");
    EXPECT_FALSE(data->mnuUniformLoad->isChecked()) << "a new case holds nothing";
    command(data->mnuLoadTitle, test::small_grid::LiveLoadTitle);
    edit(data->mnuForceApplied, "FrmForce3dof", "TxtNodeNo", typeLiveForce, "CmdCloseForce");
    edit(data->mnuPointLoad, "FrmPointLoad", "TxtElemNo", typeLivePointLoads, "CmdClosePointLoad");
    EXPECT_EQ(data->LblLoad->text(), " 2");
    EXPECT_TRUE(data->mnuForceApplied->isChecked());
    EXPECT_FALSE(data->mnuDispApplied->isChecked());

    command(data->mnuListLoadCase);
    EXPECT_TRUE(data->FraData->isVisible());
    for (const auto& b : dialogs.boxes()) EXPECT_TRUE(b.isInput) << b.text;
    command(data->mnuQuit);
    EXPECT_EQ(chain->depth(), 0u);

    test::TempDir other, otherHome;
    store::AppState direct;
    test::prepareProject(direct, other, "grid");
    direct.Project.ProgramDir = otherHome.dir();
    test::small_grid::setCounts(direct);
    test::small_grid::writeDirectly(direct);
    test::small_grid::writeLoadsDirectly(direct);
    // The visit of the project-data window is on record in the typed project.
    direct.StatusTable[1].date = direct.clock().dateText();
    direct.StatusTable[1].start = direct.clock().timeText();
    store::SaveControlAndDircectory(direct);
    for (const char* file :
         {"grid.lc01", "grid.fc01", "grid.ul01", "grid.lc02", "grid.fc02", "grid.pl02", "grid.cont"}) {
        ASSERT_TRUE(fs::exists(dir.path() / file)) << file;
        EXPECT_EQ(test::readFile(dir.path() / file), test::readFile(other.path() / file)) << file;
    }
    for (const char* file : {"grid.pl01", "grid.vl01", "grid.ul02", "grid.vl02"})
        EXPECT_FALSE(fs::exists(dir.path() / file));

    // Both projects solved as COMPLETE solves them: every result file the same.
    engine::SolutionDriver typed(state), written(direct);
    ASSERT_TRUE(typed.runComplete()) << typed.log();
    ASSERT_TRUE(written.runComplete()) << written.log();
    const auto typedFiles = test::snapshotDirectory(dir.path());
    const auto writtenFiles = test::snapshotDirectory(other.path());
    for (const char* file : {"grid.ds01", "grid.ds02", "grid.Dcom", "grid.reac"})
        EXPECT_TRUE(typedFiles.count(file)) << file << " was not written";
    ASSERT_EQ(typedFiles.size(), writtenFiles.size());
    for (const auto& [name, bytes] : typedFiles) {
        ASSERT_TRUE(writtenFiles.count(name)) << name;
        EXPECT_EQ(bytes, writtenFiles.at(name)) << name;
    }
}

// The load-case commands of the menu over a project whose two cases were written directly.
TEST_F(LoadEditorWindows, ChoosingListingAndDeletingCasesThroughTheMenu)
{
    test::small_grid::writeLoadsDirectly(state);
    state.Current.CurrentLoadCase = 0;
    store::SaveControlAndDircectory(state);
    data->Form_Activate();
    EXPECT_EQ(data->LblLoad->text(), " 2");
    EXPECT_TRUE(data->mnuListLoadCase->isEnabled());
    EXPECT_FALSE(data->mnuDeleteLoadCase->isEnabled());

    command(data->mnuLoadCaseNo, "2");
    EXPECT_EQ(dialogs.boxes().back().text, "Current Load Case no. 2\n\nTitle : Live load");
    EXPECT_TRUE(data->mnuForceApplied->isChecked());
    EXPECT_TRUE(data->mnuPointLoad->isChecked());
    EXPECT_FALSE(data->mnuUniformLoad->isChecked());
    command(data->mnuLoadCaseContent);
    EXPECT_EQ(data->FraData->title(), "<< Load Case Contents >>");
    EXPECT_EQ(data->LstData->lines()[1], " 2) Point Load on Element" + std::string(15, ' ') + "O.K.");
    command(data->mnuViewLoadData);
    EXPECT_EQ(data->FraData->title(), "<< Load Case Data >>");
    EXPECT_EQ(data->LstData->lines()[0], "> Nodal Force Data");

    dialogs.queueAnswer(ui::Answer::Cancel);
    command(data->mnuDeleteLoadCase);
    EXPECT_TRUE(fs::exists(dir.path() / "grid.pl02"));
    command(data->mnuDeleteLoadCase);
    for (const char* file : {"grid.lc02", "grid.fc02", "grid.pl02"})
        EXPECT_FALSE(fs::exists(dir.path() / file)) << file;
    for (const char* file : {"grid.lc01", "grid.fc01", "grid.ul01"}) EXPECT_TRUE(fs::exists(dir.path() / file)) << file;
    EXPECT_EQ(data->mnuLoadCaseNo->text(), "&Load case no. 0");
    EXPECT_EQ(data->LblLoad->text(), " 1");
    EXPECT_FALSE(data->mnuNodalLoad->isEnabled());
    EXPECT_FALSE(data->mnuForceApplied->isChecked());
}

} // namespace
} // namespace vkr::input
