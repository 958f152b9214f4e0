#include "shell/windows/FrmLogo.h"

#include "shell/Emblem.h"
#include "ui/qt/QtCanvas.h"
#include "ui/qt/Widgets.h"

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
    auto* picture = new ui::qt::PictureBox("PicLogo", this);
    picture->setFixedSize(static_cast<int>(EmblemWidth / 15), static_cast<int>(EmblemHeight / 15));
    picture->setDrawingSize(EmblemWidth, EmblemHeight);
    picture->paint([](ui::qt::QtCanvas& canvas) { drawEmblem(canvas); });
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
