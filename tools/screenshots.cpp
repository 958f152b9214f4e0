// Shows each window on a solved project with its real widgets (offscreen works) and
// writes OUTDIR/<object name>.png; the displacement table's printout goes to
// OUTDIR/printed-displacements.pdf. scripts/screenshots.sh drives it; windows of later
// issues add themselves to `shots` below.
#include "common/Error.h"
#include "design/windows/DesignPanel.h"
#include "design/windows/FrmDesignForm.h"
#include "design/windows/FrmDesignQ5AllSec.h"
#include "reports/windows/FrmResult.h"
#include "store/AppState.h"
#include "store/ProjectFiles.h"
#include "store/Session.h"
#include "ui/qt/QtEventPump.h"
#include "ui/qt/QtPrintDevice.h"
#include "ui/qt/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <iostream>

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

    bool ok = true;
    auto window = [&](reports::ResultKind kind, const std::function<void(reports::FrmResult&)>& prepare) {
        reports::FrmResult w(session, kind);
        w.resize(720, kind == reports::ResultKind::Volumes ? 420 : 640);
        w.show();
        ok = w.Form_Load() && ok;
        prepare(w);
        ok = save(&w, out) && ok;
    };
    window(reports::ResultKind::Displacements, [&](reports::FrmResult& w) {
        w.CboLC->setCurrentText("1");
        ok = save(w.summary, out) && ok;
        w.findChild<QPushButton*>("CdmPrtDisp")->click();
    });
    window(reports::ResultKind::Stresses, [](reports::FrmResult& w) { w.CboList->setEditText("1/4"); });
    window(reports::ResultKind::Reactions, [](reports::FrmResult&) {});
    window(reports::ResultKind::Volumes, [](reports::FrmResult& w) { w.TxtUnitWT->setText("24"); });

    // The design windows, with their criteria in a directory of their own; their
    // printouts go to OUTDIR/printed-design.pdf and OUTDIR/printed-design-drawings.pdf.
    ui::qt::QtPrintDevice designPrinter(QDir(out).filePath("printed-design.pdf").toStdString());
    ui::qt::QtPrintDevice drawingPrinter(QDir(out).filePath("printed-design-drawings.pdf").toStdString());
    store::Session designSession{state, dialogs, pump, editor, designPrinter};
    store::Session drawingSession{state, dialogs, pump, editor, drawingPrinter};
    state.ProgramDir = QDir(out).filePath("design-home/").toStdString();
    QDir().mkpath(QString::fromStdString(state.ProgramDir));
    {
        // A doubly reinforced beam under shear and torsion, 16 mm bars both faces.
        design::FrmDesignForm w(designSession, design::DesignWindow::General);
        w.resize(1180, 760);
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
        design::FrmDesignForm w(session, design::DesignWindow::SingleSection);
        w.resize(1180, 900);
        w.show();
        ok = w.Form_Load() && ok;
        w.LstData->setCurrentRow(2);
        ok = save(&w, out) && ok;
    }
    {
        design::FrmDesignQ5AllSec w(drawingSession);
        w.resize(1180, 900);
        w.show();
        w.Form_Load();
        w.CboList->setEditText("1/4 13/16");
        w.LstData->setCurrentRow(1);
        ok = save(&w, out) && ok;
        w.CmdPrintDesignQ5->click();
    }
    QDir(QString::fromStdString(state.ProgramDir)).removeRecursively();
    return ok ? 0 : 1;
}
