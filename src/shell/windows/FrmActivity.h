#pragma once
#include "reports/ResultBrowser.h"
#include "shell/ProjectChooser.h"
#include "store/Session.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGridLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace vkr::ui::qt {
class PictureBox;
}
namespace vkr::engine {
class FraLoadFactor;
class FraAddSection;
} // namespace vkr::engine

namespace vkr::shell {

// Asked when the main window is closed while a solution runs.
inline constexpr const char* SolvingCloseQuestion =
    "A solution is running. Stop it and close the program?\n\nThe model stays as it is; the project has no "
    "results until it is solved again.";

class FraCopyProject;
class FraAbout;
class FraStatus;
class WindowFactory;

// The main window: picks the current project from a directory, shows its control data,
// remembers it between runs and opens every other window through its menus.
class FrmActivity : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmActivity(store::Session& session, QWidget* parent = nullptr);
    ~FrmActivity() override;

    // Re-reads the directory memory and reopens the remembered project from its files.
    void Form_Activate();
    // The load-factor or the additional-sections panel is open with its data in memory.
    bool panelOpen() const;
    // Runs the project-open step on the file selected in the project list.
    void File1_Click();
    // Points the project list at `dir` and runs the project-open step.
    void Dir1_Change(const std::string& dir);

    void ActivityMenuEnable();
    void ActivityMenuDisable();
    void SetCurrentProj();

    // Opens another top-level window in place of this one; it returns through the
    // session's back().
    void openWindow(QWidget* window);
    // The program's window factory, with this window at the bottom of its chain.
    WindowFactory& windows() { return *m_windows; }

    // The next activation keeps the model in memory instead of reopening the remembered
    // project (a new project that exists only in memory).
    void keepModelOnNextActivation() { m_keepModel = true; }

signals:
    void exitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildInformationFrame(QWidget* parent, QGridLayout* grid);
    void showListing(const ProjectChooser::Listing& listing);
    void refreshFileList();
    void applyMenuState();
    // Before the program ends: false when a panel with unsaved changes is to stay open.
    bool leavePanels();
    void ShowGeometry();
    void showPicture(bool shown);
    void mnuTogglePic1_Click();
    void mnuDelProject_Click();
    void showAbout(bool design);

    store::Session& m_session;
    store::AppState& m_state;
    ProjectChooser m_chooser;
    bool m_keepModel = false;
    bool m_closing = false;
    bool m_closeAfterSolution = false; // the engineer chose to stop a run and close
    // A panel of the solution menu is open or a solution runs.
    bool m_busy = false;
    std::unique_ptr<WindowFactory> m_windows;

public:
    // Controls, named after their control names.
    QAction *MnuProjectData{}, *MnuNewProj{}, *MnuCurrentProj{}, *mnuCalcReport{}, *MnuSolution{}, *MnuLoadFactor{},
        *mnuAddSection{}, *mnuCombinations{}, *MnuComplete{}, *mnuStressSolution{}, *mnuMovingLoads{}, *MnuResult{},
        *MnuDispl{}, *mnuStress{}, *MnuReaction{}, *mnuVolume{}, *mnuGraphics{}, *mnuUtility{}, *mnuTogglePic1{},
        *mnuDelProject{}, *mnuCopyProject{}, *MnuDesign{}, *MnuQ5DesignALLsection{}, *MnuQ5DesignSingleSection{},
        *MnuGeneralDesign{}, *MnuAboutDesign{}, *MnuAbout{}, *mnuQ5{}, *mnuExit{};
    QLabel *LblCurrentProj{}, *LblTitle{}, *LblEngineer{}, *LblSystem{}, *LblForceUnit{}, *LblLengthUnit{}, *LblNode{},
        *LblElement{}, *LblLoad{}, *LblMaterial{};
    QLineEdit* Dir1{};
    QPushButton* CmdBrowseDir{};
    QListWidget* File1{};
    ui::qt::PictureBox* Pic1{};
    QCheckBox *ChkSymbol{}, *ChkNode{}, *ChkElement{}, *ChkMatSet{};
    FraCopyProject* copyPanel{};
    FraAbout* aboutPanel{};
    FraStatus* statusPanel{};
    engine::FraLoadFactor* loadFactorPanel{};
    engine::FraAddSection* sectionPanel{};
};

} // namespace vkr::shell
