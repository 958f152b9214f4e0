// How long a result window takes to open and to refill after a new load case or list, on
// the largest model the capacity allows: 70 x 70 nodes, 9,660 elements, 20 load cases,
// three additional sections on every fourth element. The window is the real one, shown
// offscreen; the presenter's share (reading the files and building the table) is given
// apart from the widgets' share.
//   ResultWindowBench [--repeat R]
#include "WindowBench.h"

#include "engine/SolutionDriver.h"
#include "reports/ResultBrowser.h"
#include "reports/windows/FrmResult.h"
#include "store/ProjectFiles.h"
#include "store/Session.h"
#include "ui/qt/QtEventPump.h"
#include "ui/qt/QtPrintDevice.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace vkr;
namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const int repeat = bench::repeatCount(argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const fs::path dir = fs::temp_directory_path() / ("vkrq5-resbench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    store::AppState state;
    if (!bench::solveLargestGrid(dir, state)) return 1;

    bench::CountingDialogs dialogs;
    ui::qt::QtEventPump pump;
    bench::NoEditor editor;
    ui::qt::QtPrintDevice printer((dir / "unused.pdf").string());
    store::Session session{state, dialogs, pump, editor, printer};

    std::printf("%-15s %6s | %9s %9s %9s | %9s %9s %9s  (seconds, fastest of %d)\n", "window", "lines", "open",
                "new case", "new list", "core open", "core case", "core list", repeat);
    const reports::ResultKind kinds[] = {reports::ResultKind::Displacements, reports::ResultKind::Stresses,
                                         reports::ResultKind::Reactions, reports::ResultKind::Volumes};
    for (reports::ResultKind kind : kinds) {
        const bool hasCases = kind != reports::ResultKind::Volumes;
        const bool hasList = kind == reports::ResultKind::Displacements || kind == reports::ResultKind::Stresses;
        const int count = kind == reports::ResultKind::Stresses ? state.Control.ElementCount : state.Control.NodeCount;
        const std::string listA = "1/" + std::to_string(count) + "/2", listB = "2/" + std::to_string(count) + "/3";
        std::size_t lines = 0;
        int flip = 0;
        // The window as the user meets it: made, shown, loaded; then a case and a list.
        std::unique_ptr<reports::FrmResult> w;
        const double open = bench::fastest(repeat, [&] {
            w = std::make_unique<reports::FrmResult>(session, kind);
            w->show();
            w->Form_Load();
            QApplication::processEvents();
            lines = w->browser().table().lines.size();
        });
        const double newCase = !hasCases ? 0 : bench::fastest(repeat, [&] {
            w->CboLC->setCurrentText(++flip % 2 ? "7" : "12");
            QApplication::processEvents();
        });
        const double newList = !hasList ? 0 : bench::fastest(repeat, [&] {
            w->CboList->setEditText(QString::fromStdString(++flip % 2 ? listA : listB));
            QApplication::processEvents();
        });
        if (kind == reports::ResultKind::Volumes)
            w->TxtUnitWT->setText("24"); // the volume window's own refill, kept in the figures below
        w.reset();

        // The presenter alone: files read and table built.
        reports::ResultBrowser b(state, dialogs, kind);
        const double coreOpen = bench::fastest(repeat, [&] { b.open(); });
        const double coreCase = !hasCases ? 0 : bench::fastest(repeat, [&] { b.CboLC_Click(++flip % 2 ? "7" : "12"); });
        const double coreList =
            !hasList ? 0 : bench::fastest(repeat, [&] { b.CboList_Change(++flip % 2 ? listA : listB); });
        std::printf("%-15s %6zu | %9.4f %9.4f %9.4f | %9.4f %9.4f %9.4f\n", b.description().objectName, lines, open,
                    newCase, newList, coreOpen, coreCase, coreList);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return dialogs.boxes == 0 ? 0 : 1;
}
