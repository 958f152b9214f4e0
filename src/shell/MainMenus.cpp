#include "shell/MainMenus.h"

namespace vkr::shell {

MainWindowSituation mainWindowSituation(const store::AppState& s, bool projectOpen, bool busy)
{
    return {projectOpen, busy, resultFilesPresent(s)};
}

MainMenuEnabling mainMenuEnabling(const store::AppState& s, const MainWindowSituation& situation)
{
    MainMenuEnabling e;
    if (situation.projectOpen) {
        e.currentProject = e.addSection = true;
        const bool complete = s.Control.NodeCount > 0 && s.Control.ElementCount > 0 && s.Control.MaterialSetCount > 0 &&
                              s.Control.LoadCaseCount > 0;
        e.solution = e.result = complete;
        e.graphics = s.Control.NodeCount > 0;
    }
    e.stressSolution = situation.results.displacements;
    e.analysedBeamDesign = situation.results.combinedForces;
    if (situation.busy)
        e.projectData = e.solution = e.result = e.graphics = e.utility = e.about = e.exit = e.chooser = false;
    return e;
}

std::optional<LeaveQuestion> unsavedPanelQuestion(const store::AppState& s, bool panelOpen)
{
    if (!panelOpen || !s.DataChanged) return std::nullopt;
    return LeaveQuestion{"The open panel holds changes that are not saved yet.\n\n"
                         "OK saves them and ends the program; Cancel returns to the panel.",
                         "Exit"};
}

} // namespace vkr::shell
