// Shows each window on a solved project with its real widgets (offscreen works) and
// writes OUTDIR/<object name>.png; the displacement table's printout goes to
// OUTDIR/printed-displacements.pdf. scripts/screenshots.sh drives it; windows of later
// issues add themselves to `shots` below.
#include "common/Error.h"
#include "design/windows/DesignPanel.h"
#include "design/windows/FrmDesignForm.h"
#include "design/windows/FrmDesignQ5AllSec.h"
#include "graphics/windows/FrmResPlot.h"
#include "input/EditorData.h"
#include "input/windows/FrmAreaLoads.h"
#include "input/windows/FrmCombinations.h"
#include "input/windows/FrmEntryEditor.h"
#include "input/windows/FrmMainData.h"
#include "input/windows/FrmMovingLoads.h"
#include "input/windows/FrmSprings.h"
#include "reports/windows/FrmResult.h"
#include "shell/windows/FrmActivity.h"
#include "shell/windows/FrmCalcReport.h"
#include "shell/windows/FrmGenerate.h"
#include "shell/windows/FrmLogo.h"
#include "shell/windows/FrmNewProj.h"
#include "store/AppState.h"
#include "store/DirectoryMemory.h"
#include "store/Extensions.h"
#include "store/LoadCases.h"
#include "store/ProjectFiles.h"
#include "store/Session.h"
#include "ui/Windows.h"
#include "ui/qt/QtEventPump.h"
#include "ui/qt/QtPrintDevice.h"
#include "ui/qt/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <iostream>
#include <memory>
#include <vector>

using namespace vkr;

namespace {

// Nobody is there to answer: every box is written to stderr and answered OK.
struct LoggedDialogs final : ui::Dialogs {
    ui::Answer message(const std::string& text, const std::string& title, ui::Icon, ui::Buttons) override
    {
        std::cerr << "[" << title << "] " << text << "\n";
        return ui::Answer::Ok;
    }
    std::string input(const std::string&, const std::string&, const std::string& d) override { return d; }
};
struct NoEditor final : ui::TextEditor {
    bool open(const std::string&) override { return false; }
};

bool save(QWidget* w, const QString& dir)
{
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(w->objectName() + ".png");
    const bool ok = w->grab().save(path, "PNG");
    std::cout << (ok ? "wrote " : "cannot write ") << path.toStdString() << "\n";
    return ok;
}

// The window as it stands, under a name of its own (a panel or a state of the window).
bool saveAs(QWidget* w, const QString& dir, const QString& name)
{
    const QString before = w->objectName();
    w->setObjectName(name);
    const bool ok = save(w, dir);
    w->setObjectName(before);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: vkr_screenshots PATH/NAME.dirc OUTDIR\n";
        return 2;
    }
    QApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    store::AppState state;
    try {
        store::openProject(state, argv[1]);
    } catch (const Error& e) {
        std::cerr << "vkr_screenshots: " << e.what() << "\n";
        return 1;
    }
    LoggedDialogs dialogs;
    ui::qt::QtEventPump pump;
    NoEditor editor;
    ui::qt::QtPrintDevice printer(QDir(out).filePath("printed-displacements.pdf").toStdString());
    store::Session session{state, dialogs, pump, editor, printer};

    // Named combinations and an envelope of the example's two cases, for the windows that
    // offer them.
    {
        store::ProjectExtensions x;
        x.combinations = {{"ULS1", {{1, 1.4}, {2, 1.7}}}, {"ULS2", {{1, 1.4}}}, {"SLS", {{1, 1.0}, {2, 1.0}}}};
        x.envelopes = {{"ULS", {std::string("ULS1"), std::string("ULS2")}}};
        store::writeExtensions(state, x);
    }

    bool ok = true;
    auto window = [&](reports::ResultKind kind, const std::function<void(reports::FrmResult&)>& prepare) {
        reports::FrmResult w(session, kind);
        w.resize(w.sizeHint().width(), kind == reports::ResultKind::Volumes ? 420 : 640);
        w.show();
        ok = w.Form_Load() && ok;
        prepare(w);
        ok = save(&w, out) && ok;
    };
    window(reports::ResultKind::Displacements, [&](reports::FrmResult& w) {
        w.CboLC->setCurrentText("1");
        ok = save(w.summary, out) && ok;
        w.findChild<QPushButton*>("CdmPrtDisp")->click();
        w.CmdFile->click();
        ok = saveAs(&w, out, "FraSaveToTxt") && ok;
        if (auto* b = w.findChild<QPushButton*>("CmdCloseSaveFile")) b->click();
    });
    window(reports::ResultKind::Stresses, [](reports::FrmResult& w) { w.CboList->setEditText("1/4"); });
    window(reports::ResultKind::Reactions, [](reports::FrmResult&) {});
    {
        reports::FrmResult w(session, reports::ResultKind::Stresses);
        w.resize(w.sizeHint().width(), 640);
        w.show();
        ok = w.Form_Load() && ok;
        w.CboLC->setCurrentText("ULS");
        w.CboList->setEditText("1/4");
        ok = saveAs(&w, out, "FrmResStress-envelope") && ok;
    }
    {
        input::FrmCombinations w(session);
        w.show();
        ok = w.Form_Load() && ok;
        ok = save(&w, out) && ok;
    }
    window(reports::ResultKind::Volumes, [](reports::FrmResult& w) { w.TxtUnitWT->setText("24"); });

    // The welcome window, the main window on the example, a new project being named, and
    // the example's project data with its node listing open.
    {
        shell::FrmLogo logo;
        logo.show();
        ok = save(&logo, out) && ok;
    }
    {
        state.Project.ProgramDir = store::defaultProgramDir();
        const std::string master = argv[1];
        const auto slash = master.find_last_of('/');
        store::writeDirectoryMemory(state.Project.ProgramDir, {master.substr(0, slash + 1), state.Project.ProjectName});
        shell::FrmActivity main(session);
        main.resize(1000, 680);
        main.show();
        main.ChkNode->setChecked(true);
        ok = save(&main, out) && ok;
        // The main window's panels, one at a time.
        const std::pair<QAction*, const char*> panels[] = {{main.mnuQ5, "FraAbout"},
                                                           {main.MnuAboutDesign, "FraAbout-design"},
                                                           {main.MnuLoadFactor, "FraLoadFactor"},
                                                           {main.mnuAddSection, "FraAddSection"},
                                                           {main.mnuCopyProject, "FraCopyProject"}};
        const char* closers[] = {"CmdCloseAbout", "CmdCloseAbout", "CmdCloseLoadFactor", "CmdCloseSection",
                                 "CmdCloseCopy"};
        int p = 0;
        for (const auto& [action, name] : panels) {
            action->trigger();
            ok = saveAs(&main, out, name) && ok;
            if (auto* b = main.findChild<QPushButton*>(closers[p++])) b->click();
        }
        // A solution's log in the status panel.
        main.MnuComplete->trigger();
        ok = saveAs(&main, out, "FraStatus") && ok;
        if (auto* b = main.findChild<QPushButton*>("CmdStatus")) b->click();
        {
            shell::FrmNewProj form(session, false, main);
            form.show();
            form.TxtFilename->setText("GRID");
            form.TxtTitle->setText("Two by three bays");
            form.TxtEngineer->setText("A. Engineer");
            form.CboForceUnit->setEditText("kN");
            ok = save(&form, out) && ok;
            form.hide();
        }
        main.Form_Activate();
        input::FrmMainData data(session);
        data.resize(900, 560);
        data.show();
        ok = save(&data, out) && ok;
        data.mnuViewNodeData->trigger();
        ok = saveAs(&data, out, "FrmMainData-listing") && ok;
        data.hide();
    }
    {
        shell::FrmCalcReport w(session);
        w.show();
        ok = save(&w, out) && ok;
    }
    {
        shell::FrmGenerate w(session);
        w.TxtSelfWeight->setText("-25");
        w.TxtLineLoad->setText("-9");
        w.TxtLineGirders->setText("2, 3");
        w.show();
        ok = save(&w, out) && ok;
    }
    // The graphics window: the combination's moment diagram, then zoomed into two bays;
    // the zoomed page printed to OUTDIR/printed-plot.pdf.
    {
        ui::qt::QtPrintDevice plotPrinter(QDir(out).filePath("printed-plot.pdf").toStdString());
        store::Session plotSession{state, dialogs, pump, editor, plotPrinter};
        graphics::FrmResPlot w(plotSession);
        w.resize(900, 680);
        w.show();
        ok = w.Form_Load() && ok;
        w.optionButtons.at(graphics::Picture::Moment)->click();
        w.showBoxes.at(graphics::ShowBox::Max)->setChecked(true);
        ok = save(&w, out) && ok;
        // The two top-left bays, with a margin round them.
        w.Pic1->pressed({500, 1500});
        w.Pic1->moved({4600, 4900});
        w.Pic1->released({4600, 4900});
        w.setObjectName("FrmResPlot-zoomed");
        ok = save(&w, out) && ok;
        w.CmdPrintForm->click();
        w.CmdClear->click();
        w.optionButtons.at(graphics::Picture::Moment)->click();
        w.CboLC->setCurrentText("ULS");
        ok = saveAs(&w, out, "FrmResPlot-envelope") && ok;
    }
    // The model editors, each with its list shown and an entry in progress.
    auto modelEditor = [&](ui::WindowId id, QWidget* (*make)(store::Session&), const char* view,
                           const std::vector<std::pair<const char*, const char*>>& typed) {
        input::prepareEditor(state, id);
        std::unique_ptr<QWidget> w(make(session));
        w->show();
        if (auto* b = w->findChild<QPushButton*>(view)) b->click();
        for (const auto& [box, text] : typed)
            if (auto* e = w->findChild<QLineEdit*>(box)) e->setText(text);
        ok = save(w.get(), out) && ok;
    };
    modelEditor(ui::WindowId::Coordinates, input::makeFrmCoor, "CmdViewCoor", {{"TxtNodeNo", "5"}, {"TxtXcoor", "12"}});
    modelEditor(ui::WindowId::Elements, input::makeFrmElemConnec, "CmdViewElem", {{"TxtElemNo", "3"}});
    modelEditor(ui::WindowId::HingeCodes, input::makeFrmHingeCode, "CmdViewHingeCode", {{"TxtElemNo", "2"}});
    modelEditor(ui::WindowId::Boundary, input::makeFrmBoun3dof, "CmdViewBoun3dof", {{"TxtNodeNo", "1"}});
    modelEditor(ui::WindowId::Materials, input::makeFrmMaterialGrid, "CmdViewMaterial",
                {{"TxtMatSet", "1"}, {"TxtWidth_b", "0.3"}, {"TxtDepth_d", "0.6"}});
    // The load editors over the example's load cases, each with its list shown; the
    // example has no settlements and no volume loads, so one of each is entered (and not
    // saved) for their lists.
    {
        const int before = state.Current.CurrentLoadCase;
        auto loadEditor = [&](int loadCase, ui::WindowId id, QWidget* (*make)(store::Session&), const char* view,
                              const std::vector<std::pair<std::string, std::string>>& entered) {
            store::chooseLoadCase(state, loadCase);
            input::prepareEditor(state, id);
            std::unique_ptr<QWidget> w(make(session));
            w->show();
            if (auto* editorWindow = dynamic_cast<input::FrmEntryEditor*>(w.get()); editorWindow && !entered.empty()) {
                input::EntryEditor& e = editorWindow->editor();
                for (const auto& [box, text] : entered)
                    for (std::size_t f = 0; f < e.description().fields.size(); ++f)
                        if (e.description().fields[f].box == box) e.edit(static_cast<int>(f), text);
                e.ok();
            }
            if (auto* b = w->findChild<QPushButton*>(view)) b->click();
            ok = save(w.get(), out) && ok;
        };
        loadEditor(2, ui::WindowId::NodalForces, input::makeFrmForce3dof, "CmdViewForce", {});
        loadEditor(1, ui::WindowId::NodalDisplacements, input::makeFrmDisp3dof, "CmdViewDisp",
                   {{"TxtNodeNo", "1"}, {"TxtZdisp", "-0.005"}});
        loadEditor(2, ui::WindowId::PointLoads, input::makeFrmPointLoad, "CmdViewPointLoad", {});
        loadEditor(1, ui::WindowId::UniformLoads, input::makeFrmUniformLoad, "CmdViewUniformLoad", {});
        loadEditor(1, ui::WindowId::VolumeLoads, input::makeFrmVolumeLoad, "CmdViewVolumeLoad",
                   {{"TxtElemNo", "a"}, {"TxtVz", "-24"}});
        state.DataChanged = false;
        if (before) store::chooseLoadCase(state, before);
        else state.Current.CurrentLoadCase = 0;
    }
    // The design windows, with their criteria in a directory of their own; their
    // printouts go to OUTDIR/printed-design.pdf and OUTDIR/printed-design-drawings.pdf.
    ui::qt::QtPrintDevice designPrinter(QDir(out).filePath("printed-design.pdf").toStdString());
    ui::qt::QtPrintDevice drawingPrinter(QDir(out).filePath("printed-design-drawings.pdf").toStdString());
    store::Session designSession{state, dialogs, pump, editor, designPrinter};
    store::Session drawingSession{state, dialogs, pump, editor, drawingPrinter};
    state.Project.ProgramDir = QDir(out).filePath("design-home/").toStdString();
    QDir().mkpath(QString::fromStdString(state.Project.ProgramDir));
    {
        // A doubly reinforced beam under shear and torsion, 16 mm bars both faces.
        design::FrmDesignForm w(designSession, design::DesignWindow::General);
        w.resize(1280, 760);
        w.show();
        w.Form_Load();
        QTest::keyClicks(w.TxtM, "4000");
        QTest::keyClicks(w.TxtV, "5000");
        QTest::keyClicks(w.TxtT, "500");
        w.panel->OptAst[2]->click();
        w.panel->OptAsc[1]->click();
        w.panel->ChkEnlarge->click();
        ok = save(&w, out) && ok;
        w.CmdPrint->click();
    }
    {
        // The strength method on factored forces: the same beam with a torsion to design.
        ui::qt::QtPrintDevice strengthPrinter(QDir(out).filePath("printed-design-strength.pdf").toStdString());
        store::Session strengthSession{state, dialogs, pump, editor, strengthPrinter};
        design::FrmDesignForm w(strengthSession, design::DesignWindow::General);
        w.resize(1280, 760);
        w.show();
        w.Form_Load();
        w.panel->OptMethodUSD->click();
        w.TxtB->setText("");
        QTest::keyClicks(w.TxtB, "30");
        w.TxtD->setText("");
        QTest::keyClicks(w.TxtD, "60");
        QTest::keyClicks(w.TxtM, "20000");
        QTest::keyClicks(w.TxtV, "30000");
        QTest::keyClicks(w.TxtT, "2500");
        ok = saveAs(&w, out, "FrmDesignGen-strength") && ok;
        w.CmdPrint->click();
        w.panel->OptMethodWSD->click();
    }
    {
        // Working stress on the service combination.
        design::FrmDesignForm w(session, design::DesignWindow::SingleSection);
        w.resize(1280, 760);
        w.show();
        ok = w.Form_Load() && ok;
        w.CboLC->setCurrentText("SLS");
        w.LstData->setCurrentRow(2);
        ok = save(&w, out) && ok;
    }
    {
        design::FrmDesignQ5AllSec w(drawingSession);
        w.resize(1280, 760);
        w.show();
        w.Form_Load();
        w.CboList->setEditText("1/4 13/16");
        w.CboLC->setCurrentText("SLS");
        w.LstData->setCurrentRow(1);
        ok = save(&w, out) && ok;
        w.CmdPrintDesignQ5->click();
        w.CboLC->setCurrentText("ULS");
        w.LstData->setCurrentRow(1);
        ok = saveAs(&w, out, "FrmDesignQ5AllSec-envelope") && ok;
        // The strength method on the factored envelope.
        w.panel->OptMethodUSD->click();
        w.LstData->setCurrentRow(1);
        ok = saveAs(&w, out, "FrmDesignQ5AllSec-strength") && ok;
        w.panel->OptMethodWSD->click();
    }
    // Last, since springs change the model the results above belong to: the springs window
    // over two interior nodes of the example.
    {
        store::ProjectExtensions x = store::readExtensions(state);
        x.springs = {{7, 5000, 0, 0}, {8, 5000, 100, 0}};
        x.endSprings = {{21, 20000.0, std::nullopt, std::nullopt, std::nullopt}};
        store::writeExtensions(state, x);
        input::FrmSprings w(session);
        w.show();
        ok = w.Form_Load() && ok;
        ok = save(&w, out) && ok;
    }
    // The member- and area-loads window over the example: a partition's line load on a beam and
    // a storage area's pressure.
    {
        store::ProjectExtensions x = store::readExtensions(state);
        x.memberLoads = {{1, 2, 0.5, 2.5, -4, -10}};
        x.areaLoads = {{1, {{2, 1}, {6, 1}, {6, 4}, {2, 4}}, -5, store::AreaRule::TwoWay},
                       {1, {{0, 0}, {3, 0}, {3, 2}}, -2.5, store::AreaRule::OneWayX}};
        store::writeExtensions(state, x);
        input::FrmAreaLoads w(session);
        w.show();
        ok = w.Form_Load() && ok;
        ok = save(&w, out) && ok;
        // The same loads over the geometry of the graphics window.
        graphics::FrmResPlot plot(session);
        plot.resize(900, 680);
        plot.show();
        ok = plot.Form_Load() && ok;
        plot.CboLC->setCurrentText("1");
        plot.showBoxes.at(graphics::ShowBox::Loads)->setChecked(true);
        ok = saveAs(&plot, out, "FrmResPlot-loads") && ok;
    }
    // The moving-loads window over the example: a two-axle vehicle along the girder at y = 4,
    // a second lane along y = 8, the row of the largest moment selected, then its influence.
    {
        store::ProjectExtensions x = store::readExtensions(state);
        x.vehicles = {{"TRUCK2", {{60, 0}, {120, 3}}, 1.8}};
        x.lanes = {{"GIRDER2", {{0, 4}, {20, 4}}, 0.25}, {"GIRDER3", {{20, 8}, {0, 8}}, 0.25}};
        store::writeExtensions(state, x);
        input::FrmMovingLoads w(session);
        w.show();
        ok = w.Form_Load() && ok;
        w.CboVehicle->setCurrentText("TRUCK2");
        w.CboLane->setCurrentText("GIRDER2");
        w.CmdRun->click();
        int best = 0;
        double largest = -1e300;
        for (int r = 0; r < w.GrdWorst->rowCount(); ++r)
            if (const double m = w.GrdWorst->item(r, 3)->text().toDouble(); m > largest) largest = m, best = r;
        w.GrdWorst->selectRow(best);
        ok = save(&w, out) && ok;
        w.ChkInfluence->setChecked(true);
        ok = saveAs(&w, out, "FrmMovingLoads-influence") && ok;
    }
    QDir(QString::fromStdString(state.Project.ProgramDir)).removeRecursively();
    return ok ? 0 : 1;
}
