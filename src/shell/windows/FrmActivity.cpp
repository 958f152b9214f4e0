#include "shell/windows/FrmActivity.h"

#include "common/Numbers.h"
#include "engine/windows/FraAddSection.h"
#include "engine/windows/FraLoadFactor.h"
#include "graphics/ShowGeometry.h"
#include "shell/MainMenus.h"
#include "shell/ModelExchange.h"
#include "shell/windows/FraAbout.h"
#include "shell/windows/FraCopyProject.h"
#include "shell/windows/FraStatus.h"
#include "shell/windows/FrmCalcReport.h"
#include "shell/windows/FrmGenerate.h"
#include "shell/windows/FrmNewProj.h"
#include "shell/windows/WindowFactory.h"
#include "ui/qt/QtCanvas.h"
#include "ui/qt/Widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vkr::shell {

FrmActivity::FrmActivity(store::Session& session, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_state(session.state), m_chooser(session.state, session.dialogs)
{
    setObjectName("FrmActivity");
    setWindowTitle("Activity Menu - VELKARIS-Q5 for Windows");
    buildMenus();

    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 0);

    auto* frame1 = new QGroupBox("Current Project Information", central);
    frame1->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame1);
    buildInformationFrame(frame1, grid);
    frame1->setMinimumWidth(380);
    left->addWidget(frame1);

    auto* chooser = new QGroupBox(central);
    chooser->setObjectName("FraChooser");
    auto* cl = new QVBoxLayout(chooser);
    cl->addWidget(new QLabel("Directory:", chooser));
    auto* dirRow = new QHBoxLayout;
    Dir1 = ui::qt::named(new QLineEdit(chooser), "Dir1");
    Dir1->setToolTip("Double clicks the mouse to specify a directory");
    CmdBrowseDir = ui::qt::named(new QPushButton("...", chooser), "CmdBrowseDir");
    CmdBrowseDir->setToolTip("Double clicks the mouse to specify a directory");
    dirRow->addWidget(Dir1);
    dirRow->addWidget(CmdBrowseDir);
    cl->addLayout(dirRow);
    cl->addWidget(new QLabel("Filename:", chooser));
    File1 = ui::qt::named(new QListWidget(chooser), "File1");
    File1->setToolTip("Click the mouse to specify a project");
    // A directory rarely holds more than a dozen projects: the list is sized for that and
    // scrolls beyond, instead of a tall white box with one name in it.
    const int row = File1->fontMetrics().lineSpacing() + 2;
    File1->setMinimumHeight(5 * row + 6);
    File1->setMaximumHeight(12 * row + 6);
    cl->addWidget(File1);
    left->addWidget(chooser);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    outer->addLayout(right, 1);
    Pic1 = new ui::qt::PictureBox("Pic1", central);
    Pic1->setMinimumSize(420, 320);
    right->addWidget(Pic1, 1);
    auto* checks = new QHBoxLayout;
    ChkSymbol = ui::qt::named(new QCheckBox("Symbol", central), "ChkSymbol");
    ChkNode = ui::qt::named(new QCheckBox("Node", central), "ChkNode");
    ChkElement = ui::qt::named(new QCheckBox("Element", central), "ChkElement");
    ChkMatSet = ui::qt::named(new QCheckBox("Mat. Set", central), "ChkMatSet");
    ChkSymbol->setChecked(true);
    for (auto* c : {ChkSymbol, ChkNode, ChkElement, ChkMatSet}) {
        checks->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { ShowGeometry(); });
    }
    right->addLayout(checks);

    copyPanel = new FraCopyProject(m_session, central);
    aboutPanel = new FraAbout(central);
    statusPanel = new FraStatus(m_session, central);
    loadFactorPanel = new engine::FraLoadFactor(m_session, central);
    sectionPanel = new engine::FraAddSection(m_session, central);
    for (QWidget* panel :
         std::initializer_list<QWidget*>{copyPanel, aboutPanel, statusPanel, loadFactorPanel, sectionPanel}) {
        right->addWidget(panel);
        panel->hide();
    }
    // While a solution runs or a panel of the solution menu is open, the menus are off.
    connect(statusPanel, &FraStatus::started, this, [this] { ActivityMenuDisable(); });
    connect(statusPanel, &FraStatus::confirmed, this, [this] { ActivityMenuEnable(); });
    // The stress-only solution and the analysed-beam design follow the files a solution
    // has just written, not only those found at the last activation.
    connect(statusPanel, &FraStatus::finished, this, [this] {
        applyMenuState();
        if (!m_closeAfterSolution) return;
        // The run has unwound; the close asked for during it goes ahead now.
        QTimer::singleShot(0, this, [this] {
            statusPanel->CmdStatus_Click();
            close();
        });
    });
    connect(loadFactorPanel, &engine::FraLoadFactor::opened, this, [this] { ActivityMenuDisable(); });
    connect(loadFactorPanel, &engine::FraLoadFactor::closed, this, [this] { ActivityMenuEnable(); });
    connect(sectionPanel, &engine::FraAddSection::opened, this, [this] { ActivityMenuDisable(); });
    connect(sectionPanel, &engine::FraAddSection::closed, this, [this] { ActivityMenuEnable(); });
    connect(copyPanel, &FraCopyProject::copied, this, [this] { refreshFileList(); });
    setCentralWidget(central);

    connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
    File1->installEventFilter(this);
    connect(Dir1, &QLineEdit::returnPressed, this, [this] { Dir1_Change(Dir1->text().toStdString()); });
    connect(CmdBrowseDir, &QPushButton::clicked, this, [this] {
        QString d = QFileDialog::getExistingDirectory(this, "Directory:", Dir1->text());
        if (!d.isEmpty()) Dir1_Change(d.toStdString());
    });

    m_windows = std::make_unique<WindowFactory>(*this);
    registerProgramWindows(*m_windows, m_session);
    if (!m_session.navigator) m_session.navigator = m_windows.get();

    // Enter presses the focused button, as it does in the boxes.
    for (QPushButton* button : findChildren<QPushButton*>()) button->installEventFilter(this);

    // Form_Load: the whole model starts empty.
    m_state.clearModel();
    resize(1000, 680);
}

FrmActivity::~FrmActivity()
{
    if (m_session.navigator == m_windows.get()) m_session.navigator = nullptr;
}

void FrmActivity::buildInformationFrame(QWidget* parent, QGridLayout* grid)
{
    const struct {
        const char* caption;
        QLabel** value;
        const char* name;
        const char* start;
    } rows[] = {
        {"Master Filename:", &LblCurrentProj, "LblCurrentProj", shell::NoProjectShown},
        {"Title :", &LblTitle, "LblTitle", shell::NoProjectShown},
        {"Engineer :", &LblEngineer, "LblEngineer", shell::NoProjectShown},
        {"System :", &LblSystem, "LblSystem", shell::NoProjectShown},
        {"Force Unit :", &LblForceUnit, "LblForceUnit", shell::NoProjectShown},
        {"Length Unit :", &LblLengthUnit, "LblLengthUnit", shell::NoProjectShown},
        {"Nodes         =", &LblNode, "LblNode", "0"},
        {"Elements       =", &LblElement, "LblElement", "0"},
        {"Load Case  =", &LblLoad, "LblLoad", "0"},
        {"Material Set =", &LblMaterial, "LblMaterial", "0"},
    };
    int r = 0;
    for (const auto& row : rows) {
        // Captions end at one edge, so their ":" and "=" stand in a column.
        grid->addWidget(new QLabel(row.caption, parent), r, 0, Qt::AlignRight);
        *row.value = ui::qt::named(new QLabel(row.start, parent), row.name);
        grid->addWidget(*row.value, r, 1);
        ++r;
    }
}

void FrmActivity::buildMenus()
{
    ui::qt::MenuBuilder b(menuBar());
    QMenu* project = b.menu("MnuProjectData", "&Project-data  ");
    MnuProjectData = project->menuAction();
    MnuNewProj = b.item(project, "MnuNewProj", "&New Project");
    b.separator(project);
    MnuCurrentProj = b.item(project, "MnuCurrentProj", "&Current Project");
    b.separator(project);
    mnuCalcReport = b.item(project, "mnuCalcReport", "Calculation &report...");

    QMenu* solution = b.menu("MnuSolution", "&Solution   ");
    MnuSolution = solution->menuAction();
    MnuLoadFactor = b.item(solution, "MnuLoadFactor", "&Load factors");
    mnuAddSection = b.item(solution, "mnuAddSection", "&Additional sections");
    mnuCombinations = b.item(solution, "mnuCombinations", "Load c&ombinations and envelopes...");
    b.separator(solution);
    MnuComplete = b.item(solution, "MnuComplete", "&COMPLETE solution");
    b.separator(solution);
    mnuStressSolution = b.item(solution, "mnuStressSolution", "&Stress solution  (only)");
    b.separator(solution);
    mnuMovingLoads = b.item(solution, "mnuMovingLoads", "&Moving loads...");

    QMenu* result = b.menu("MnuResult", "&Results   ");
    MnuResult = result->menuAction();
    MnuDispl = b.item(result, "MnuDispl", "&Displacements");
    mnuStress = b.item(result, "mnuStress", "&Stresses");
    MnuReaction = b.item(result, "MnuReaction", "&Reactions");
    mnuVolume = b.item(result, "mnuVolume", "&Volume of Materials");

    mnuGraphics = b.command("mnuGraphics", "&Graphics   ");

    QMenu* utility = b.menu("mnuUtility", "&Utility   ");
    mnuUtility = utility->menuAction();
    mnuTogglePic1 = b.item(utility, "mnuTogglePic1", "&Hide geometry");
    b.separator(utility);
    mnuDelProject = b.item(utility, "mnuDelProject", "&Delete current project");
    mnuCopyProject = b.item(utility, "mnuCopyProject", "&Copy project data");
    b.separator(utility);
    QAction* importJson = b.item(utility, "mnuImportJson", "Import model (JSON)...");
    QAction* exportJson = b.item(utility, "mnuExportJson", "Export model (JSON)...");
    QAction* importDxf = b.item(utility, "mnuImportDxf", "Import DXF drawing...");
    QAction* generate = b.item(utility, "mnuGenerate", "Generate grillage...");

    QMenu* design = b.menu("MnuDesign", "&RC Design");
    MnuDesign = design->menuAction();
    b.separator(design);
    MnuQ5DesignALLsection = b.item(design, "MnuQ5DesignALLsection", "Q5 beams (A&LL sections)");
    MnuQ5DesignSingleSection = b.item(design, "MnuQ5DesignSingleSection", "Q5 beams (&Single section)");
    b.separator(design);
    MnuGeneralDesign = b.item(design, "MnuGeneralDesign", "&General beams");
    MnuGeneralDesign->setCheckable(true);
    MnuGeneralDesign->setChecked(true);
    b.separator(design);
    MnuAboutDesign = b.item(design, "MnuAboutDesign", "&About the design");

    QMenu* about = b.menu("MnuAbout", "&About VKR  ");
    MnuAbout = about->menuAction();
    mnuQ5 = b.item(about, "mnuQ5", "&VKR-Q5");
    mnuExit = b.command("mnuExit", "&Exit     ");

    connect(MnuNewProj, &QAction::triggered, this, [this] {
        m_chooser.startNewProject();
        openWindow(new FrmNewProj(m_session, false, *this));
    });
    connect(MnuCurrentProj, &QAction::triggered, this, [this] {
        m_chooser.startEditingProject();
        openWindow(new FrmNewProj(m_session, true, *this));
    });
    connect(mnuCalcReport, &QAction::triggered, this, [this] { openWindow(new FrmCalcReport(m_session)); });
    connect(MnuLoadFactor, &QAction::triggered, this, [this] { loadFactorPanel->MnuLoadFactor_Click(); });
    connect(mnuAddSection, &QAction::triggered, this, [this] { sectionPanel->mnuAddSection_Click(); });
    connect(MnuComplete, &QAction::triggered, this, [this] { statusPanel->MnuComplete_Click(); });
    connect(mnuStressSolution, &QAction::triggered, this, [this] { statusPanel->mnuStressSolution_Click(); });
    using ui::WindowId;
    const std::pair<QAction*, WindowId> windowItems[] = {{MnuDispl, WindowId::ResultDisplacements},
                                                         {mnuStress, WindowId::ResultStresses},
                                                         {MnuReaction, WindowId::ResultReactions},
                                                         {mnuVolume, WindowId::ResultVolumes},
                                                         {mnuGraphics, WindowId::Graphics},
                                                         {mnuCombinations, WindowId::Combinations},
                                                         {mnuMovingLoads, WindowId::MovingLoads},
                                                         {MnuQ5DesignALLsection, WindowId::DesignAllSections},
                                                         {MnuQ5DesignSingleSection, WindowId::DesignSingleSection},
                                                         {MnuGeneralDesign, WindowId::DesignGeneral}};
    for (const auto& [action, id] : windowItems) {
        connect(action, &QAction::triggered, this, [this, a = action, window = id] {
            if (a == MnuGeneralDesign) MnuGeneralDesign->setChecked(true);
            if (m_session.available(window)) m_session.open(window);
        });
    }
    connect(mnuTogglePic1, &QAction::triggered, this, [this] { mnuTogglePic1_Click(); });
    connect(mnuDelProject, &QAction::triggered, this, [this] { mnuDelProject_Click(); });
    connect(mnuCopyProject, &QAction::triggered, this, [this] {
        aboutPanel->hide();
        copyPanel->open(Dir1->text().toStdString());
    });
    // Models in and out: ModelExchange decides and remembers a written project, which the
    // activation then opens and selects.
    connect(importJson, &QAction::triggered, this, [this] {
        if (ModelExchange(m_state, m_session.dialogs).importJson()) Form_Activate();
    });
    connect(exportJson, &QAction::triggered, this, [this] { ModelExchange(m_state, m_session.dialogs).exportJson(); });
    connect(importDxf, &QAction::triggered, this, [this] {
        if (ModelExchange(m_state, m_session.dialogs).importDxf()) Form_Activate();
    });
    connect(generate, &QAction::triggered, this, [this] { openWindow(new FrmGenerate(m_session)); });
    connect(MnuAboutDesign, &QAction::triggered, this, [this] { showAbout(true); });
    connect(mnuQ5, &QAction::triggered, this, [this] { showAbout(false); });
    connect(mnuExit, &QAction::triggered, this, [this] {
        m_closing = true;
        close();
        emit exitRequested();
    });
}

void FrmActivity::ActivityMenuEnable()
{
    m_busy = false;
    applyMenuState();
}

void FrmActivity::ActivityMenuDisable()
{
    m_busy = true;
    applyMenuState();
}

void FrmActivity::applyMenuState()
{
    const MainMenuEnabling e = mainMenuEnabling(m_state, mainWindowSituation(m_state, m_chooser.projectOpen(), m_busy));
    const std::pair<QAction*, bool> items[] = {{MnuProjectData, e.projectData},
                                               {MnuSolution, e.solution},
                                               {MnuResult, e.result},
                                               {mnuGraphics, e.graphics},
                                               {mnuUtility, e.utility},
                                               {MnuAbout, e.about},
                                               {mnuExit, e.exit},
                                               {MnuCurrentProj, e.currentProject},
                                               {mnuCalcReport, e.currentProject},
                                               {mnuAddSection, e.addSection},
                                               {mnuStressSolution, e.stressSolution},
                                               {MnuQ5DesignALLsection, e.analysedBeamDesign},
                                               {MnuQ5DesignSingleSection, e.analysedBeamDesign}};
    for (const auto& [action, enabled] : items) action->setEnabled(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{Dir1, CmdBrowseDir, File1}) w->setEnabled(e.chooser);
}

bool FrmActivity::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QMainWindow::eventFilter(watched, event);
    if (watched == File1) {
        if (QListWidgetItem* item = File1->currentItem()) {
            item->setSelected(true);
            File1_Click();
        }
        return true;
    }
    if (auto* button = qobject_cast<QPushButton*>(watched); button && button->isEnabled()) {
        button->click();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmActivity::SetCurrentProj()
{
    using common::blankLed;
    const auto& s = m_state;
    const int sys = (s.Control.SystemType >= 0 && s.Control.SystemType <= 3) ? s.Control.SystemType : 0;
    auto shown = [&](const std::string& text) {
        return QString::fromStdString(s.hasProject() ? text : NoProjectShown);
    };
    LblTitle->setText(shown(s.Control.ProjectTitle));
    LblEngineer->setText(shown(s.Control.Engineer));
    LblCurrentProj->setText(shown(s.Project.ProjectName));
    LblForceUnit->setText(QString::fromStdString(s.Control.ForceUnit));
    LblLengthUnit->setText(QString::fromStdString(s.Control.LengthUnit));
    LblSystem->setText(QString::fromStdString(s.Shell.SystemTypeNames[static_cast<std::size_t>(sys)]));
    LblNode->setText(QString::fromStdString(blankLed(std::int64_t{s.Control.NodeCount})));
    LblElement->setText(QString::fromStdString(blankLed(std::int64_t{s.Control.ElementCount})));
    LblLoad->setText(QString::fromStdString(blankLed(std::int64_t{s.Control.LoadCaseCount})));
    LblMaterial->setText(QString::fromStdString(blankLed(std::int64_t{s.Control.MaterialSetCount})));
}

void FrmActivity::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    Form_Activate();
}

void FrmActivity::closeEvent(QCloseEvent* event)
{
    // Closing the main window by its frame ends the program, as "&Exit" does; a panel's
    // changes are saved by its own Close first, when the engineer says so.
    if (statusPanel->solving()) {
        // The run is below us on the stack: it must unwind before anything closes.
        event->ignore();
        if (m_closeAfterSolution) return;
        if (m_session.dialogs.message(SolvingCloseQuestion, "Solution running", ui::Icon::Question,
                                      ui::Buttons::OkCancel) != ui::Answer::Ok)
            return;
        m_closeAfterSolution = true;
        statusPanel->stopSolving();
        return;
    }
    if (!m_closing && !leavePanels()) {
        event->ignore();
        return;
    }
    if (!m_closing) {
        m_closing = true;
        emit exitRequested();
    }
    event->accept();
}

bool FrmActivity::leavePanels()
{
    struct Panel {
        QWidget* widget;
        std::function<void()> close;
    };
    const Panel panels[] = {{loadFactorPanel, [this] { loadFactorPanel->CmdCloseLoadFactor_Click(); }},
                            {sectionPanel, [this] { sectionPanel->CmdCloseSection_Click(); }}};
    for (const Panel& p : panels) {
        if (!p.widget->isVisible()) continue;
        const auto question = unsavedPanelQuestion(m_state, true);
        if (!question) continue;
        if (m_session.dialogs.message(question->text, question->title, ui::Icon::Question, ui::Buttons::OkCancel) !=
            ui::Answer::Ok)
            return false;
        p.close();
        // A save that failed keeps the panel open with its box shown: nothing is lost.
        if (p.widget->isVisible()) return false;
    }
    return true;
}

void FrmActivity::Form_Activate()
{
    mnuTogglePic1->setText(m_state.Shell.ShowGeometry ? "&Hide geometry" : "&Show geometry");
    if (m_keepModel) {
        // A project that so far exists only in memory: show it, do not reload from disk.
        m_keepModel = false;
        SetCurrentProj();
        return;
    }
    // An open panel holds the project's data in the work stores until its Close saves
    // them: reopening the project from disk under it (after RC Design, which stays
    // available) would empty the stores, and the panel would then save zeros.
    if (panelOpen()) {
        applyMenuState();
        return;
    }
    const auto listing = m_chooser.activate();
    if (!listing) {
        showPicture(false);
        applyMenuState();
        SetCurrentProj();
        return;
    }
    showListing(*listing);
    File1_Click();
}

bool FrmActivity::panelOpen() const { return !loadFactorPanel->isHidden() || !sectionPanel->isHidden(); }

void FrmActivity::showListing(const ProjectChooser::Listing& listing)
{
    Dir1->setText(QString::fromStdString(listing.directory));
    File1->clear();
    for (const auto& n : listing.files) File1->addItem(QString::fromStdString(n));
    File1->clearSelection();
    File1->setCurrentItem(nullptr);
    if (listing.selected >= 0) {
        File1->setCurrentRow(listing.selected);
        File1->item(listing.selected)->setSelected(true);
    }
}

void FrmActivity::refreshFileList() { showListing(m_chooser.listing()); }

void FrmActivity::File1_Click()
{
    auto* item = File1->currentItem();
    const bool chosen = item && item->isSelected();
    if (m_chooser.open(chosen ? item->text().toStdString() : std::string())) {
        showPicture(m_state.Shell.ShowGeometry);
        ShowGeometry();
    } else {
        if (chosen) {
            item->setSelected(false);
            File1->setCurrentItem(nullptr);
        }
        showPicture(false);
    }
    applyMenuState();
    SetCurrentProj();
    copyPanel->setCurrentProject(m_state.Project.ProjectName);
}

void FrmActivity::Dir1_Change(const std::string& dir)
{
    showListing(m_chooser.changeDirectory(dir));
    File1_Click();
}

void FrmActivity::ShowGeometry()
{
    const bool open = m_state.hasProject();
    if (!open) {
        Pic1->paint({});
        return;
    }
    const graphics::PreviewOptions options{ChkSymbol->isChecked(), ChkNode->isChecked(), ChkElement->isChecked(),
                                           ChkMatSet->isChecked()};
    // The picture is kept as a whole and drawn anew, also when a box is ticked: the result
    // is the same as drawing the new labels over the old picture.
    const store::AppState& state = m_state;
    Pic1->paint([&state, options](ui::qt::QtCanvas& canvas) { graphics::ShowGeometry(state, canvas, options, true); });
}

// The label boxes belong to the picture: without a project (or with the picture hidden)
// there is nothing for them to label.
void FrmActivity::showPicture(bool shown)
{
    Pic1->setVisible(shown);
    for (auto* c : {ChkSymbol, ChkNode, ChkElement, ChkMatSet}) c->setVisible(shown);
}

void FrmActivity::mnuTogglePic1_Click()
{
    m_state.Shell.ShowGeometry = !m_state.Shell.ShowGeometry;
    mnuTogglePic1->setText(m_state.Shell.ShowGeometry ? "&Hide geometry" : "&Show geometry");
    const bool open = m_state.hasProject();
    showPicture(m_state.Shell.ShowGeometry && open);
    if (Pic1->isVisible()) ShowGeometry();
}

void FrmActivity::mnuDelProject_Click()
{
    if (m_chooser.deleteCurrent()) Form_Activate();
}

void FrmActivity::showAbout(bool design)
{
    copyPanel->hide();
    aboutPanel->showText(design);
}

void FrmActivity::openWindow(QWidget* window) { m_windows->openWidget(window); }

} // namespace vkr::shell
