#include "shell/ProjectChooser.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "shell/ProjectManagement.h"
#include "store/DirectoryMemory.h"
#include "store/ProjectFiles.h"
#include "ui/Dialogs.h"

#include <filesystem>

namespace vkr::shell {

namespace {

std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Remembering the project is a convenience: a directory memory that cannot be written
// leaves the project open all the same.
void remember(const store::AppState& s, const std::string& name)
{
    try {
        store::writeDirectoryMemory(s.ProgramDir, {s.ProjectDir, name});
    } catch (const Error&) {
    }
}

} // namespace

ProjectChooser::Listing ProjectChooser::listingOf(const std::string& select) const
{
    Listing l{m_state.ProjectDir, masterFilesIn(m_state.ProjectDir), -1};
    if (!select.empty())
        for (std::size_t i = 0; i < l.files.size(); ++i)
            if (common::equalsIgnoreCase(l.files[i], select + ".dirc")) l.selected = static_cast<int>(i);
    return l;
}

std::optional<ProjectChooser::Listing> ProjectChooser::activate()
{
    const auto memory = store::readDirectoryMemory(m_state.ProgramDir);
    std::error_code ec;
    if (!memory || memory->projectDir.empty() || !std::filesystem::is_directory(memory->projectDir, ec)) {
        closeProject();
        return std::nullopt;
    }
    // Every project file is addressed through ProjectDir, so the process's working
    // directory is left alone.
    m_state.ProjectDir = withSlash(memory->projectDir);
    return listingOf(memory->projectName);
}

ProjectChooser::Listing ProjectChooser::changeDirectory(const std::string& dir)
{
    m_state.ProjectDir = withSlash(dir);
    return listingOf("");
}

ProjectChooser::Listing ProjectChooser::listing() const { return listingOf(m_open ? m_state.ProjectName : ""); }

bool ProjectChooser::open(const std::string& file)
{
    if (file.empty()) {
        closeProject();
        return false;
    }
    try {
        store::openProject(m_state, m_state.ProjectDir + file);
    } catch (const Error& e) {
        m_dialogs.message(std::string(e.what()) + "\n\nThe project cannot be opened.", ui::ErrorTitle,
                          ui::Icon::Critical);
        m_state.clearModel();
        closeProject();
        return false;
    }
    m_open = true;
    remember(m_state, m_state.ProjectName);
    m_state.Print.PrintPageNo = 1;
    return true;
}

void ProjectChooser::closeProject()
{
    m_open = false;
    auto& s = m_state;
    s.ProjectName = store::AppState::NoProject;
    s.ProjectTitle = s.Engineer = store::AppState::NoProject;
    s.ForceUnit = s.LengthUnit = "-";
    s.NodeCount = s.ElementCount = s.MaterialSetCount = 0;
    s.LoadCaseCount = 0;
    s.SystemType = 0;
}

void ProjectChooser::startNewProject()
{
    m_state.clearModel();
    m_state.CurrentLoadCase = 0;
    m_state.Print.resetForProject();
}

void ProjectChooser::startEditingProject()
{
    m_state.clearStores();
    m_state.CurrentLoadCase = 0;
    m_state.Print.PrintHeaderPending = true;
    m_state.Print.PrintLineOffset = 0;
}

bool ProjectChooser::deleteCurrent()
{
    const std::string name = m_state.ProjectName;
    const auto answer = m_dialogs.message("Current Project : " + name + "\nAre you sure to delete it ?",
                                          "Delete Project", ui::Icon::Question, ui::Buttons::OkCancel);
    if (answer != ui::Answer::Ok || name.empty() || name == store::AppState::NoProject) return false;
    deleteProjectFiles(m_state.ProjectDir, name);
    m_state.ProjectName.clear();
    try {
        store::writeDirectoryMemory(m_state.ProgramDir, {m_state.ProjectDir, ""});
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
    }
    m_dialogs.message("      Project has been deleted ...", "Delete Project ...", ui::Icon::None);
    m_state.clearModel();
    m_open = false;
    return true;
}

} // namespace vkr::shell
