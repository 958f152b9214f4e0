#include "shell/windows/FraCopyProject.h"
#include "shell/windows/FrmActivity.h"
#include "shell/windows/FrmNewProj.h"
#include "store/DirectoryMemory.h"
#include "store/ProjectFiles.h"
#include "support/QtApp.h"
#include "support/RecordingNavigator.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "ui/qt/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::test;

namespace {

struct NullEditor final : ui::TextEditor {
    bool open(const std::string&) override { return true; }
};

// A main window on a program directory of its own, with scripted boxes.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qtApp();
        state.setClock(fixedClock());
        state.Project.ProgramDir = home.dir();
        window = std::make_unique<shell::FrmActivity>(session);
    }
    void TearDown() override { window.reset(); }

    void remember(const std::string& dir, const std::string& name)
    {
        store::writeDirectoryMemory(home.dir(), {dir, name});
    }
    std::string label(const char* name) const { return window->findChild<QLabel*>(name)->text().toStdString(); }
    bool enabled(const char* name) const { return window->findChild<QAction*>(name)->isEnabled(); }

    template <class W>
    W* topLevel(const char* name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return qobject_cast<W*>(w);
        return nullptr;
    }

    TempDir home, projects;
    store::AppState state;
    ui::ScriptedDialogs dialogs;
    ui::NullEventPump pump;
    NullEditor editor;
    ui::RecordingPrintDevice printer;
    store::Session session{state, dialogs, pump, editor, printer};
    std::unique_ptr<shell::FrmActivity> window;
};

} // namespace

TEST_F(MainWindowTest, FirstStartWithoutMemoryFileOffersOnlyTheAlwaysAvailableMenus)
{
    window->show();
    EXPECT_EQ(window->windowTitle(), "Activity Menu - VELKARIS-Q5 for Windows");
    EXPECT_EQ(label("LblCurrentProj"), "(none)");
    EXPECT_EQ(label("LblTitle"), "(none)");
    for (const char* off : {"MnuCurrentProj", "mnuCalcReport", "MnuSolution", "MnuResult", "mnuGraphics",
                            "mnuStressSolution", "MnuQ5DesignALLsection", "MnuQ5DesignSingleSection"})
        EXPECT_FALSE(enabled(off)) << off;
    for (const char* on : {"MnuNewProj", "MnuProjectData", "MnuDesign", "MnuGeneralDesign", "MnuAboutDesign",
                           "mnuUtility", "MnuAbout", "mnuExit"})
        EXPECT_TRUE(enabled(on)) << on;
    EXPECT_TRUE(dialogs.boxes().empty());
    // No picture, and no boxes for labels of a picture that is not there.
    EXPECT_FALSE(window->Pic1->isVisible());
    for (const char* box : {"ChkSymbol", "ChkNode", "ChkElement", "ChkMatSet"})
        EXPECT_FALSE(window->findChild<QWidget*>(box)->isVisible()) << box;
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsInOrder)
{
    QStringList top;
    for (QAction* a : window->menuBar()->actions()) top << a->text();
    EXPECT_EQ(top, (QStringList{"&Project-data  ", "&Solution   ", "&Results   ", "&Graphics   ", "&Utility   ",
                                "&RC Design", "&About VKR  ", "&Exit     "}));
    QStringList solution;
    for (QAction* a : window->findChild<QMenu*>("MnuSolution")->actions())
        solution << (a->isSeparator() ? "-" : a->text());
    // The named combinations' item joins the two panels before the solutions; the moving
    // loads, which need no solution, come after them.
    EXPECT_EQ(solution,
              (QStringList{"&Load factors", "&Additional sections", "Load c&ombinations and envelopes...", "-",
                           "&COMPLETE solution", "-", "&Stress solution  (only)", "-", "&Moving loads..."}));
    QStringList design;
    for (QAction* a : window->findChild<QMenu*>("MnuDesign")->actions()) design << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(design, (QStringList{"-", "Q5 beams (A&LL sections)", "Q5 beams (&Single section)", "-", "&General beams",
                                   "-", "&About the design"}));
    EXPECT_TRUE(window->MnuGeneralDesign->isChecked());
}

TEST_F(MainWindowTest, RememberedProjectOpensWithBlankLedCountsAndMenus)
{
    copyExample(projects);
    remember(projects.dir(), "FLOOR");
    window->show();
    EXPECT_EQ(label("LblCurrentProj"), "FLOOR");
    EXPECT_EQ(label("LblTitle"), "Office floor grid, 4 x 3 bays");
    EXPECT_EQ(label("LblSystem"), "Beam Grid System");
    EXPECT_EQ(label("LblForceUnit"), "kN");
    EXPECT_EQ(label("LblNode"), " 20");
    EXPECT_EQ(label("LblElement"), " 31");
    EXPECT_EQ(label("LblLoad"), " 2");
    EXPECT_EQ(label("LblMaterial"), " 2");
    for (const char* on :
         {"MnuCurrentProj", "mnuCalcReport", "MnuSolution", "MnuResult", "mnuGraphics", "mnuAddSection"})
        EXPECT_TRUE(enabled(on)) << on;
    EXPECT_FALSE(enabled("mnuStressSolution")); // no displacement results yet
    EXPECT_FALSE(enabled("MnuQ5DesignALLsection"));

    // Results on disk enable the stress-only solution and the analysed-beam design on the
    // next activation.
    writeDoubles(projects.path() / "FLOOR.ds01", std::vector<double>(60, 0.0));
    writeDoubles(projects.path() / "FLOOR.scb01", {0.0});
    window->Form_Activate();
    EXPECT_TRUE(enabled("mnuStressSolution"));
    EXPECT_TRUE(enabled("MnuQ5DesignALLsection"));
    EXPECT_TRUE(enabled("MnuQ5DesignSingleSection"));
}

TEST_F(MainWindowTest, VanishedDirectoryOrUnreadableProjectLeaveTheNoProjectState)
{
    remember(projects.dir() + "gone/", "FLOOR");
    window->show();
    EXPECT_EQ(label("LblCurrentProj"), "(none)");
    EXPECT_FALSE(enabled("MnuSolution"));
    EXPECT_TRUE(dialogs.boxes().empty());

    writeFile(projects.path() / "BAD.dirc", "\"BAD.cont\"\r\n");
    remember(projects.dir(), "BAD");
    window->Form_Activate();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Error !!!");
    EXPECT_NE(dialogs.boxes()[0].text.find("BAD.dirc"), std::string::npos);
    EXPECT_EQ(label("LblCurrentProj"), "(none)");
    EXPECT_FALSE(enabled("MnuCurrentProj"));
    EXPECT_TRUE(window->isVisible()); // the program goes on
}

TEST_F(MainWindowTest, ProjectDataWithZeroLoadCasesKeepsSolutionAndResultsOff)
{
    copyExample(projects);
    // Same model, no load case in the table.
    std::string cont = readFile(projects.path() / "FLOOR.cont");
    cont = crlf({"20,31,2,2,3,2,0", "1,0", "\"No loads\"", "\"12-01-2026\"", "\"E\"", "\"kN\"", "\"m\""});
    writeFile(projects.path() / "FLOOR.cont", cont);
    remember(projects.dir(), "FLOOR");
    window->show();
    EXPECT_EQ(label("LblTitle"), "No loads");
    EXPECT_FALSE(enabled("MnuSolution"));
    EXPECT_FALSE(enabled("MnuResult"));
    EXPECT_TRUE(enabled("mnuGraphics"));
}

TEST_F(MainWindowTest, NewEditDeleteAndCopyWorkOnTheFilesOnDisk)
{
    copyExample(projects);
    remember(projects.dir(), "FLOOR");
    window->show();

    // Edit the current project's control data; Quit still saves title, engineer and units.
    window->MnuCurrentProj->trigger();
    auto* edit = topLevel<shell::FrmNewProj>("FrmNewProj");
    ASSERT_TRUE(edit);
    EXPECT_FALSE(edit->TxtFilename->isEnabled());
    EXPECT_EQ(edit->TxtFilename->text(), "FLOOR");
    edit->TxtTitle->setText("Renamed floor");
    edit->CboLengthUnit->setEditText("mm");
    edit->CmdQuit->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(label("LblTitle"), "Renamed floor");
    EXPECT_EQ(label("LblLengthUnit"), "mm");
    EXPECT_NE(readFile(projects.path() / "FLOOR.cont").find("\"Renamed floor\"\r\n"), std::string::npos);

    // Copy to another directory under a new name: input files renamed, results left behind.
    TempDir other;
    writeDoubles(projects.path() / "FLOOR.ds01", {1.0});
    // Springs and named combinations beside the project travel with it.
    const std::string extensions = "{\"version\": 1, \"springs\": [{\"node\": 2, \"kz\": 500}]}\n";
    writeFile(projects.path() / "FLOOR.ext.json", extensions);
    window->mnuCopyProject->trigger();
    auto* copy = window->copyPanel;
    copy->DirCopy_Change(other.dir());
    copy->TxtCopyToProject->setText("DECK");
    copy->CmdOKcopy->click();
    EXPECT_EQ(dialogs.boxes().back().text, "      Process finished ...");
    for (const char* f : {"DECK.dirc", "DECK.cont", "DECK.coor", "DECK.elem", "DECK.mate", "DECK.boun", "DECK.lc01",
                          "DECK.lc02", "DECK.fc01", "DECK.ul01", "DECK.fc02", "DECK.pl02"})
        EXPECT_TRUE(fs::exists(other.path() / f)) << f;
    EXPECT_FALSE(fs::exists(other.path() / "DECK.ds01"));
    EXPECT_EQ(readFile(other.path() / "DECK.ext.json"), extensions);
    EXPECT_EQ(readFile(other.path() / "DECK.lc02"),
              crlf({"\"Live load with settlement\"", "\"DECK.fc02\"", "\"DECK.pl02\"", "\"\"", "\"\"", "\"\"", "2", "0",
                    "0", "0"}));
    store::AppState back;
    store::openProject(back, (other.path() / "DECK.dirc").string());
    EXPECT_EQ(back.FileTable[3], "DECK.mate");
    EXPECT_EQ(back.Control.LoadCaseCount, 2);

    // The same name in the same directory, typed in another case, is refused.
    copy->DirCopy_Change(projects.dir());
    copy->TxtCopyToProject->setText("floor");
    copy->CmdOKcopy->click();
    EXPECT_EQ(dialogs.boxes().back().title, "Copy Message ...");

    // Copying onto an existing project asks first; Cancel leaves it as it was.
    copy->DirCopy_Change(other.dir());
    const std::string before = readFile(other.path() / "DECK.cont");
    dialogs.queueAnswer(ui::Answer::Cancel);
    copy->TxtCopyToProject->setText("DECK");
    copy->CmdOKcopy->click();
    EXPECT_EQ(dialogs.boxes().back().text, "Old project exists,  Overwrite it ?");
    EXPECT_EQ(readFile(other.path() / "DECK.cont"), before);

    // Delete the current project: every FLOOR.* file goes, the memory names no project.
    dialogs.queueAnswer(ui::Answer::Ok);
    window->mnuDelProject->trigger();
    EXPECT_EQ(dialogs.boxes().back().text, "      Project has been deleted ...");
    for (const auto& e : fs::directory_iterator(projects.path()))
        EXPECT_NE(e.path().filename().string().rfind("FLOOR.", 0), 0u) << e.path();
    EXPECT_EQ(store::readDirectoryMemory(home.dir())->projectName, "");
    EXPECT_EQ(label("LblCurrentProj"), "(none)");

    // A new project: a forbidden character is refused while typing; an existing name asks
    // before its files are deleted.
    remember(other.dir(), "DECK");
    window->Form_Activate();
    window->MnuNewProj->trigger();
    auto* fresh = topLevel<shell::FrmNewProj>("FrmNewProj");
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->TxtFilename->isEnabled());
    EXPECT_EQ(fresh->CboForceUnit->currentText(), "kg");
    QTest::keyClicks(fresh->TxtFilename, "A B");
    EXPECT_EQ(dialogs.boxes().back().title, "Please specify a new name ...");
    EXPECT_EQ(fresh->TxtFilename->text(), "B");
    fresh->TxtFilename->setText("DECK");
    dialogs.queueAnswer(ui::Answer::Cancel);
    fresh->CmdOk->click();
    EXPECT_TRUE(fs::exists(other.path() / "DECK.dirc")); // kept: the engineer said no
    dialogs.queueAnswer(ui::Answer::Ok);
    fresh->CmdOk->click();
    EXPECT_FALSE(fs::exists(other.path() / "DECK.dirc"));
    // The model of the new project is entered next; it exists only in memory until then.
    EXPECT_TRUE(topLevel<QWidget>("FrmMainData"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state.Project.ProjectName, "DECK");
}

TEST_F(MainWindowTest, NewProjectNeedsANameAndQuitChangesNothing)
{
    copyExample(projects);
    remember(projects.dir(), "FLOOR");
    window->show();
    window->MnuNewProj->trigger();
    auto* form = topLevel<shell::FrmNewProj>("FrmNewProj");
    ASSERT_TRUE(form);
    form->CmdOk->click();
    EXPECT_EQ(dialogs.boxes().back().text, "Please specify the Master Filename");
    EXPECT_EQ(dialogs.boxes().back().title, "Warning");
    form->CmdQuit->click();
    EXPECT_EQ(label("LblCurrentProj"), "FLOOR"); // reopened from disk
    EXPECT_TRUE(fs::exists(projects.path() / "FLOOR.dirc"));
}

// The plan preview draws the open project; with VKR_SCREENSHOT_DIR set the whole window is
// also written there as a picture for the documentation.
TEST_F(MainWindowTest, PlanPreviewShowsTheOpenProject)
{
    copyExample(projects);
    remember(projects.dir(), "FLOOR");
    window->resize(1100, 700);
    window->show();
    window->ChkNode->setChecked(true);
    window->ChkElement->setChecked(true);
    const QImage picture = window->Pic1->picture();
    ASSERT_FALSE(picture.isNull());
    int inked = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
    EXPECT_GT(inked, 200);
    if (const char* dir = std::getenv("VKR_SCREENSHOT_DIR")) {
        EXPECT_TRUE(window->grab().save(QString(dir) + "/main-window.png"));
    }
}

TEST_F(MainWindowTest, UtilityAndAbout)
{
    copyExample(projects);
    remember(projects.dir(), "FLOOR");
    window->show();
    EXPECT_EQ(window->mnuTogglePic1->text(), "&Hide geometry");
    EXPECT_TRUE(window->Pic1->isVisible());
    EXPECT_TRUE(window->findChild<QWidget*>("ChkNode")->isVisible());
    window->mnuTogglePic1->trigger();
    EXPECT_EQ(window->mnuTogglePic1->text(), "&Show geometry");
    EXPECT_FALSE(window->Pic1->isVisible());
    EXPECT_FALSE(window->findChild<QWidget*>("ChkNode")->isVisible());
    window->mnuTogglePic1->trigger();
    EXPECT_TRUE(window->Pic1->isVisible());
    EXPECT_TRUE(window->findChild<QWidget*>("ChkNode")->isVisible());

    window->mnuQ5->trigger();
    auto* about = window->findChild<QGroupBox*>("FraAbout");
    ASSERT_TRUE(about);
    EXPECT_EQ(about->title(), "<< About VKR-Q5 >>");
    EXPECT_TRUE(
        window->findChild<QLabel*>("LblAbout")->text().startsWith("  Welcome to VELKARIS-Q5 for Windows (VKR-Q5)"));
    window->MnuAboutDesign->trigger();
    EXPECT_EQ(about->title(), "<< About RC Beam Design >>");
    // The design text ends with the fixed units and conditions, word for word.
    EXPECT_TRUE(window->findChild<QLabel*>("LblAbout")
                    ->text()
                    .endsWith("\n           Beam width (B), depth (D), covering (d')  ==>  in cm"
                              "\n           Fc', Fs, Fv                                     ==>  in ksc"
                              "\n           Moment and Torsion  ==>  in kg-m,   Shear force  ==>  in kg"
                              "\n           Side edge covering = 4 cm,  Clearance between bars = 4.5 cm min."));
    window->findChild<QPushButton*>("CmdCloseAbout")->click();
    EXPECT_FALSE(about->isVisible());
}

// A build that lacks a window answers its menu item plainly and leaves the main window up.
TEST_F(MainWindowTest, AWindowTheBuildLacksSaysSo)
{
    ui::RecordingNavigator navigator;
    navigator.missing.insert(ui::WindowId::DesignGeneral);
    window.reset();
    session.navigator = &navigator;
    window = std::make_unique<shell::FrmActivity>(session);
    window->show();
    window->MnuGeneralDesign->trigger();
    ASSERT_FALSE(dialogs.boxes().empty());
    EXPECT_NE(dialogs.boxes().back().text.find("not available yet"), std::string::npos);
    EXPECT_TRUE(navigator.requests.empty());
    EXPECT_TRUE(window->isVisible());
    window.reset();
    session.navigator = nullptr;
}
