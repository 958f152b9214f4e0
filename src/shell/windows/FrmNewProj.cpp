#include "shell/windows/FrmNewProj.h"

#include "common/Error.h"
#include "shell/NewProject.h"
#include "shell/ProjectManagement.h"
#include "shell/windows/FrmActivity.h"
#include "ui/Dialogs.h"
#include "ui/qt/Widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vkr::shell {

using ui::qt::named;

FrmNewProj::FrmNewProj(store::Session& session, bool editCurrentProject, FrmActivity& main, QWidget* parent)
    : QWidget(parent), m_session(session), m_state(session.state), EditCurrentProject(editCurrentProject), m_main(main),
      m_form(session.state, session.dialogs, editCurrentProject)
{
    setObjectName("FrmNewProj");
    setWindowTitle("Project Control Data");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    TxtFilename = named(new QLineEdit(this), "TxtFilename");
    TxtFilename->setMaxLength(15);
    TxtFilename->setToolTip("Max. 15 char. Don't include comma, dot or any space.");
    TxtTitle = named(new QLineEdit(this), "TxtTitle");
    TxtTitle->setMaxLength(40);
    TxtTitle->setToolTip("Max. 40 char.");
    TxtEngineer = named(new QLineEdit(this), "TxtEngineer");
    TxtEngineer->setMaxLength(20);
    TxtEngineer->setToolTip("Max. 20 char.");
    CboForceUnit = named(new QComboBox(this), "CboForceUnit");
    CboForceUnit->setEditable(true);
    CboForceUnit->addItems({"kg", "ton", "N", "kN", "lb", "kip"});
    CboForceUnit->lineEdit()->setMaxLength(3);
    CboForceUnit->setToolTip("Max. 3 char.");
    CboLengthUnit = named(new QComboBox(this), "CboLengthUnit");
    CboLengthUnit->setEditable(true);
    CboLengthUnit->addItems({"m", "cm", "mm", "ft", "in"});
    CboLengthUnit->lineEdit()->setMaxLength(2);
    CboLengthUnit->setToolTip("Max. 2 char.");
    form->addRow("Master Filename", TxtFilename);
    form->addRow("Project Title", TxtTitle);
    form->addRow("Engineer", TxtEngineer);
    form->addRow("Force Unit", CboForceUnit);
    form->addRow("Length Unit", CboLengthUnit);
    layout->addLayout(form);

    FraProjNew = named(new QGroupBox("Type of Q5 Structural System", this), "FraProjNew");
    auto* opts = new QVBoxLayout(FraProjNew);
    OptGrid = named(new QRadioButton(QString::fromStdString(m_state.Shell.SystemTypeNames[1]), FraProjNew), "OptGrid");
    OptGrid->setToolTip("2 nodes per element (3 dofs/node)");
    OptPlate =
        named(new QRadioButton(QString::fromStdString(m_state.Shell.SystemTypeNames[2]), FraProjNew), "OptPlate");
    OptPlate->setToolTip("4 nodes per element (3 dofs/node)");
    OptGridPlate =
        named(new QRadioButton(QString::fromStdString(m_state.Shell.SystemTypeNames[3]), FraProjNew), "OptGridPlate");
    OptGridPlate->setToolTip("Combined beam grid and plate bending elements (3 dofs/node)");
    for (auto* o : {OptGrid, OptPlate, OptGridPlate}) opts->addWidget(o);
    OptPlate->setVisible(false);
    OptGridPlate->setVisible(false);
    layout->addWidget(FraProjNew);

    auto* buttons = new QHBoxLayout;
    CmdOk = named(new QPushButton("&OK", this), "CmdOk");
    CmdQuit = named(new QPushButton("&Quit", this), "CmdQuit");
    buttons->addWidget(CmdOk);
    buttons->addWidget(CmdQuit);
    layout->addLayout(buttons);

    connect(TxtFilename, &QLineEdit::textChanged, this, [this] { checkName(); });
    connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(CmdQuit, &QPushButton::clicked, this, [this] { CmdQuit_Click(); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{TxtFilename, TxtTitle, TxtEngineer, CboForceUnit, CboLengthUnit, CmdOk})
        w->installEventFilter(this);
    CmdQuit->installEventFilter(this);

    // Activation: fill the fields for the chosen mode.
    if (EditCurrentProject) {
        TxtFilename->setText(QString::fromStdString(m_state.Project.ProjectName));
        TxtTitle->setText(QString::fromStdString(m_state.Control.ProjectTitle));
        TxtEngineer->setText(QString::fromStdString(m_state.Control.Engineer));
        CboForceUnit->setEditText(QString::fromStdString(m_state.Control.ForceUnit));
        CboLengthUnit->setEditText(QString::fromStdString(m_state.Control.LengthUnit));
        TxtFilename->setEnabled(false);
        (m_state.Control.SystemType == 2   ? OptPlate
         : m_state.Control.SystemType == 3 ? OptGridPlate
                                           : OptGrid)
            ->setChecked(true);
        FraProjNew->setEnabled(false);
    } else {
        CboForceUnit->setEditText("kg");
        CboLengthUnit->setEditText("m");
        OptGrid->setChecked(true);
    }
    // Wide enough for the caption and the frame title to show whole.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) * 2 + 160;
    resize(std::max({sizeHint().width(), titleWidth, 460}), sizeHint().height());
}

void FrmNewProj::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    (EditCurrentProject ? static_cast<QWidget*>(CmdOk) : TxtFilename)->setFocus();
}

void FrmNewProj::checkName()
{
    if (m_checking) return;
    const std::string text = TxtFilename->text().toStdString();
    if (!isValidProjectName(text)) {
        m_checking = true;
        m_session.dialogs.message(forbiddenNameMessage(), "Please specify a new name ...", ui::Icon::None);
        TxtFilename->clear();
        TxtFilename->setFocus();
        m_checking = false;
    }
}

bool FrmNewProj::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && (watched == CmdOk || watched == CmdQuit)) {
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
    QWidget* next = nullptr;
    if (watched == TxtFilename && (enter || key == Qt::Key_Down)) next = TxtTitle;
    else if (watched == TxtTitle && (enter || key == Qt::Key_Down)) next = TxtEngineer;
    else if (watched == TxtTitle && key == Qt::Key_Up && !EditCurrentProject) next = TxtFilename;
    else if (watched == TxtEngineer && (enter || key == Qt::Key_Down)) next = CboForceUnit;
    else if (watched == TxtEngineer && key == Qt::Key_Up) next = TxtTitle;
    else if (watched == CboForceUnit && enter) next = CboLengthUnit;
    else if (watched == CboLengthUnit && enter) next = CmdOk;
    else if (watched == CmdOk && key == Qt::Key_Down) next = EditCurrentProject ? TxtTitle : TxtFilename;
    else if (watched == CmdOk && key == Qt::Key_Up) next = CboLengthUnit;
    if (!next) return QWidget::eventFilter(watched, event);
    next->setFocus();
    return true;
}

ProjectControlEntries FrmNewProj::entries() const
{
    ProjectControlEntries e;
    e.name = TxtFilename->text().trimmed().toStdString();
    e.title = TxtTitle->text().toStdString();
    e.engineer = TxtEngineer->text().toStdString();
    e.forceUnit = CboForceUnit->currentText().toStdString();
    e.lengthUnit = CboLengthUnit->currentText().toStdString();
    e.system = OptGrid->isChecked() ? 1 : OptPlate->isChecked() ? 2 : OptGridPlate->isChecked() ? 3 : 0;
    return e;
}

bool FrmNewProj::saveControlFile() { return m_form.saveControlData(entries()); }

void FrmNewProj::CmdOk_Click()
{
    checkName();
    switch (m_form.ok(entries())) {
    case ProjectControlOutcome::NameMissing:
    case ProjectControlOutcome::Declined: TxtFilename->setFocus(); return;
    case ProjectControlOutcome::SystemMissing:
    case ProjectControlOutcome::NotSaved: return;
    case ProjectControlOutcome::Saved: break;
    }
    // The model is entered next; the main window, once back, shows what that window saved.
    if (m_session.has(ui::WindowId::MainData)) {
        m_leave.back([this] { m_session.replace(ui::WindowId::MainData); });
        return;
    }
    returnToMain(!EditCurrentProject);
}

void FrmNewProj::CmdQuit_Click() { m_leave.leave(); }

void FrmNewProj::closeEvent(QCloseEvent* event)
{
    // The title bar's box leaves as Quit does, saving what Quit saves.
    m_leave.close(event);
}

void FrmNewProj::returnToMain(bool keepModel)
{
    if (keepModel) m_main.keepModelOnNextActivation();
    m_leave.back();
}

void FrmNewProj::showMain()
{
    if (m_session.navigator) {
        m_session.back();
        return;
    }
    hide();
    const bool wasHidden = !m_main.isVisible();
    if (wasHidden) m_main.show(); // showing activates it
    else m_main.Form_Activate();
}

} // namespace vkr::shell
