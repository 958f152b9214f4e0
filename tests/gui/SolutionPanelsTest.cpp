/*
 * Tests the activity window's solution tools through its menus, panels and files on disk: the
 * complete and stress-only solution, a failed run, the load-factor panel, the additional-sections
 * panel, panels left open across a visit to RC Design, and closing the window during a run. Each
 * test starts from a fresh copy of the FLOOR example, remembered in the program directory so that
 * the window opens it. The fixture wires a session from the state, scripted dialogs, a counting
 * event pump, an editor that opens nothing and a recording printer. Tests trigger actions, then
 * check widget text, menu enablement, the dialog boxes the session recorded and the bytes written
 * to the project files.
 */
#include "engine/windows/FraAddSection.h"
#include "engine/windows/FraLoadFactor.h"
#include "shell/windows/FraStatus.h"
#include "shell/windows/FrmActivity.h"
#include "shell/windows/WindowFactory.h"
#include "store/DirectoryMemory.h"
#include "store/ProjectFiles.h"
#include "store/ResultFiles.h"
#include "support/QtApp.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "ui/qt/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::test;

namespace {

// Every open reports success without showing anything, so nothing a test triggers waits on an
// outside editor.
struct NullEditor final : ui::TextEditor {
    bool open(const std::string&) override { return true; }
};

// Counts the repaints the solution allows between its stages.
struct CountingPump final : ui::EventPump {
    // Raised once per processEvents call the solution makes; the complete-solution test expects at
    // least three.
    int calls = 0;
    void processEvents() override { ++calls; }
};

class SolutionPanels : public ::testing::Test {
protected:
    // The Qt application must exist before any widget is built. The fixed clock makes every status
    // line read 10:20:30. The directory memory is written into the program directory before the
    // window is created, because the window is what opens the project it names.
    void SetUp() override
    {
        qtApp();
        state.setClock(fixedClock());
        state.Project.ProgramDir = home.dir();
        copyExample(projects);
        store::writeDirectoryMemory(home.dir(), {projects.dir(), "FLOOR"});
        window = std::make_unique<shell::FrmActivity>(session);
        window->show();
    }
    // Looks up the action by its object name in the window.
    bool enabled(const char* name) const { return window->findChild<QAction*>(name)->isEnabled(); }
    // True only when all seven top-level menus are enabled; an open panel or a running solution
    // disables them.
    bool topMenusEnabled() const
    {
        for (const char* m :
             {"MnuProjectData", "MnuSolution", "MnuResult", "mnuGraphics", "mnuUtility", "MnuAbout", "mnuExit"})
            if (!enabled(m)) return false;
        return true;
    }

    TempDir home, projects;
    store::AppState state;
    ui::ScriptedDialogs dialogs;
    CountingPump pump;
    NullEditor editor;
    ui::RecordingPrintDevice printer;
    // Members are built in declaration order, so everything the session refers to exists before
    // it, and the window, declared after the session, is destroyed before it.
    store::Session session{state, dialogs, pump, editor, printer};
    std::unique_ptr<shell::FrmActivity> window;
};

} // namespace

TEST_F(SolutionPanels, CompleteSolutionLogsFiveLinesAndHoldsTheMenusUntilConfirmed)
{
    // A successful run logs the waiting line, then one line per stage stamped with the clock, and
    // raises no dialog box.
    window->MnuComplete->trigger();
    auto* status = window->statusPanel;
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->LblStatus->text(), ">> Waiting ...\n"
                                         "10:20:30   Stiffness and Loads ...\n"
                                         "10:20:30   Solving equations ...\n"
                                         "10:20:30   Element stresses ...\n"
                                         "10:20:30   ... End of Solution ...\n");
    EXPECT_GE(pump.calls, 3);
    EXPECT_TRUE(status->CmdStatus->isVisible());
    EXPECT_EQ(status->CmdStatus->text(), "Congratulations ...     <&O.K.>");
    EXPECT_TRUE(dialogs.boxes().empty());
    // Until the engineer confirms, Solution and Exit stay disabled while Design stays enabled.
    EXPECT_FALSE(enabled("MnuSolution"));
    EXPECT_FALSE(enabled("mnuExit"));
    EXPECT_TRUE(enabled("MnuDesign"));
    // Result files are left in the project directory, and the intermediate files named on the next
    // line are gone.
    for (const char* f :
         {"FLOOR.ds01", "FLOOR.ds02", "FLOOR.Dcom", "FLOOR.s0101", "FLOOR.scb01", "FLOOR.R01", "FLOOR.reac"})
        EXPECT_TRUE(fs::exists(projects.path() / f)) << f;
    for (const char* f : {"FLOOR.PCN", "FLOOR.EQU", "FLOOR.K1", "FLOOR.J1", "FLOOR.R1"})
        EXPECT_FALSE(fs::exists(projects.path() / f)) << f;

    // Confirming hides the status panel and releases every top menu.
    status->CmdStatus->click();
    EXPECT_FALSE(status->isVisible());
    EXPECT_TRUE(topMenusEnabled());
    // Results on disk: the next activation offers the stress-only solution and the
    // analysed-beam design.
    window->Form_Activate();
    EXPECT_TRUE(enabled("mnuStressSolution"));
    EXPECT_TRUE(enabled("MnuQ5DesignALLsection"));

    // The stress-only run logs just the element-stress stage and the end line.
    window->mnuStressSolution->trigger();
    EXPECT_EQ(status->LblStatus->text(), ">> Waiting ...\n"
                                         "10:20:30   Element stresses ...\n"
                                         "10:20:30   ... End of Solution ...\n");
    status->CmdStatus->click();
}

TEST_F(SolutionPanels, FailedSolutionIsShownAndNeverCongratulated)
{
    // Without the coordinates file the run fails: the box names the file, no end line is logged
    // and the confirm button never reads as a congratulation, yet it still releases the menus.
    fs::remove(projects.path() / "FLOOR.coor");
    window->MnuComplete->trigger();
    auto* status = window->statusPanel;
    ASSERT_FALSE(dialogs.boxes().empty());
    EXPECT_NE(dialogs.boxes()[0].text.find("FLOOR.coor"), std::string::npos) << dialogs.boxes()[0].text;
    EXPECT_EQ(status->LblStatus->text().indexOf("End of Solution"), -1);
    EXPECT_NE(status->CmdStatus->text(), "Congratulations ...     <&O.K.>");
    status->CmdStatus->click();
    EXPECT_TRUE(topMenusEnabled());
}

TEST_F(SolutionPanels, LoadFactorPanelFollowsEveryKeystrokeAndSavesOnlyAfterAChange)
{
    const auto cont = projects.path() / "FLOOR.cont";
    const auto before = fs::last_write_time(cont);
    const std::string beforeText = readFile(cont);

    window->MnuLoadFactor->trigger();
    auto* panel = window->loadFactorPanel;
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(topMenusEnabled());
    // Items carry a leading space. The field shows case 1's factor of 1.4, and each list row pairs
    // a case with its factor to three decimals.
    EXPECT_EQ(panel->CboLC->itemText(0), " 1");
    EXPECT_EQ(panel->CboLC->itemText(1), " 2");
    EXPECT_EQ(panel->TxtLoadFactor->text(), "1.4");
    EXPECT_EQ(panel->TxtHeadLF->text(), " Load_case   Load_factor");
    EXPECT_EQ(panel->LstDataLF->lines(),
              (std::vector<std::string>{" 1              1.400", " 2              1.700", ""}));

    // Closing without an edit writes nothing.
    panel->CmdCloseLoadFactor->click();
    EXPECT_TRUE(topMenusEnabled());
    EXPECT_EQ(fs::last_write_time(cont), before);

    window->MnuLoadFactor->trigger();
    panel->TxtLoadFactor->clear();
    std::vector<double> seen;
    // The factor is parsed on every keystroke: "1" and "1." both give 1, and "1.5" gives 1.5, all
    // in slot 1 for case 1.
    for (QChar c : QString("1.5")) {
        QTest::keyClick(panel->TxtLoadFactor, c.toLatin1());
        seen.push_back(state.Cases.LoadFactors[1]);
    }
    EXPECT_EQ(seen, (std::vector<double>{1, 1, 1.5}));
    EXPECT_EQ(panel->LstDataLF->lines()[0], " 1              1.500");
    EXPECT_EQ(readFile(cont), beforeText); // nothing on disk until Close
    panel->CmdCloseLoadFactor->click();
    const std::string after = readFile(cont);
    // Close writes the factors one per CRLF-ended line, case 1 then case 2.
    EXPECT_NE(after.find("\r\n1.5\r\n1.7\r\n"), std::string::npos) << after;
}

TEST_F(SolutionPanels, AdditionalSectionsFollowTheElementListRule)
{
    window->mnuAddSection->trigger();
    auto* panel = window->sectionPanel;
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(topMenusEnabled());
    // Five ints per element stored from index 1: the fifth field of element e sits at (e-1)*5+5,
    // so element 2 reads index 10.
    auto field5 = [this](int e) { return state.IntStore[static_cast<std::size_t>((e - 1) * 5 + 5)]; };
    // Fills both boxes and presses OK, as one assignment.
    auto assign = [&](const char* n, const char* list) {
        panel->TxtSection->setText(n);
        panel->TxtElemList->setText(list);
        panel->CmdOKSection->click();
    };

    // With no element left carrying sections, the list holds only its closing empty line.
    assign("0", "a"); // every element loses its sections
    for (int e = 1; e <= 31; ++e) EXPECT_EQ(field5(e), 0) << e;
    EXPECT_EQ(panel->LstData->lines(), (std::vector<std::string>{""}));

    // "2/10/4" is start, end and step, so it reaches elements 2, 6 and 10 and leaves 4 untouched;
    // only elements with a nonzero count are listed.
    assign("3", "2/10/4");
    EXPECT_EQ(field5(2), 3);
    EXPECT_EQ(field5(6), 3);
    EXPECT_EQ(field5(10), 3);
    EXPECT_EQ(field5(4), 0);
    EXPECT_EQ(panel->TxtHead->text(), " Elem   Additional_Sections");
    EXPECT_EQ(panel->LstData->lines(),
              (std::vector<std::string>{" 2              3", " 6              3", " 10             3", ""}));

    // Without a step, every element from 5 to 7 is reached, and element 6 goes from 3 to 2.
    assign("2", "5/7");
    EXPECT_EQ(field5(5), 2);
    EXPECT_EQ(field5(6), 2);
    EXPECT_EQ(field5(7), 2);

    // An invalid end element: the start has already received n, the box names both numbers.
    assign("4", "3/99");
    EXPECT_EQ(field5(3), 4);
    ASSERT_FALSE(dialogs.boxes().empty());
    // The title is compared exactly as the panel spells it; the text carries both 99 and the
    // element count, 31, and both boxes are emptied afterwards.
    EXPECT_EQ(dialogs.boxes().back().title, "Warnning");
    EXPECT_NE(dialogs.boxes().back().text.find(" 99"), std::string::npos);
    EXPECT_NE(dialogs.boxes().back().text.find(" 31"), std::string::npos);
    EXPECT_TRUE(panel->TxtSection->text().isEmpty());
    EXPECT_TRUE(panel->TxtElemList->text().isEmpty());

    // A minus sign is dropped; a count beyond what an element can carry is refused with a
    // box and assigns nothing (a huge one once became the absolute value of a saturated
    // integer).
    assign("-5", "8");
    EXPECT_EQ(field5(8), 5);
    // Each refused count adds exactly one box and leaves element 9 at 0; 999 is the largest count
    // accepted.
    for (const char* tooMany : {"1000", "-2147483648", "1e300"}) {
        const std::size_t boxes = dialogs.boxes().size();
        assign(tooMany, "9");
        EXPECT_EQ(field5(9), 0) << tooMany;
        ASSERT_EQ(dialogs.boxes().size(), boxes + 1) << tooMany;
        EXPECT_EQ(dialogs.boxes().back().text, "The number of additional sections must be 0 to 999.");
    }
    assign("999", "9");
    EXPECT_EQ(field5(9), 999);
    assign("0", "8/9");

    panel->CmdCloseSection->click();
    EXPECT_TRUE(topMenusEnabled());
    // The file holds 31 elements of five int32s, 155 in all, counted from 0, so field 5 of element
    // e is at (e-1)*5+4: element 10 reads 3 and element 3 reads 4.
    const auto elem = readInt32s(projects.path() / "FLOOR.elem");
    ASSERT_EQ(elem.size(), 155u);
    EXPECT_EQ(elem[(10 - 1) * 5 + 4], 3);
    EXPECT_EQ(elem[(3 - 1) * 5 + 4], 4);
    EXPECT_EQ(elem[(1 - 1) * 5 + 4], 0);
}

namespace {

// RC Design stays available while a panel is open. Going there and back once reopened the
// project under the panel: its work store emptied, and the panel's Close wrote every
// element as zeros. The panel keeps its data, and Close saves exactly its own edits.
TEST_F(SolutionPanels, APanelLeftOpenUnderRCDesignKeepsItsData)
{
    const fs::path elem = projects.path() / "FLOOR.elem";
    const fs::path cont = projects.path() / "FLOOR.cont";
    std::vector<std::int32_t> expected = readInt32s(elem);
    // RC Design opens a plain widget here. The activity window hides while that widget is shown
    // and returns once it closes.
    window->windows().add(ui::WindowId::DesignGeneral, [] {
        auto* plain = new QWidget;
        plain->setObjectName("PlainWindow");
        return plain;
    });
    auto visitDesign = [this] {
        window->MnuGeneralDesign->trigger();
        QWidget* plain = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "PlainWindow" && w->isVisible()) plain = w;
        ASSERT_TRUE(plain);
        EXPECT_FALSE(window->isVisible());
        plain->close();
        // The window only comes back after several passes of the event loop following the close.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
    };

    window->mnuAddSection->trigger();
    auto* sections = window->sectionPanel;
    visitDesign();
    EXPECT_TRUE(sections->isVisible()) << "the panel is still open";
    EXPECT_FALSE(topMenusEnabled()) << "and still holds the menus";
    sections->TxtSection->setText("2");
    sections->TxtElemList->setText("3");
    sections->CmdCloseSection->click();
    // Only element 3's field changes, at (3-1)*5+4 = 14; every other int must match the file as it
    // was before.
    expected[static_cast<std::size_t>(2 * 5 + 4)] = 2;
    EXPECT_EQ(readInt32s(elem), expected);

    window->MnuLoadFactor->trigger();
    auto* factors = window->loadFactorPanel;
    factors->TxtLoadFactor->clear();
    // The factor is typed but not closed before the visit, so Close must still save 1.25
    // afterwards.
    QTest::keyClicks(factors->TxtLoadFactor, "1.25");
    visitDesign();
    EXPECT_TRUE(factors->isVisible());
    factors->CmdCloseLoadFactor->click();
    EXPECT_NE(readFile(cont).find("\r\n1.25\r\n"), std::string::npos) << readFile(cont);
}

} // namespace

// Closing the main window while a solution runs: asked first; Cancel lets the run finish,
// OK stops it at the next stage and then closes, with no result left that a reader shows.
TEST_F(SolutionPanels, ClosingDuringASolutionAsksThenStopsItAndCloses)
{
    // Closes the window on its closeAt-th processEvents call, so the close request arrives in the
    // middle of the run.
    struct ClosingPump final : ui::EventPump {
        QWidget* window = nullptr;
        int calls = 0, closeAt = 0;
        void processEvents() override
        {
            if (++calls == closeAt) window->close();
        }
    };
    // The same state, dialogs and project serve both answers; the Cancel run completes before the
    // Ok run starts.
    for (const ui::Answer answer : {ui::Answer::Cancel, ui::Answer::Ok}) {
        ClosingPump closing;
        closing.window = window.get();
        closing.closeAt = 2; // after "Solving equations ..." is shown
        // A second session with the closing pump in place of the fixture's counting one.
        store::Session s2{state, dialogs, closing, editor, printer};
        auto w = std::make_unique<shell::FrmActivity>(s2);
        closing.window = w.get();
        w->show();
        QSignalSpy exits(w.get(), &shell::FrmActivity::exitRequested);
        dialogs.clear();
        // The queued answer replies to the close question, which must be the only box shown.
        dialogs.queueAnswer(answer);
        w->MnuComplete->trigger();
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.boxes()[0].text, shell::SolvingCloseQuestion);
        QCoreApplication::processEvents();
        // A separate state opens the project from disk, to read only what the run left there.
        store::AppState reader;
        store::openProject(reader, (projects.path() / "FLOOR.dirc").string());
        if (answer == ui::Answer::Cancel) {
            EXPECT_NE(w->statusPanel->LblStatus->text().indexOf("End of Solution"), -1);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(exits.count(), 0);
            // After Cancel the run finishes and the displacements of case 1 hold three values per
            // node.
            EXPECT_EQ(store::readDisplacements(reader, 1, reader.Control.NodeCount).count(),
                      3 * reader.Control.NodeCount);
            w->statusPanel->CmdStatus->click();
        } else {
            EXPECT_EQ(w->statusPanel->LblStatus->text().indexOf("End of Solution"), -1);
            EXPECT_EQ(dialogs.boxes().size(), 1u) << "no failure box for a run the engineer stopped";
            EXPECT_EQ(exits.count(), 1);
            // After Ok the run stops before its end line, asks for exit once and leaves no
            // displacements, so reading them throws NoResults.
            EXPECT_THROW(store::readDisplacements(reader, 1, reader.Control.NodeCount), store::NoResults);
        }
    }
}
