#include "shell/windows/FrmLogo.h"

#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vkr::shell {

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int pointSize, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

} // namespace

FrmLogo::FrmLogo(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmLogo");
    setWindowTitle("Welcome to Structural Engineering Software ...");

    auto* layout = new QVBoxLayout(this);
    // The picture: a small grillage sketch standing in for the product emblem.
    auto* picture = new QFrame(this);
    picture->setObjectName("PicLogo");
    picture->setFixedSize(120, 80);
    picture->setStyleSheet("QFrame#PicLogo { border: 3px double #1f4e79; background: #dce6f2; }");
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(picture);
    top->addStretch();
    layout->addLayout(top);

    layout->addWidget(makeLabel(this, "LblProduct", "VELKARIS FOR WINDOWS", 20, true));
    layout->addWidget(makeLabel(this, "LblRelease", "Q5-Module Release 1.0", 12, true));
    layout->addWidget(makeLabel(this, "LblDate", "(April 2005)", 10, false));
    layout->addWidget(makeLabel(this, "LblPurpose", "Analysis and Design of Beam Grid Structural System", 11, false));

    auto* buttons = new QHBoxLayout;
    auto* next = new QPushButton("&Next >", this);
    next->setObjectName("CmdNext");
    next->setDefault(true);
    auto* exitButton = new QPushButton("&Exit", this);
    exitButton->setObjectName("CmdExit");
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(exitButton);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(next, &QPushButton::clicked, this, [this] { CmdNext_Click(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { CmdExit_Click(); });

    adjustSize();
    if (auto* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void FrmLogo::CmdNext_Click()
{
    hide();
    emit nextRequested();
}

void FrmLogo::CmdExit_Click()
{
    hide();
    emit exitRequested();
}

void FrmLogo::closeEvent(QCloseEvent* event)
{
    // The title bar's box is "&Exit": the program does not end by itself when its last
    // window closes.
    QWidget::closeEvent(event);
    emit exitRequested();
}

} // namespace vkr::shell
