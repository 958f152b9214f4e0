#pragma once
#include "store/AppState.h"
#include "ui/Dialogs.h"

#include <string>

// The rules of "Project Control Data" (a new project, or the current one's control data),
// free of the toolkit: what may be stored, what OK checks and asks, where a new project
// goes. The window gathers the entries and moves the focus as the answer says.
namespace vkr::shell {

struct ProjectControlEntries {
    std::string name; // master file name without ".dirc" (a new project only)
    std::string title, engineer, forceUnit, lengthUnit;
    int system = 0; // 1 grid, 2 plate, 3 grid-plate; 0 none chosen
};

enum class ProjectControlOutcome {
    Saved,         // stored (and for the current project, its control file written)
    NameMissing,   // "Please specify the Master Filename": the focus goes to the name
    SystemMissing, // "Please select Type of Structural System"
    Declined,      // the user kept an existing project of that name: the focus goes to the name
    NotSaved       // a text that cannot be stored, or the control file could not be written (said)
};

class ProjectControlForm {
public:
    ProjectControlForm(store::AppState& state, ui::Dialogs& dialogs, bool editCurrentProject)
        : m_state(state), m_dialogs(dialogs), m_editCurrent(editCurrentProject)
    {}

    // The texts into the program state; editing the current project, its control file is
    // written as well. False when a box said why not (nothing changed then).
    bool saveControlData(const ProjectControlEntries& e);

    // "&OK": checks the name and the system, asks before a new project replaces the files
    // of one of the same name, names the project (in the working directory when no
    // directory was chosen yet), saves, and for a new project deletes the old files. On
    // any refusal the project's name and directory are as before.
    ProjectControlOutcome ok(const ProjectControlEntries& e);

private:
    store::AppState& m_state;
    ui::Dialogs& m_dialogs;
    bool m_editCurrent;
};

} // namespace vkr::shell
