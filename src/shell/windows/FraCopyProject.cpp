#include "shell/windows/FraCopyProject.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "shell/ProjectManagement.h"
#include "ui/Dialogs.h"
#include "ui/qt/Widgets.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>

namespace vkr::shell {

using ui::qt::named;
namespace fs = std::filesystem;

FraCopyProject::FraCopyProject(store::Session& session, QWidget* parent)
    : QGroupBox("<< Copy Project >>", parent), m_session(session)
{
    setObjectName("FraCopyProject");
    auto* g = new QGridLayout(this);
    LblCopyProject = named(new QLabel("Current Project : ", this), "LblCopyProject");
    g->addWidget(LblCopyProject, 0, 0, 1, 3);
    g->addWidget(new QLabel("Copy to name :", this), 1, 0);
    TxtCopyToProject = named(new QLineEdit(this), "TxtCopyToProject");
    TxtCopyToProject->setMaxLength(10);
    g->addWidget(TxtCopyToProject, 1, 1, 1, 2);
    g->addWidget(new QLabel("To Directory :", this), 2, 0);
    DirCopy = named(new QLineEdit(this), "DirCopy");
    DirCopy->setToolTip("Double clicks the mouse to specify a directory");
    CmdBrowseCopy = named(new QPushButton("...", this), "CmdBrowseCopy");
    g->addWidget(DirCopy, 2, 1);
    g->addWidget(CmdBrowseCopy, 2, 2);
    g->addWidget(new QLabel("To File :", this), 3, 0);
    FileListCopy = named(new QListWidget(this), "FileListCopy");
    FileListCopy->setMaximumHeight(90);
    g->addWidget(FileListCopy, 3, 1, 1, 2);
    TxtDestination = named(new QLineEdit(this), "TxtDestination");
    TxtDestination->setReadOnly(true);
    g->addWidget(TxtDestination, 4, 0, 1, 3);
    CmdOKcopy = named(new QPushButton("&O.K.", this), "CmdOKcopy");
    CmdCloseCopy = named(new QPushButton("&Close", this), "CmdCloseCopy");
    g->addWidget(CmdOKcopy, 5, 1);
    g->addWidget(CmdCloseCopy, 5, 2);

    connect(TxtCopyToProject, &QLineEdit::textChanged, this, [this] { checkName(); });
    connect(TxtCopyToProject, &QLineEdit::returnPressed, this, [this] { CmdOKcopy->setFocus(); });
    connect(DirCopy, &QLineEdit::returnPressed, this, [this] { DirCopy_Change(DirCopy->text().toStdString()); });
    connect(CmdBrowseCopy, &QPushButton::clicked, this, [this] {
        QString d = QFileDialog::getExistingDirectory(this, "To Directory :", DirCopy->text());
        if (!d.isEmpty()) DirCopy_Change(d.toStdString());
    });
    connect(FileListCopy, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString name = item->text();
        TxtCopyToProject->setText(name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.')));
    });
    connect(CmdOKcopy, &QPushButton::clicked, this, [this] { CmdOKcopy_Click(); });
    connect(CmdCloseCopy, &QPushButton::clicked, this, [this] { hide(); });
}

void FraCopyProject::setCurrentProject(const std::string& name)
{
    m_current = name;
    LblCopyProject->setText(QString::fromStdString("Current Project : " + name));
    m_checking = true;
    TxtCopyToProject->setText(QString::fromStdString(name));
    m_checking = false;
}

void FraCopyProject::open(const std::string& dir)
{
    show();
    DirCopy_Change(dir);
    TxtCopyToProject->setFocus();
}

std::string FraCopyProject::destination() const
{
    std::string d = DirCopy->text().toStdString();
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}

void FraCopyProject::DirCopy_Change(const std::string& dir)
{
    DirCopy->setText(QString::fromStdString(dir));
    TxtDestination->setText(QString::fromStdString("Destination : " + destination()));
    FileListCopy->clear();
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(destination().empty() ? "." : destination(), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(ec) && common::wildcardMatch("*.dirc", it->path().filename().string()))
            names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& n : names) FileListCopy->addItem(QString::fromStdString(n));
}

void FraCopyProject::checkName()
{
    if (m_checking) return;
    if (!isValidProjectName(TxtCopyToProject->text().toStdString())) {
        m_checking = true;
        m_session.dialogs.message(forbiddenNameMessage(), "Please Rename ...", ui::Icon::None);
        TxtCopyToProject->setText(QString::fromStdString(m_current));
        m_checking = false;
    }
}

void FraCopyProject::CmdOKcopy_Click()
{
    auto& s = m_session.state;
    const std::string dest = destination();
    const std::string name = TxtCopyToProject->text().trimmed().toStdString();
    if (name.empty() || !s.hasProject()) return;
    if (isCopyOntoItself(s, dest, name)) {
        m_session.dialogs.message("    Cannot be copied onto itself ....\nDuplicated Distination Drive and Filename.",
                                  "Copy Message ...", ui::Icon::None);
        return;
    }
    if (projectExists(dest, name) &&
        m_session.dialogs.message("Old project exists,  Overwrite it ?", "Message", ui::Icon::Question,
                                  ui::Buttons::OkCancel) != ui::Answer::Ok)
        return;
    try {
        copyProjectData(s, dest, name);
    } catch (const Error& e) {
        m_session.dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return;
    }
    m_session.dialogs.message("      Process finished ...", "Copy Project Data ...", ui::Icon::None);
    DirCopy_Change(DirCopy->text().toStdString());
    emit copied();
}

} // namespace vkr::shell
