#pragma once
#include "shell/ProjectManagement.h"
#include "store/AppState.h"

#include <optional>
#include <string>

// Which commands the main window offers, from the open project, the result files on disk
// and whether a panel or a solution has the window busy.
namespace vkr::shell {

struct MainWindowSituation {
    bool projectOpen = false;
    // A load-factor or additional-sections panel is open, or a solution runs.
    bool busy = false;
    ResultFilesPresent results;
};

struct MainMenuEnabling {
    // The top-level menus a busy window switches off, and the project chooser with them:
    // choosing another project under an open panel would open a second panel under it.
    bool projectData = true, solution = false, result = false, graphics = false, utility = true, about = true,
         exit = true, chooser = true;
    // Items of those menus.
    bool currentProject = false, addSection = false, stressSolution = false, analysedBeamDesign = false;
    bool operator==(const MainMenuEnabling&) const = default;
};

// Open project: the graphics need nodes; solution and results need every count above zero.
// Stress-only solution needs displacement results, the analysed-beam design the combined
// element forces.
MainMenuEnabling mainMenuEnabling(const store::AppState& s, const MainWindowSituation& situation);

// What the situation is for the project in memory (projectOpen as given by the window).
MainWindowSituation mainWindowSituation(const store::AppState& s, bool projectOpen, bool busy);

// Leaving the program while a panel holds changes it saves only on its Close: the box
// that asks first, or nothing when there is nothing to lose.
struct LeaveQuestion {
    std::string text, title;
};
std::optional<LeaveQuestion> unsavedPanelQuestion(const store::AppState& s, bool panelOpen);

} // namespace vkr::shell
