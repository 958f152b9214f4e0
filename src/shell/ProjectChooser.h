#pragma once
#include "store/AppState.h"
#include "ui/Dialogs.h"

#include <optional>
#include <string>
#include <vector>

namespace vkr::shell {

// What the main window shows for the project's name, title and engineer while none is open.
inline constexpr const char* NoProjectShown = "(none)";

// The main window's choice of project: the remembered directory and project, opening a
// project of the list, the no-project state, deleting the current project. The window
// shows the directory, list and selection it returns and holds no rule of its own.
class ProjectChooser {
public:
    ProjectChooser(store::AppState& state, ui::Dialogs& dialogs) : m_state(state), m_dialogs(dialogs) {}

    struct Listing {
        std::string directory;          // with a trailing slash
        std::vector<std::string> files; // the master files, as the list shows them
        int selected = -1;              // index into files, -1 for none
    };

    // Re-reads the directory memory: the remembered directory becomes the current one and
    // its listing selects the remembered project. Nothing (and the no-project state) when
    // no directory is remembered or it is gone.
    std::optional<Listing> activate();
    // Makes `dir` the current directory; its listing selects nothing.
    Listing changeDirectory(const std::string& dir);
    // The current directory's listing with the open project selected.
    Listing listing() const;

    // Opens master file `file` of the current directory and remembers it. A project that
    // cannot be read is named in a box and leaves the no-project state: the program stays
    // usable. An empty name is the no-project state.
    bool open(const std::string& file);
    // The placeholder for the names and zero counts: what the window shows with no project.
    void closeProject();
    bool projectOpen() const { return m_open; }

    // Before "Project Control Data" opens: a new project starts from an empty model and a
    // fresh page count; editing the open one keeps its model, with no case current and
    // the print head due again.
    void startNewProject();
    void startEditingProject();

    // Asks, then deletes the current project's files and forgets it; true when deleted.
    bool deleteCurrent();

private:
    Listing listingOf(const std::string& select) const;

    store::AppState& m_state;
    ui::Dialogs& m_dialogs;
    bool m_open = false;
};

} // namespace vkr::shell
