#include "input/windows/FrmMovingLoads.h"

#include "common/Error.h"
#include "graphics/MovingDrawing.h"
#include "graphics/windows/FrmResPlot.h"
#include "ui/qt/Widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vkr::input {

namespace {

// The picture is the plot's, smaller: the window shows it beside the tables.
constexpr int PictureWidth = graphics::PlotView::PictureWidth, PictureHeight = graphics::PlotView::PictureHeight;

void fillCombo(QComboBox* box, const std::vector<std::string>& items)
{
    const QString was = box->currentText();
    box->clear();
    for (const std::string& s : items) box->addItem(QString::fromStdString(s));
    if (const int i = box->findText(was); i >= 0) box->setCurrentIndex(i);
}

} // namespace

FrmMovingLoads::FrmMovingLoads(store::Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_editor(session.state, session.dialogs, [this] {
          PrgRun->setMaximum(static_cast<int>(m_editor.total()));
          PrgRun->setValue(static_cast<int>(m_editor.done()));
          LblRunStatus->setText(QString("Walking: %1 of %2 positions.").arg(m_editor.done()).arg(m_editor.total()));
          QCoreApplication::processEvents();
      })
{
    setObjectName("FrmMovingLoads");
    setWindowTitle(MovingLoadsTitle);
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    main->addLayout(left, 3);

    const TableSection vehicles =
        addTableSection(this, left,
                        "A vehicle is its axles, each a load acting downward shared by its two wheels at a distance "
                        "behind the first axle (load@distance), and the distance between an axle's wheels.",
                        {"GrdVehicles", "CmdAddVehicle", "&Add vehicle", "CmdDeleteVehicle", "&Delete vehicle"}, false);
    GrdVehicles = vehicles.grid, CmdAddVehicle = vehicles.add, CmdDeleteVehicle = vehicles.remove;
    // The published vehicles beside the table's own buttons.
    auto* presetRow = qobject_cast<QHBoxLayout*>(left->itemAt(left->count() - 1)->layout());
    CboPreset = ui::qt::named(new QComboBox(this), "CboPreset");
    CmdAddPreset = ui::qt::named(new QPushButton("Add &published vehicle", this), "CmdAddPreset");
    presetRow->insertWidget(2, CboPreset);
    presetRow->insertWidget(3, CmdAddPreset);

    const TableSection lanes = addTableSection(
        this, left,
        "A lane is the path in plan the vehicle's axis follows (x y; x y; ...) and the step between its positions.",
        {"GrdLanes", "CmdAddLane", "Add &lane", "CmdDeleteLane", "Delete la&ne"}, false);
    GrdLanes = lanes.grid, CmdAddLane = lanes.add, CmdDeleteLane = lanes.remove;

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    const TableCommands c = addTableCommands(
        this, commands, m_opened, [this] { m_editor.check(); }, [this] { m_editor.save(); },
        [this] { m_leave.leave(); });
    CmdCheck = c.check, CmdSave = c.save, CmdClose = c.close;
    left->addLayout(commands);

    auto* runBox = new QGroupBox("Run", this);
    auto* runLayout = new QVBoxLayout(runBox);
    auto* choose = new QHBoxLayout;
    CboVehicle = ui::qt::named(new QComboBox(runBox), "CboVehicle");
    CboLane = ui::qt::named(new QComboBox(runBox), "CboLane");
    TxtStep = ui::qt::named(new QLineEdit(runBox), "TxtStep");
    TxtStep->setPlaceholderText("the lane's");
    TxtStep->setMaximumWidth(90);
    CmdRun = ui::qt::named(new QPushButton("&Run", runBox), "CmdRun");
    CmdCancel = ui::qt::named(new QPushButton("Cance&l", runBox), "CmdCancel");
    CmdCancel->setEnabled(false);
    choose->addWidget(new QLabel("Vehicle", runBox));
    choose->addWidget(CboVehicle, 1);
    choose->addWidget(new QLabel("Lane", runBox));
    choose->addWidget(CboLane, 1);
    choose->addWidget(new QLabel("Step", runBox));
    choose->addWidget(TxtStep);
    choose->addWidget(CmdRun);
    choose->addWidget(CmdCancel);
    runLayout->addLayout(choose);
    PrgRun = ui::qt::named(new QProgressBar(runBox), "PrgRun");
    PrgRun->setValue(0);
    runLayout->addWidget(PrgRun);
    LblRunStatus = ui::qt::named(new QLabel(runBox), "LblRunStatus");
    LblRunStatus->setWordWrap(true);
    runLayout->addWidget(LblRunStatus);
    GrdWorst = ui::qt::named(new QTableWidget(0, 1, runBox), "GrdWorst");
    GrdWorst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdWorst->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdWorst->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdWorst->verticalHeader()->hide();
    runLayout->addWidget(GrdWorst, 1);
    auto* show = new QHBoxLayout;
    CboForce = ui::qt::named(new QComboBox(runBox), "CboForce");
    CboForce->addItems({"M", "V", "T"});
    ChkInfluence = ui::qt::named(new QCheckBox("&Influence surface", runBox), "ChkInfluence");
    show->addWidget(new QLabel("The vehicle where the selected station's", runBox));
    show->addWidget(CboForce);
    show->addWidget(new QLabel("is worst", runBox));
    show->addWidget(ChkInfluence);
    show->addStretch();
    runLayout->addLayout(show);
    left->addWidget(runBox, 2);

    PicMoving = new graphics::PlotPicture(PictureWidth, PictureHeight, this);
    PicMoving->setObjectName("PicMoving");
    PicMoving->setCursor(Qt::ArrowCursor);
    PicMoving->setDrawing([this](ui::Canvas& canvas) { drawPicture(canvas); });
    main->addWidget(PicMoving, 2);

    connectGrid(this, GrdVehicles, CmdAddVehicle, CmdDeleteVehicle, rowsOf(m_editor.vehicles()), m_showing,
                [this] { showTables(); });
    connectGrid(this, GrdLanes, CmdAddLane, CmdDeleteLane, rowsOf(m_editor.lanes()), m_showing,
                [this] { showTables(); });
    // Typed names and points reach the choices and the picture as they are typed.
    for (QTableWidget* grid : {GrdVehicles, GrdLanes})
        connect(grid, &QTableWidget::cellChanged, this, [this] {
            if (m_showing) return;
            showChoices();
            redraw();
        });
    connect(CmdAddPreset, &QPushButton::clicked, this, [this] {
        if (m_editor.addPreset(CboPreset->currentText().toStdString())) showTables();
    });
    connect(CmdRun, &QPushButton::clicked, this, [this] { run(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { m_editor.cancel(); });
    connect(CboLane, &QComboBox::currentTextChanged, this, [this] { redraw(); });
    connect(GrdWorst, &QTableWidget::itemSelectionChanged, this, [this] { redraw(); });
    connect(CboForce, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(ChkInfluence, &QCheckBox::toggled, this, [this] { redraw(); });
    resize(1200, 760);
}

FrmMovingLoads::~FrmMovingLoads() = default;

bool FrmMovingLoads::Form_Load()
{
    m_opened = m_editor.open();
    for (QPushButton* b :
         {CmdAddVehicle, CmdDeleteVehicle, CmdAddPreset, CmdAddLane, CmdDeleteLane, CmdCheck, CmdSave, CmdRun})
        b->setEnabled(m_opened);
    const std::vector<std::string> presets = m_editor.presetNames();
    fillCombo(CboPreset, presets);
    CboPreset->setEnabled(m_opened && !presets.empty());
    CmdAddPreset->setEnabled(m_opened && !presets.empty());
    CboPreset->setToolTip(presets.empty() ? "The published vehicles are in kN and m; this project's units are not."
                                          : "");
    // The picture draws the grid as the files hold it; one that cannot be read leaves it blank.
    m_view = std::make_unique<graphics::PlotView>(m_session.state, PictureWidth, PictureHeight);
    try {
        m_view->open();
        m_viewOpen = true;
    } catch (const Error&) {
        m_viewOpen = false;
    }
    showTables();
    showRun();
    return m_opened;
}

void FrmMovingLoads::showTables()
{
    m_showing = true;
    fillGrid(GrdVehicles, m_editor.vehicleColumns(), rowsOf(m_editor.vehicles()));
    fillGrid(GrdLanes, m_editor.laneColumns(), rowsOf(m_editor.lanes()));
    for (QTableWidget* grid : {GrdVehicles, GrdLanes}) grid->setColumnWidth(0, 110);
    GrdVehicles->setColumnWidth(1, 260);
    GrdLanes->setColumnWidth(1, 260);
    m_showing = false;
    showChoices();
    redraw();
}

void FrmMovingLoads::showChoices()
{
    fillCombo(CboVehicle, m_editor.vehicleChoices());
    fillCombo(CboLane, m_editor.laneChoices());
}

void FrmMovingLoads::showRun()
{
    const std::vector<std::string> columns = m_editor.worstColumns();
    const std::vector<std::vector<std::string>> rows = m_editor.worstRows();
    GrdWorst->clear();
    GrdWorst->setColumnCount(static_cast<int>(columns.size()));
    GrdWorst->setRowCount(static_cast<int>(rows.size()));
    QStringList headers;
    for (const std::string& h : columns) headers << QString::fromStdString(h);
    GrdWorst->setHorizontalHeaderLabels(headers);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GrdWorst->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    GrdWorst->resizeColumnsToContents();
    LblRunStatus->setText(QString::fromStdString(m_editor.status()));
    m_influence.clear();
    m_influenceOf = {-1, -1};
    if (!rows.empty()) GrdWorst->selectRow(0);
    redraw();
}

void FrmMovingLoads::run()
{
    const std::vector<QWidget*> busy = {CmdRun,           CmdCheck,   CmdSave,       CmdClose,     CmdAddVehicle,
                                        CmdDeleteVehicle, CmdAddLane, CmdDeleteLane, CmdAddPreset, GrdVehicles,
                                        GrdLanes,         CboVehicle, CboLane,       TxtStep};
    std::vector<bool> enabled;
    for (QWidget* w : busy) enabled.push_back(w->isEnabled()), w->setEnabled(false);
    CmdCancel->setEnabled(true);
    PrgRun->setValue(0);
    m_editor.run(CboVehicle->currentText().toStdString(), CboLane->currentText().toStdString(),
                 TxtStep->text().trimmed().toStdString());
    CmdCancel->setEnabled(false);
    for (std::size_t i = 0; i < busy.size(); ++i) busy[i]->setEnabled(enabled[i]);
    PrgRun->setMaximum(std::max<int>(1, static_cast<int>(m_editor.total())));
    PrgRun->setValue(static_cast<int>(m_editor.done()));
    showRun();
}

void FrmMovingLoads::redraw()
{
    if (!PicMoving) return;
    if (ChkInfluence->isChecked() && !GrdWorst->selectedItems().isEmpty()) {
        const std::pair<int, int> want{GrdWorst->currentRow(), CboForce->currentIndex()};
        if (want != m_influenceOf) {
            m_influenceOf = want;
            m_influence = m_editor.influence(want.first, 2 - want.second); // the box lists M, V, T
        }
    }
    PicMoving->redraw();
}

void FrmMovingLoads::drawPicture(ui::Canvas& canvas)
{
    if (!m_viewOpen) return;
    graphics::MovingScene scene;
    scene.lanes = m_editor.typedLanes();
    scene.forceUnit = m_session.state.Control.ForceUnit;
    const std::string lane = m_editor.worstRows().empty() ? CboLane->currentText().toStdString() : m_editor.runLane();
    for (std::size_t i = 0; i < scene.lanes.size(); ++i)
        if (scene.lanes[i].name == lane) scene.chosenLane = static_cast<int>(i);
    const int row = GrdWorst->selectedItems().isEmpty() ? -1 : GrdWorst->currentRow();
    const int force = 2 - CboForce->currentIndex();
    for (const engine::Wheel& w : m_editor.wheelsAt(row, force)) scene.wheels.push_back({w.at, w.load});
    if (ChkInfluence->isChecked() && row >= 0 && !m_influence.empty()) {
        const auto [e, l] = m_editor.stationOf(row);
        scene.influence = graphics::influenceShading(m_view->model(), m_influence,
                                                     CboForce->currentText().toStdString() + " at element " +
                                                         std::to_string(e) + ", station " + std::to_string(l),
                                                     false, 0, e, l);
    }
    graphics::drawMovingScene(canvas, m_view->model(), m_view->fit().base, m_view->fit().baseLine, scene);
}

void FrmMovingLoads::closeEvent(QCloseEvent* event)
{
    // A run in hand stops first; the window closes at the next asking.
    if (m_editor.running()) {
        m_editor.cancel();
        event->ignore();
        return;
    }
    m_leave.close(event);
}

} // namespace vkr::input
