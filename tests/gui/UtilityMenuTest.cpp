#include "shell/windows/FrmActivity.h"
#include "shell/windows/FrmGenerate.h"
#include "store/DirectoryMemory.h"
#include "store/ProjectFiles.h"
#include "support/QtApp.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::test;

namespace {

struct NullEditor final : ui::TextEditor {
    bool open(const std::string&) override { return true; }
};

// The main window on an empty project directory, with scripted boxes and choosers.
class UtilityMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qtApp();
        state.setClock(fixedClock());
        state.Project.ProgramDir = home.dir();
        store::writeDirectoryMemory(home.dir(), {projects.dir(), ""});
        window = std::make_unique<shell::FrmActivity>(session);
        window->show();
    }
    void TearDown() override { window.reset(); }

    std::string label(const char* name) const { return window->findChild<QLabel*>(name)->text().toStdString(); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    std::string selectedFile() const
    {
        auto* item = window->File1->currentItem();
        return item && item->isSelected() ? item->text().toStdString() : "";
    }
    shell::FrmGenerate* generator() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FrmGenerate" && w->isVisible()) return qobject_cast<shell::FrmGenerate*>(w);
        return nullptr;
    }
    static void retype(QLineEdit* e, const char* text)
    {
        e->clear();
        QTest::keyClicks(e, text);
    }

    TempDir home, projects, sources;
    store::AppState state;
    ui::ScriptedDialogs dialogs;
    ui::NullEventPump pump;
    NullEditor editor;
    ui::RecordingPrintDevice printer;
    store::Session session{state, dialogs, pump, editor, printer};
    std::unique_ptr<shell::FrmActivity> window;
};

TEST_F(UtilityMenuTest, UtilityMenuOffersTheFourItemsAfterItsOwn)
{
    QStringList items;
    for (QAction* a : window->findChild<QMenu*>("mnuUtility")->actions()) items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, (QStringList{"&Hide geometry", "-", "&Delete current project", "&Copy project data", "-",
                                  "Import model (JSON)...", "Export model (JSON)...", "Import DXF drawing...",
                                  "Generate grillage..."}));
}

TEST_F(UtilityMenuTest, GeneratedGrillageIsTheSelectedProjectAfterwards)
{
    EXPECT_EQ(label("LblCurrentProj"), "(none)");
    action("mnuGenerate")->trigger();
    shell::FrmGenerate* form = generator();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(form->TxtDirectory->text().toStdString(), projects.dir());

    // A bad entry: the box names the field and the form stays with what was typed.
    retype(form->TxtSpans, "12, twelve");
    QTest::mouseClick(form->CmdGenerate, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_NE(dialogs.boxes()[0].text.find("Spans: \"twelve\" is not a number."), std::string::npos)
        << dialogs.boxes()[0].text;
    EXPECT_EQ(generator(), form);
    EXPECT_TRUE(snapshotDirectory(projects.path()).empty());

    retype(form->TxtName, "BRIDGE");
    retype(form->TxtTitle, "Two spans");
    retype(form->TxtSpans, "12 15");
    retype(form->TxtSpacings, "3, 3");
    retype(form->TxtTransverse, "2");
    retype(form->TxtSkew, "15");
    retype(form->TxtSelfWeight, "-25");
    QTest::mouseClick(form->CmdGenerate, Qt::LeftButton);
    QApplication::processEvents();

    // Back in the main window with the new project selected: 3 girders on 2 x 3 + 1 = 7
    // node lines, 3 x 6 girder elements and 7 x 2 transverse ones.
    EXPECT_EQ(generator(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(label("LblCurrentProj"), "BRIDGE");
    EXPECT_EQ(label("LblTitle"), "Two spans");
    EXPECT_EQ(selectedFile(), "BRIDGE.dirc");
    EXPECT_EQ(label("LblNode"), " 21");
    EXPECT_EQ(label("LblElement"), " 32");
    EXPECT_EQ(label("LblLoad"), " 1");
    EXPECT_TRUE(action("MnuSolution")->isEnabled());
}

TEST_F(UtilityMenuTest, ImportedAndExportedModelsThroughTheMenu)
{
    const fs::path json = sources.path() / "frame.json";
    writeFile(json, readFile(fs::path(VKR_SOURCE_DIR) / "docs" / "model-example.json"));
    dialogs.queueFile(json.string());
    action("mnuImportJson")->trigger();
    EXPECT_EQ(label("LblCurrentProj"), "FRAME");
    EXPECT_EQ(selectedFile(), "FRAME.dirc");
    EXPECT_EQ(label("LblNode"), " 6");

    const fs::path out = sources.path() / "again.json";
    dialogs.queueFile(out.string());
    action("mnuExportJson")->trigger();
    ASSERT_TRUE(fs::exists(out));
    EXPECT_NE(dialogs.boxes().back().text.find("Wrote " + out.string()), std::string::npos);
    EXPECT_EQ(label("LblCurrentProj"), "FRAME");

    // Closing the generator by its Close button changes nothing.
    action("mnuGenerate")->trigger();
    ASSERT_NE(generator(), nullptr);
    QTest::mouseClick(generator()->CmdClose, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(selectedFile(), "FRAME.dirc");
}

} // namespace
