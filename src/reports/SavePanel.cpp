/*
 * Keeps the save panel's state (project name, directory, typed name, format, whether View is
 * allowed) and turns its commands into calls on the SaveToText functions. CmdFile_Click comes
 * first, since it sets the project name that a refused name falls back to. A new directory or
 * format turns View off until a file is picked or a save succeeds.
 */
#include "reports/SavePanel.h"

#include "common/Error.h"
#include "ui/Dialogs.h"

#include <filesystem>

namespace vkr::reports {

void SavePanel::CmdFile_Click(const std::string& projectDir, const std::string& projectName)
{
    m_projectName = projectName;
    m_name = projectName;
    // Routed through DirSave_Change so the directory gets its trailing "/" and View starts
    // disabled.
    DirSave_Change(projectDir);
}

void SavePanel::DirSave_Change(const std::string& directory)
{
    m_directory = directory;
    // A "/" is added when missing, so filePath can append the name directly: "proj" becomes
    // "proj/", and an empty text becomes "/".
    if (m_directory.empty() || m_directory.back() != '/') m_directory += '/';
    m_viewEnabled = false;
}

std::string SavePanel::TxtFileSave_Change(const std::string& text)
{
    m_name = checkSaveFileName(text, m_projectName, m_dialogs);
    return m_name;
}

void SavePanel::setFormat(SaveFormat format)
{
    m_format = format;
    m_viewEnabled = false;
}

void SavePanel::FileListSave_Click(const std::string& fileName)
{
    m_name = nameFromPickedFile(fileName);
    // A picked name with nothing before its first "." (such as ".TXT") leaves View disabled.
    m_viewEnabled = !m_name.empty();
}

bool SavePanel::CmdSaveFile_Click(const ResultTable& table)
{
    try {
        // saveTable shows its own box for Cancel and refused names, so only a thrown Error needs
        // one here.
        if (!saveTable(m_dialogs, m_directory, m_name, m_format, table)) return false;
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
    m_viewEnabled = true;
    return true;
}

bool SavePanel::CmdViewFile_Click()
{
    const std::string path = filePath();
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path simply count as not a file
    // instead of throwing.
    if (m_name.empty() || !std::filesystem::is_regular_file(path, ec)) {
        m_dialogs.message("The file " + path + " does not exist.", ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
    if (m_editor.open(path)) return true;
    m_dialogs.message("No text editor could be started for " + path + ".", ui::ErrorTitle, ui::Icon::Critical);
    return false;
}

} // namespace vkr::reports
