#include "shell/windows/FraAbout.h"

#include "common/Version.h"
#include "design/CaseSketch.h"
#include "shell/Emblem.h"
#include "ui/qt/QtCanvas.h"
#include "ui/qt/Widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vkr::shell {

using ui::qt::named;

namespace {

const char* const ProductText =
    "  Welcome to VELKARIS-Q5 for Windows (VKR-Q5)\n"
    "  Release 1.0, April 2005\n\n"
    "  Linear static analysis of plane grid structural systems by the finite element method,\n"
    "  and design of rectangular reinforced-concrete beam sections by the working stress method.\n\n"
    "  No responsibility is taken for any consequence of the use or misuse of this program.\n"
    "  The program and its manual may be revised without notice.\n\n"
    "  Contact: the VKR-Q5 development team.";

const char* const DesignText =
    "  Welcome to RC Beam Design Module of VKR-Q5\n\n"
    "  The module designs rectangular reinforced-concrete beam sections by the working stress\n"
    "  method following the standard of the Engineering Institute of Thailand (EIT), for general\n"
    "  beams and, linked automatically, for the members of an analysed grid.\n"
    "  The user chooses the design parameters (Fc', Fs, concrete covering, bar size); results and\n"
    "  section drawings go to screen and printer. The units of the analysis are converted to the\n"
    "  design units automatically.\n\n"
    "  The fixed units and conditions of the design:\n"
    "           Beam width (B), depth (D), covering (d')  ==>  in cm\n"
    "           Fc', Fs, Fv                                     ==>  in ksc\n"
    "           Moment and Torsion  ==>  in kg-m,   Shear force  ==>  in kg\n"
    "           Side edge covering = 4 cm,  Clearance between bars = 4.5 cm min.";

} // namespace

FraAbout::FraAbout(QWidget* parent) : QGroupBox(parent)
{
    setObjectName("FraAbout");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // The product's emblem, or for the design module a section with its tension bars as its
    // windows sketch it (showText chooses).
    PicAbout = new ui::qt::PictureBox("PicAbout", this);
    PicAbout->setFixedSize(static_cast<int>(EmblemWidth / 15 * 0.6), static_cast<int>(EmblemHeight / 15 * 0.6));
    top->addWidget(PicAbout);
    top->addStretch();
    CmdCloseAbout = named(new QPushButton("X", this), "CmdCloseAbout");
    CmdCloseAbout->setToolTip("Close");
    CmdCloseAbout->setFixedWidth(28);
    top->addWidget(CmdCloseAbout);
    layout->addLayout(top);
    LblAbout = named(new QLabel(this), "LblAbout");
    layout->addWidget(LblAbout);
    // Which build this is, for a report of a fault; below the described text.
    LblVersion =
        named(new QLabel(QString::fromStdString("Program version " + common::versionText()), this), "LblVersion");
    LblVersion->setStyleSheet("color: #505050");
    layout->addWidget(LblVersion);
    connect(CmdCloseAbout, &QPushButton::clicked, this, [this] {
        PicAbout->hide();
        hide();
    });
}

void FraAbout::showText(bool design)
{
    setTitle(design ? "<< About RC Beam Design >>" : "<< About VKR-Q5 >>");
    LblAbout->setText(design ? DesignText : ProductText);
    if (design) {
        PicAbout->setDrawingSize(design::CaseSketchWidth, design::CaseSketchHeight, true);
        PicAbout->paint([](ui::qt::QtCanvas& canvas) { design::drawCaseSketch(canvas, false); });
    } else {
        PicAbout->setDrawingSize(EmblemWidth, EmblemHeight, true);
        PicAbout->paint([](ui::qt::QtCanvas& canvas) { drawEmblem(canvas); });
    }
    PicAbout->show();
    show();
}

} // namespace vkr::shell
