#include "shell/windows/FrmGenerate.h"

#include "ui/qt/Widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vkr::shell {

using ui::qt::named;
namespace cap = form_caption;

namespace {

const char* const MaterialHint = "A section:  E=.., A=.., I=.., G=.., J=..\n"
                                 "A solid rectangle:  E=.., G=.., B=.., D=..  (A, I and J derived)";

QLineEdit* field(QWidget* parent, const char* name, const std::string& text, const char* tip)
{
    auto* e = named(new QLineEdit(QString::fromStdString(text), parent), name);
    e->setToolTip(tip);
    // Long entries show their beginning.
    e->setCursorPosition(0);
    return e;
}

QString label(const char* caption) { return QString(caption) + " :"; }

} // namespace

FrmGenerate::FrmGenerate(store::Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName("FrmGenerate");
    setWindowTitle("Generate grillage");
    const GrillageForm f = defaultGrillageForm(session.state);

    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* project = named(new QGroupBox("Project", this), "FraProject");
    auto* pf = new QFormLayout(project);
    TxtDirectory = field(project, "TxtDirectory", f.directory, "The directory the new project is written to");
    TxtName = field(project, "TxtName", f.name, "Max. 15 char. Don't include comma, dot or any space.");
    TxtName->setMaxLength(15);
    TxtTitle = field(project, "TxtTitle", f.title, "Max. 40 char.");
    TxtTitle->setMaxLength(40);
    TxtEngineer = field(project, "TxtEngineer", f.engineer, "Max. 20 char.");
    TxtEngineer->setMaxLength(20);
    CboForceUnit = named(new QComboBox(project), "CboForceUnit");
    CboForceUnit->setEditable(true);
    CboForceUnit->addItems({"kg", "ton", "N", "kN", "lb", "kip"});
    CboForceUnit->setCurrentText(QString::fromStdString(f.forceUnit));
    CboLengthUnit = named(new QComboBox(project), "CboLengthUnit");
    CboLengthUnit->setEditable(true);
    CboLengthUnit->addItems({"m", "cm", "mm", "ft", "in"});
    CboLengthUnit->setCurrentText(QString::fromStdString(f.lengthUnit));
    pf->addRow(label(cap::Directory), TxtDirectory);
    pf->addRow(label(cap::Name), TxtName);
    pf->addRow("Title :", TxtTitle);
    pf->addRow("Engineer :", TxtEngineer);
    auto* units = new QHBoxLayout;
    units->addWidget(CboForceUnit);
    units->addWidget(new QLabel("Length :", project));
    units->addWidget(CboLengthUnit);
    pf->addRow("Force :", units);
    left->addWidget(project);

    auto* geometry = named(new QGroupBox("Geometry", this), "FraGeometry");
    auto* gf = new QFormLayout(geometry);
    TxtSpans = field(geometry, "TxtSpans", f.spans, "The spans along the girders, such as 18, 24");
    TxtSpacings = field(geometry, "TxtSpacings", f.spacings,
                        "The distances between neighbouring girders, measured across; empty for one girder");
    TxtSkew = field(geometry, "TxtSkew", f.skew, "The support lines turned from the cross direction, in degrees");
    TxtTransverse = field(geometry, "TxtTransverse", f.transversePerSpan,
                          "Transverse members inside each span; one stands on every support line as well");
    gf->addRow(label(cap::Spans), TxtSpans);
    gf->addRow(label(cap::Spacings), TxtSpacings);
    gf->addRow("Skew angle (degrees) :", TxtSkew);
    gf->addRow(label(cap::Transverse), TxtTransverse);
    left->addWidget(geometry);

    auto* supports = named(new QGroupBox("Supports on the support lines", this), "FraSupports");
    auto* sl = new QHBoxLayout;
    ChkSupportZ = named(new QCheckBox("Z displacement", supports), "ChkSupportZ");
    ChkSupportRx = named(new QCheckBox("Rotation X", supports), "ChkSupportRx");
    ChkSupportRy = named(new QCheckBox("Rotation Y", supports), "ChkSupportRy");
    ChkSupportZ->setChecked(f.supportZ);
    ChkSupportRx->setChecked(f.supportRx);
    ChkSupportRy->setChecked(f.supportRy);
    auto* sv = new QVBoxLayout(supports);
    sv->addLayout(sl);
    TxtSupportLines = named(new QLineEdit(QString::fromStdString(f.supportLines), supports), "TxtSupportLines");
    TxtSupportLines->setPlaceholderText("or one set per line: z,rx;z;z,rx");
    TxtSupportLines->setToolTip("The locked dofs of each support line in order, apart by \";\"; when given, the boxes "
                                "above are not used");
    sv->addWidget(TxtSupportLines);
    for (auto* c : {ChkSupportZ, ChkSupportRx, ChkSupportRy}) sl->addWidget(c);
    left->addWidget(supports);
    left->addStretch(1);

    auto* sets = named(new QGroupBox("Material sets", this), "FraMaterials");
    auto* mf = new QVBoxLayout(sets);
    auto* hint = new QLabel(MaterialHint, sets);
    mf->addWidget(hint);
    auto* mform = new QFormLayout;
    TxtGirderSet = field(sets, "TxtGirderSet", f.girderSet, "Material set 1: every girder");
    TxtEdgeGirderSet =
        field(sets, "TxtEdgeGirderSet", f.edgeGirderSet, "Optional: the two outer girders get a set of their own");
    TxtTransverseSet = field(sets, "TxtTransverseSet", f.transverseSet, "The transverse members' set");
    mform->addRow(label(cap::GirderSet), TxtGirderSet);
    mform->addRow("Edge girders (optional) :", TxtEdgeGirderSet);
    mform->addRow(label(cap::TransverseSet), TxtTransverseSet);
    mf->addLayout(mform);
    right->addWidget(sets);

    auto* loads = named(new QGroupBox("Loads (optional)", this), "FraLoads");
    auto* lf = new QFormLayout(loads);
    TxtSelfWeight = field(loads, "TxtSelfWeight", f.selfWeight,
                          "Vz, force per unit volume on every element: load case 1 (negative acts downwards)");
    TxtLineLoad = field(loads, "TxtLineLoad", f.lineLoad, "Wz, force per unit length along the chosen girders");
    TxtLineGirders =
        field(loads, "TxtLineGirders", f.lineGirders, "The girders it stands on, such as 2, 3 (1 at y = 0)");
    TxtPointLoad = field(loads, "TxtPointLoad", f.pointLoad, "Fz at one node");
    TxtPointSpan = field(loads, "TxtPointSpan", f.pointSpan, "The span, from 1");
    TxtPointPosition = field(loads, "TxtPointPosition", f.pointPosition,
                             "A fraction of the span from its start, on a transverse line");
    TxtPointGirder = field(loads, "TxtPointGirder", f.pointGirder, "The girder, from 1");
    lf->addRow("Self-weight Vz :", TxtSelfWeight);
    lf->addRow("Line load Wz :", TxtLineLoad);
    lf->addRow("   on girders :", TxtLineGirders);
    lf->addRow("Point load Fz :", TxtPointLoad);
    auto* at = new QHBoxLayout;
    for (auto [caption, edit] : {std::pair{"span", TxtPointSpan}, std::pair{"position", TxtPointPosition},
                                 std::pair{"girder", TxtPointGirder}}) {
        at->addWidget(new QLabel(caption, loads));
        edit->setMaximumWidth(60);
        at->addWidget(edit);
    }
    at->addStretch(1);
    lf->addRow("   at :", at);
    auto* note = new QLabel("Self-weight goes to load case 1, the line and point loads to the next one.", loads);
    note->setWordWrap(true);
    lf->addRow(note);
    right->addWidget(loads);
    right->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CmdGenerate = named(new QPushButton("&Generate", this), "CmdGenerate");
    CmdClose = named(new QPushButton("&Close", this), "CmdClose");
    CmdGenerate->setDefault(true);
    buttons->addWidget(CmdGenerate);
    buttons->addWidget(CmdClose);
    outer->addLayout(buttons);

    connect(CmdGenerate, &QPushButton::clicked, this, [this] { CmdGenerate_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });
    resize(1000, 480);
}

GrillageForm FrmGenerate::form() const
{
    auto text = [](const QLineEdit* e) { return e->text().toStdString(); };
    GrillageForm f;
    f.directory = text(TxtDirectory);
    f.name = text(TxtName);
    f.title = text(TxtTitle);
    f.engineer = text(TxtEngineer);
    f.forceUnit = CboForceUnit->currentText().toStdString();
    f.lengthUnit = CboLengthUnit->currentText().toStdString();
    f.spans = text(TxtSpans);
    f.spacings = text(TxtSpacings);
    f.skew = text(TxtSkew);
    f.transversePerSpan = text(TxtTransverse);
    f.girderSet = text(TxtGirderSet);
    f.edgeGirderSet = text(TxtEdgeGirderSet);
    f.transverseSet = text(TxtTransverseSet);
    f.supportZ = ChkSupportZ->isChecked();
    f.supportRx = ChkSupportRx->isChecked();
    f.supportRy = ChkSupportRy->isChecked();
    f.supportLines = text(TxtSupportLines);
    f.selfWeight = text(TxtSelfWeight);
    f.lineLoad = text(TxtLineLoad);
    f.lineGirders = text(TxtLineGirders);
    f.pointLoad = text(TxtPointLoad);
    f.pointSpan = text(TxtPointSpan);
    f.pointPosition = text(TxtPointPosition);
    f.pointGirder = text(TxtPointGirder);
    return f;
}

void FrmGenerate::CmdGenerate_Click()
{
    ModelExchange exchange(m_session.state, m_session.dialogs);
    // The main window opens the remembered new project when it is shown again.
    if (exchange.generate(form())) m_leave.leave();
}

void FrmGenerate::CmdClose_Click() { m_leave.leave(); }

void FrmGenerate::closeEvent(QCloseEvent* event)
{
    // The close box acts like the Close button.
    m_leave.close(event);
}

} // namespace vkr::shell
