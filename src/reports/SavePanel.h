#pragma once
#include "reports/ResultTable.h"
#include "reports/SaveToText.h"
#include "ui/Dialogs.h"
#include "ui/TextEditor.h"

#include <string>

// The save-to-text panel of the result windows without its widgets: where and under which
// name the table goes, in which format, and the Save and View commands. The panel's frame
// copies these texts into its controls.
namespace vkr::reports {

class SavePanel {
public:
    SavePanel(ui::Dialogs& dialogs, ui::TextEditor& editor) : m_dialogs(dialogs), m_editor(editor) {}

    // "&Save File": the panel opens on the project's directory with the project's name.
    void CmdFile_Click(const std::string& projectDir, const std::string& projectName);

    const std::string& directory() const { return m_directory; }
    const std::string& name() const { return m_name; }
    SaveFormat format() const { return m_format; }
    std::string currentProjectLabel() const { return currentProjectText(m_projectName); }
    std::string destination() const { return destinationText(m_directory); }
    // " .TXT" or " .csv", the label after the name box.
    std::string extensionLabel() const { return std::string(" ") + saveExtension(m_format); }
    // "*.txt" or "*.csv": the file list's filter.
    std::string fileFilter() const { return m_format == SaveFormat::Csv ? "*.csv" : "*.txt"; }
    bool viewEnabled() const { return m_viewEnabled; }

    // A new directory: View waits for a file to be picked again.
    void DirSave_Change(const std::string& directory);
    // Every edit of the name: a forbidden character brings the rename box and the
    // project's name back. Returns the text the box keeps.
    std::string TxtFileSave_Change(const std::string& text);
    void setFormat(SaveFormat format);
    // A file picked from the list: its name up to the first "."; View is enabled.
    void FileListSave_Click(const std::string& fileName);

    // "&Save": writes the table in the chosen format. False when nothing was written
    // (Cancel at the overwrite question, a refused name, a file that cannot be written,
    // told in a box).
    bool CmdSaveFile_Click(const ResultTable& table);
    // "&View": opens the saved file in the desktop's text editor.
    bool CmdViewFile_Click();
    std::string filePath() const { return saveFilePath(m_directory, m_name, m_format); }

private:
    ui::Dialogs& m_dialogs;
    ui::TextEditor& m_editor;
    std::string m_projectName, m_directory, m_name;
    SaveFormat m_format = SaveFormat::Text;
    bool m_viewEnabled = false;
};

} // namespace vkr::reports
