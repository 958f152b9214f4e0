/*
 * A Qt group box that shows a SavePanel. Each widget signal is forwarded to the panel, and
 * showPanelState then copies the panel's destination, extension, name and View state back into the
 * widgets. refreshFileList reloads the file list from the panel's directory and format filter. The
 * table is fetched through the callback only when Save is clicked, so the table saved is the one
 * built last. CmdFile_Click fills the panel and shows the frame; the close button only hides it.
 */
#include "reports/windows/FraSaveToTxt.h"

#include "ui/qt/Widgets.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace vkr::reports {

using ui::qt::named;

FraSaveToTxt::FraSaveToTxt(ui::Dialogs& dialogs, ui::TextEditor& editor, const char* frameCaption,
                           const char* formatLabel, bool enterMovesToSave, std::function<const ResultTable&()> table,
                           QWidget* parent)
    : QGroupBox(frameCaption, parent), m_panel(dialogs, editor), m_table(std::move(table))
{
    setObjectName("FraSaveToTxt");
    auto* grid = new QGridLayout(this);
    LblCurrentProject = named(new QLabel(this), "LblCurrentProject");
    CmdCloseSaveFile = named(new QPushButton("X", this), "CmdCloseSaveFile");
    CmdCloseSaveFile->setToolTip("Close");
    CmdCloseSaveFile->setFixedWidth(28);
    grid->addWidget(LblCurrentProject, 0, 0, 1, 3);
    grid->addWidget(CmdCloseSaveFile, 0, 3, Qt::AlignRight);

    TxtFileSave = named(new QLineEdit(this), "TxtFileSave");
    // The name box takes at most 10 characters; the extension is shown separately in LblExtension.
    TxtFileSave->setMaxLength(10);
    LblExtension = named(new QLabel(" .TXT", this), "LblExtension");
    OptSaveTxt = named(new QRadioButton("&Text", this), "OptSaveTxt");
    OptSaveCsv = named(new QRadioButton("C&SV", this), "OptSaveCsv");
    // The Text option is checked before the toggled signals are connected, so building the frame
    // does not call setFormat.
    OptSaveTxt->setChecked(true);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("File name", this));
    nameRow->addWidget(TxtFileSave);
    nameRow->addWidget(LblExtension);
    nameRow->addSpacing(12);
    nameRow->addWidget(OptSaveTxt);
    nameRow->addWidget(OptSaveCsv);
    nameRow->addStretch();
    grid->addLayout(nameRow, 1, 0, 1, 4);

    TxtDestination = named(new QLineEdit(this), "TxtDestination");
    TxtDestination->setReadOnly(true);
    grid->addWidget(TxtDestination, 2, 0, 1, 4);
    DirSave = named(new QLineEdit(this), "DirSave");
    CmdBrowseSave = named(new QPushButton("...", this), "CmdBrowseSave");
    CmdBrowseSave->setToolTip("Choose the directory");
    grid->addWidget(DirSave, 3, 0, 1, 3);
    grid->addWidget(CmdBrowseSave, 3, 3);
    FileListSave = named(new QListWidget(this), "FileListSave");
    FileListSave->setMaximumHeight(90);
    grid->addWidget(FileListSave, 4, 0, 1, 4);
    CmdSaveFile = named(new QPushButton("&Save", this), "CmdSaveFile");
    CmdViewFile = named(new QPushButton("&View", this), "CmdViewFile");
    grid->addWidget(CmdSaveFile, 5, 0);
    grid->addWidget(CmdViewFile, 5, 1);
    LblSaveFormat = named(new QLabel(formatLabel, this), "LblSaveFormat");
    grid->addWidget(LblSaveFormat, 6, 0, 1, 4);

    // textEdited fires only for user edits and not for setText, so writing the kept text back does
    // not call the panel again.
    connect(TxtFileSave, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::string kept = m_panel.TxtFileSave_Change(text.toStdString());
        // The box is rewritten only when the panel replaced or trimmed the text; focus then
        // returns to the box after the rename box.
        if (kept != text.toStdString()) {
            TxtFileSave->setText(QString::fromStdString(kept));
            TxtFileSave->setFocus();
        }
    });
    if (enterMovesToSave) connect(TxtFileSave, &QLineEdit::returnPressed, this, [this] { CmdSaveFile->setFocus(); });
    // A typed directory takes effect only on Enter, not on every keystroke.
    connect(DirSave, &QLineEdit::returnPressed, this, [this] { DirSave_Change(); });
    connect(CmdBrowseSave, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, "Directory:", DirSave->text());
        // An empty result means the directory dialog was cancelled, and the old directory stays.
        if (d.isEmpty()) return;
        DirSave->setText(d);
        DirSave_Change();
    });
    connect(FileListSave, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_panel.FileListSave_Click(item->text().toStdString());
        showPanelState();
    });
    // Clicking one option toggles both buttons, so this runs twice; each run reads OptSaveCsv and
    // sets the same format.
    auto format = [this] {
        m_panel.setFormat(OptSaveCsv->isChecked() ? SaveFormat::Csv : SaveFormat::Text);
        refreshFileList();
        showPanelState();
    };
    connect(OptSaveTxt, &QRadioButton::toggled, this, format);
    connect(OptSaveCsv, &QRadioButton::toggled, this, format);
    connect(CmdSaveFile, &QPushButton::clicked, this, [this] {
        // The box text is checked again before saving, so a name that never went through
        // textEdited still passes the name rules and may bring up the rename box.
        m_panel.TxtFileSave_Change(TxtFileSave->text().toStdString());
        // The list is reloaded only after a successful write, so a new file shows up in it.
        if (m_panel.CmdSaveFile_Click(m_table())) refreshFileList();
        showPanelState();
    });
    connect(CmdViewFile, &QPushButton::clicked, this, [this] { m_panel.CmdViewFile_Click(); });
    connect(CmdCloseSaveFile, &QPushButton::clicked, this, [this] { hide(); });
}

void FraSaveToTxt::CmdFile_Click(const std::string& projectDir, const std::string& projectName)
{
    m_panel.CmdFile_Click(projectDir, projectName);
    LblCurrentProject->setText(QString::fromStdString(m_panel.currentProjectLabel()));
    TxtFileSave->setText(QString::fromStdString(m_panel.name()));
    DirSave->setText(QString::fromStdString(m_panel.directory()));
    refreshFileList();
    showPanelState();
    show();
    TxtFileSave->setFocus();
}

void FraSaveToTxt::DirSave_Change()
{
    m_panel.DirSave_Change(DirSave->text().toStdString());
    refreshFileList();
    showPanelState();
}

void FraSaveToTxt::refreshFileList()
{
    FileListSave->clear();
    // The panel's directory always ends in "/", so QDir gets a full directory path.
    const QDir dir(QString::fromStdString(m_panel.directory()));
    const QStringList files =
        dir.entryList({QString::fromStdString(m_panel.fileFilter())}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    FileListSave->addItems(files);
}

void FraSaveToTxt::showPanelState()
{
    TxtDestination->setText(QString::fromStdString(m_panel.destination()));
    LblExtension->setText(QString::fromStdString(m_panel.extensionLabel()));
    // The name box is rewritten only when it differs, which avoids needless setText calls while
    // the user types.
    if (TxtFileSave->text().toStdString() != m_panel.name())
        TxtFileSave->setText(QString::fromStdString(m_panel.name()));
    CmdViewFile->setEnabled(m_panel.viewEnabled());
}

} // namespace vkr::reports
