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
        store::writeDirectoryMemory(s.Project.ProgramDir, {s.Project.ProjectDir, name});
    } catch (const Error&) {
    }
}

} // namespace

ProjectChooser::Listing ProjectChooser::listingOf(const std::string& select) const
{
    Listing l{m_state.Project.ProjectDir, masterFilesIn(m_state.Project.ProjectDir), -1};
    if (!select.empty())
        for (std::size_t i = 0; i < l.files.size(); ++i)
            if (common::equalsIgnoreCase(l.files[i], select + ".dirc")) l.selected = static_cast<int>(i);
    return l;
}

std::optional<ProjectChooser::Listing> ProjectChooser::activate()
{
    const auto memory = store::readDirectoryMemory(m_state.Project.ProgramDir);
    std::error_code ec;
    if (!memory || memory->projectDir.empty() || !std::filesystem::is_directory(memory->projectDir, ec)) {
        closeProject();
        return std::nullopt;
    }
    // Every project file is addressed through ProjectDir, so the process's working
    // directory is left alone.
    m_state.Project.ProjectDir = withSlash(memory->projectDir);
    return listingOf(memory->projectName);
}

ProjectChooser::Listing ProjectChooser::changeDirectory(const std::string& dir)
{
    m_state.Project.ProjectDir = withSlash(dir);
    return listingOf("");
}

ProjectChooser::Listing ProjectChooser::listing() const { return listingOf(m_open ? m_state.Project.ProjectName : ""); }

bool ProjectChooser::open(const std::string& file)
{
    if (file.empty()) {
        closeProject();
        return false;
    }
    try {
        store::openProject(m_state, m_state.Project.ProjectDir + file);
    } catch (const Error& e) {
        m_dialogs.message(std::string(e.what()) + "\n\nThe project cannot be opened.", ui::ErrorTitle,
                          ui::Icon::Critical);
        m_state.clearModel();
        closeProject();
        return false;
    }
    m_open = true;
    remember(m_state, m_state.Project.ProjectName);
    m_state.Print.PrintPageNo = 1;
    return true;
}

void ProjectChooser::closeProject()
{
    m_open = false;
    auto& s = m_state;
    s.Project.ProjectName.clear();
    s.Control.ProjectTitle.clear(), s.Control.Engineer.clear();
    s.Control.ForceUnit = s.Control.LengthUnit = "-";
    s.Control.NodeCount = s.Control.ElementCount = s.Control.MaterialSetCount = 0;
    s.Control.LoadCaseCount = 0;
    s.Control.SystemType = 0;
}

void ProjectChooser::startNewProject()
{
    m_state.clearModel();
    m_state.Current.CurrentLoadCase = 0;
    m_state.Print.resetForProject();
}

void ProjectChooser::startEditingProject()
{
    m_state.clearStores();
    m_state.Current.CurrentLoadCase = 0;
    m_state.Print.PrintHeaderPending = true;
    m_state.Print.PrintLineOffset = 0;
}

bool ProjectChooser::deleteCurrent()
{
    const std::string name = m_state.Project.ProjectName;
    const auto answer = m_dialogs.message("Current Project : " + name + "\nAre you sure to delete it ?",
                                          "Delete Project", ui::Icon::Question, ui::Buttons::OkCancel);
    if (answer != ui::Answer::Ok || !m_state.hasProject()) return false;
    deleteProjectFiles(m_state.Project.ProjectDir, name);
    m_state.Project.ProjectName.clear();
    try {
        store::writeDirectoryMemory(m_state.Project.ProgramDir, {m_state.Project.ProjectDir, ""});
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
    }
    m_dialogs.message("      Project has been deleted ...", "Delete Project ...", ui::Icon::None);
    m_state.clearModel();
    m_open = false;
    return true;
}

} // namespace vkr::shell
