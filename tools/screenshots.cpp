// Shows each window on a solved project with its real widgets (offscreen works) and
// writes OUTDIR/<object name>.png; the displacement table's printout goes to
// OUTDIR/printed-displacements.pdf. scripts/screenshots.sh drives it; windows of later
// issues add themselves to `shots` below.
#include "common/Error.h"
#include "input/windows/FrmEntryEditor.h"
#include "reports/windows/FrmResult.h"
#include "store/AppState.h"
#include "store/ProjectFiles.h"
#include "store/Session.h"
#include "ui/Windows.h"
#include "ui/qt/QtEventPump.h"
#include "ui/qt/QtPrintDevice.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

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

// The work stores an editor edits, loaded from the project's files as the project-data
// window loads them before opening it.
void loadEditorStores(store::AppState& s, ui::WindowId id)
{
    using store::FileSlot;
    s.clearStores();
    const auto elements = [&] {
        store::LoadData(s, s.file(FileSlot::Elements), s.ElementCount * store::IntsPerElement, store::IntsFrom1);
    };
    switch (id) {
    case ui::WindowId::Coordinates:
        store::LoadData(s, s.file(FileSlot::Coordinates), s.NodeCount * store::CoordsPerNode, store::RealsFrom1);
        break;
    case ui::WindowId::Boundary:
        store::LoadData(s, s.file(FileSlot::Boundary), s.NodeCount * store::DofPerNode, store::IntsFrom1);
        break;
    case ui::WindowId::Materials:
        store::LoadData(s, s.file(FileSlot::Materials), s.MaterialSetCount * store::RealsPerMaterialSet,
                        store::RealsFrom1);
        elements();
        break;
    default: elements();
    }
}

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

    // The model editors, each with its list shown and an entry in progress.
    auto modelEditor = [&](ui::WindowId id, QWidget* (*make)(store::Session&), const char* view,
                           const std::vector<std::pair<const char*, const char*>>& typed) {
        loadEditorStores(state, id);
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
                {{"TxtMatSet", "1"}, {"TxtWidth_b", "30"}, {"TxtDepth_d", "60"}});
    return ok ? 0 : 1;
}
