#include "shell/MainMenus.h"

#include <gtest/gtest.h>

using namespace vkr;

namespace {

// The main window's menu rules, case by case, without the window.
TEST(MainMenus, EnablingFollowsTheProjectTheResultsAndTheBusyState)
{
    struct Counts {
        int nodes, elements, sets, cases;
    };
    const Counts complete{20, 31, 2, 2}, noCases{20, 31, 2, 0}, noNodes{0, 31, 2, 2};
    shell::MainMenuEnabling none;
    none.solution = none.result = none.graphics = none.currentProject = none.addSection = false;
    shell::MainMenuEnabling open = none;
    open.currentProject = open.addSection = open.solution = open.result = open.graphics = true;
    auto with = [](shell::MainMenuEnabling e, auto change) {
        change(e);
        return e;
    };
    auto busy = [](shell::MainMenuEnabling& e) {
        e.projectData = e.solution = e.result = e.graphics = e.utility = e.about = e.exit = e.chooser = false;
    };
    const struct {
        const char* what;
        Counts counts;
        bool projectOpen, busy, displacements, forces;
        shell::MainMenuEnabling expected;
    } cases[] = {
        {"no project", complete, false, false, false, false, none},
        {"complete project", complete, true, false, false, false, open},
        {"no load case: no solution, no results", noCases, true, false, false, false,
         with(open, [](auto& e) { e.solution = e.result = false; })},
        {"no nodes: no graphics either", noNodes, true, false, false, false,
         with(open, [](auto& e) { e.solution = e.result = e.graphics = false; })},
        {"displacements on disk", complete, true, false, true, false,
         with(open, [](auto& e) { e.stressSolution = true; })},
        {"combined forces on disk", complete, true, false, true, true,
         with(open, [](auto& e) { e.stressSolution = e.analysedBeamDesign = true; })},
        {"busy: menus and chooser off, design items kept", complete, true, true, true, true,
         with(open,
              [&](auto& e) {
                  busy(e);
                  e.stressSolution = e.analysedBeamDesign = true;
              })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store::AppState s;
        s.Control.NodeCount = c.counts.nodes;
        s.Control.ElementCount = c.counts.elements;
        s.Control.MaterialSetCount = c.counts.sets;
        s.Control.LoadCaseCount = static_cast<std::int16_t>(c.counts.cases);
        const shell::MainWindowSituation situation{c.projectOpen, c.busy, {c.displacements, c.forces}};
        EXPECT_EQ(shell::mainMenuEnabling(s, situation), c.expected);
    }
}

TEST(MainMenus, OnlyAnOpenPanelWithChangesAsksBeforeLeaving)
{
    store::AppState s;
    EXPECT_FALSE(shell::unsavedPanelQuestion(s, true));
    s.DataChanged = true;
    EXPECT_FALSE(shell::unsavedPanelQuestion(s, false));
    const auto question = shell::unsavedPanelQuestion(s, true);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title, "Exit");
}

} // namespace
