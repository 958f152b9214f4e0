#pragma once
#include "shell/NewProject.h"
#include "store/Session.h"
#include "ui/qt/Leaving.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vkr::shell {

class FrmActivity;

// "Project Control Data": begins a new project or edits the current project's control data.
class FrmNewProj : public QWidget {
    Q_OBJECT
public:
    FrmNewProj(store::Session& session, bool editCurrentProject, FrmActivity& main, QWidget* parent = nullptr);

    void CmdOk_Click();
    void CmdQuit_Click();

    QLineEdit *TxtFilename{}, *TxtTitle{}, *TxtEngineer{};
    QComboBox *CboForceUnit{}, *CboLengthUnit{};
    QGroupBox* FraProjNew{};
    QRadioButton *OptGrid{}, *OptPlate{}, *OptGridPlate{};
    QPushButton *CmdOk{}, *CmdQuit{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void checkName();
    void returnToMain(bool keepModel);
    void showMain();
    bool saveControlFile();
    ProjectControlEntries entries() const;

    store::Session& m_session;
    store::AppState& m_state;
    bool EditCurrentProject;
    FrmActivity& m_main;
    bool m_checking = false;
    ProjectControlForm m_form;
    // Quit and the close box save the control data of the project being edited first.
    ui::qt::Leaving m_leave{this, [this] { showMain(); }, [this] { return !EditCurrentProject || saveControlFile(); }};
};

} // namespace vkr::shell
