#pragma once
#include "graphics/PlotView.h"
#include "input/MovingLoadEditor.h"
#include "input/windows/TableGrid.h"
#include "store/Session.h"
#include "ui/qt/Leaving.h"

#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace vkr::graphics {
class PlotPicture;
}

namespace vkr::input {

// "Moving loads": the vehicles and lanes as two tables, a run of one vehicle along one lane
// with its progress and Cancel, the worst values of every station, and a picture of the grid
// with the lanes, the vehicle where the selected row's worst value happens and, when asked,
// the influence surface of that station's force. Everything it decides comes from its
// MovingLoadEditor.
class FrmMovingLoads : public QWidget {
    Q_OBJECT
public:
    explicit FrmMovingLoads(store::Session& session, QWidget* parent = nullptr);
    ~FrmMovingLoads() override;

    // The load step: false when the project's file cannot be read (the box has said so).
    bool Form_Load();
    const MovingLoadEditor& editor() const { return m_editor; }

    QTableWidget *GrdVehicles{}, *GrdLanes{}, *GrdWorst{};
    QPushButton *CmdAddVehicle{}, *CmdDeleteVehicle{}, *CmdAddPreset{}, *CmdAddLane{}, *CmdDeleteLane{}, *CmdCheck{},
        *CmdSave{}, *CmdClose{}, *CmdRun{}, *CmdCancel{};
    QComboBox *CboPreset{}, *CboVehicle{}, *CboLane{}, *CboForce{};
    QLineEdit* TxtStep{};
    QProgressBar* PrgRun{};
    QLabel* LblRunStatus{};
    QCheckBox* ChkInfluence{};
    graphics::PlotPicture* PicMoving{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTables();
    void showChoices();
    void showRun();
    void run();
    void redraw();
    void drawPicture(ui::Canvas& canvas);

    store::Session& m_session;
    MovingLoadEditor m_editor;
    std::unique_ptr<graphics::PlotView> m_view;
    bool m_viewOpen = false;
    // The influence surface shown, and the row and force it belongs to.
    std::vector<double> m_influence;
    std::pair<int, int> m_influenceOf{-1, -1};
    bool m_opened = false, m_showing = false;
    ui::qt::Leaving m_leave{this, [this] { m_session.back(); }, [this] { return !m_opened || m_editor.leave(); }};
};

} // namespace vkr::input
