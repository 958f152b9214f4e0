#pragma once
#include "reports/SavePanel.h"

#include <QGroupBox>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vkr::reports {

// The save-to-text panel shared by the result windows: the project's directory and name
// to start from, a directory chooser, the files already there, Save, View in the desktop's
// editor, and the choice of plain text or CSV. The logic is SavePanel's.
class FraSaveToTxt : public QGroupBox {
    Q_OBJECT
public:
    // `table` gives the window's current table when Save is pressed.
    FraSaveToTxt(ui::Dialogs& dialogs, ui::TextEditor& editor, const char* frameCaption, const char* formatLabel,
                 bool enterMovesToSave, std::function<const ResultTable&()> table, QWidget* parent = nullptr);

    // "&Save File": shows the panel on the project's directory with its name.
    void CmdFile_Click(const std::string& projectDir, const std::string& projectName);
    const SavePanel& panel() const { return m_panel; }

    QLabel *LblCurrentProject{}, *LblExtension{}, *LblSaveFormat{};
    QLineEdit *TxtFileSave{}, *TxtDestination{}, *DirSave{};
    QPushButton *CmdBrowseSave{}, *CmdSaveFile{}, *CmdViewFile{}, *CmdCloseSaveFile{};
    QRadioButton *OptSaveTxt{}, *OptSaveCsv{};
    QListWidget* FileListSave{};

private:
    void DirSave_Change();
    void refreshFileList();
    void showPanelState();

    SavePanel m_panel;
    std::function<const ResultTable&()> m_table;
    bool m_settingName = false;
};

} // namespace vkr::reports
