#include "shell/NewProject.h"

#include "common/Error.h"
#include "shell/ProjectManagement.h"
#include "store/ProjectFiles.h"
#include "store/TextRecords.h"

#include <filesystem>

namespace vkr::shell {

bool ProjectControlForm::saveControlData(const ProjectControlEntries& e)
{
    for (const std::string* t : {&e.title, &e.engineer, &e.forceUnit, &e.lengthUnit})
        if (const char* why = store::unstorableTextReason(*t)) {
            m_dialogs.message(why, "Warning", ui::Icon::Warning);
            return false;
        }
    m_state.Control.ProjectTitle = e.title;
    m_state.Control.Engineer = e.engineer;
    m_state.Control.ForceUnit = e.forceUnit;
    m_state.Control.LengthUnit = e.lengthUnit;
    if (!m_editCurrent) return true;
    try {
        const std::string& table = m_state.file(store::FileSlot::Control);
        const std::string control = table.empty() ? m_state.fileName(".cont") : table;
        store::SaveTxt(m_state, control, store::ControlFile);
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
    return true;
}

ProjectControlOutcome ProjectControlForm::ok(const ProjectControlEntries& e)
{
    if (e.name.empty()) {
        m_dialogs.message("Please specify the Master Filename", "Warning", ui::Icon::Warning);
        return ProjectControlOutcome::NameMissing;
    }
    if (e.system == 0) {
        m_dialogs.message("Please select Type of Structural System", "Warning", ui::Icon::Warning);
        return ProjectControlOutcome::SystemMissing;
    }
    // Asked only when files of that name would go; a user's own "NAME.txt" is not one. The
    // old project's files go only when the engineer says so.
    if (!m_editCurrent && !projectFileNames(m_state.Project.ProjectDir, e.name).empty()) {
        const auto answer = m_dialogs.message("Project " + e.name +
                                                  " already exists in this directory.\n"
                                                  "Its files will be deleted. Continue ?",
                                              "New Project", ui::Icon::Question, ui::Buttons::OkCancel);
        if (answer != ui::Answer::Ok) return ProjectControlOutcome::Declined;
    }
    const std::string oldName = m_state.Project.ProjectName;
    const std::string oldDir = m_state.Project.ProjectDir;
    // Before any directory was chosen the new project goes into the working directory,
    // named in full so the directory memory can find it again.
    if (m_state.Project.ProjectDir.empty()) {
        std::error_code ec;
        std::string dir = std::filesystem::current_path(ec).string();
        if (!dir.empty() && dir.back() != '/') dir += '/';
        m_state.Project.ProjectDir = dir;
    }
    m_state.Control.SystemType = e.system;
    m_state.Project.ProjectName = e.name;
    if (!saveControlData(e)) {
        m_state.Project.ProjectName = oldName;
        m_state.Project.ProjectDir = oldDir;
        return ProjectControlOutcome::NotSaved;
    }
    if (!m_editCurrent) deleteProjectFiles(m_state.Project.ProjectDir, e.name);
    return ProjectControlOutcome::Saved;
}

} // namespace vkr::shell
