// How long a result window takes to open and to refill after a new load case or list, on
// the largest model the capacity allows: 70 x 70 nodes, 9,660 elements, 20 load cases,
// three additional sections on every fourth element. The window is the real one, shown
// offscreen; the presenter's share (reading the files and building the table) is given
// apart from the widgets' share.
//   ResultWindowBench [--repeat R]
#include "BenchStructures.h"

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

namespace {

struct CountingDialogs final : ui::Dialogs {
    ui::Answer message(const std::string& text, const std::string& title, ui::Icon, ui::Buttons) override
    {
        std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
        ++boxes;
        return ui::Answer::Ok;
    }
    std::string input(const std::string&, const std::string&, const std::string& d) override { return d; }
    int boxes = 0;
};
struct NoEditor final : ui::TextEditor {
    bool open(const std::string&) override { return false; }
};

// The fastest of `repeat` runs of `step`, in seconds.
double fastest(int repeat, const std::function<void()>& step)
{
    double best = 1e30;
    for (int r = 0; r < repeat; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    int repeat = 3;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const fs::path dir = fs::temp_directory_path() / ("vkrq5-resbench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    bench::Structure g = bench::squareGrid(70, 20);
    g.sections = [](int e) { return e % 4 == 0 ? 3 : 0; };
    bench::writeProject(dir.string() + "/", g);
    store::AppState state;
    store::openProject(state, (dir / "GRID.dirc").string());
    {
        const auto t0 = std::chrono::steady_clock::now();
        engine::SolutionDriver driver(state);
        if (!driver.runComplete()) {
            std::fprintf(stderr, "solution failed: %s\n", driver.failure()->message.c_str());
            return 1;
        }
        std::printf("model: %d nodes, %d elements, %d load cases, %d result blocks; solved in %.2f s\n",
                    state.NodeCount, state.ElementCount, state.LoadCaseCount, state.ResultBlockCount,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    store::openProject(state, (dir / "GRID.dirc").string());

    CountingDialogs dialogs;
    ui::qt::QtEventPump pump;
    NoEditor editor;
    ui::qt::QtPrintDevice printer((dir / "unused.pdf").string());
    store::Session session{state, dialogs, pump, editor, printer};

    std::printf("%-15s %6s | %9s %9s %9s | %9s %9s %9s  (seconds, fastest of %d)\n", "window", "lines", "open",
                "new case", "new list", "core open", "core case", "core list", repeat);
    const reports::ResultKind kinds[] = {reports::ResultKind::Displacements, reports::ResultKind::Stresses,
                                         reports::ResultKind::Reactions, reports::ResultKind::Volumes};
    for (reports::ResultKind kind : kinds) {
        const bool hasCases = kind != reports::ResultKind::Volumes;
        const bool hasList = kind == reports::ResultKind::Displacements || kind == reports::ResultKind::Stresses;
        const int count = kind == reports::ResultKind::Stresses ? state.ElementCount : state.NodeCount;
        const std::string listA = "1/" + std::to_string(count) + "/2", listB = "2/" + std::to_string(count) + "/3";
        std::size_t lines = 0;
        int flip = 0;
        // The window as the user meets it: made, shown, loaded; then a case and a list.
        std::unique_ptr<reports::FrmResult> w;
        const double open = fastest(repeat, [&] {
            w = std::make_unique<reports::FrmResult>(session, kind);
            w->show();
            w->Form_Load();
            QApplication::processEvents();
            lines = w->browser().table().lines.size();
        });
        const double newCase = !hasCases ? 0 : fastest(repeat, [&] {
            w->CboLC->setCurrentText(++flip % 2 ? "7" : "12");
            QApplication::processEvents();
        });
        const double newList = !hasList ? 0 : fastest(repeat, [&] {
            w->CboList->setEditText(QString::fromStdString(++flip % 2 ? listA : listB));
            QApplication::processEvents();
        });
        if (kind == reports::ResultKind::Volumes)
            w->TxtUnitWT->setText("24"); // the volume window's own refill, kept in the figures below
        w.reset();

        // The presenter alone: files read and table built.
        reports::ResultBrowser b(state, dialogs, kind);
        const double coreOpen = fastest(repeat, [&] { b.open(); });
        const double coreCase = !hasCases ? 0 : fastest(repeat, [&] { b.CboLC_Click(++flip % 2 ? "7" : "12"); });
        const double coreList = !hasList ? 0 : fastest(repeat, [&] { b.CboList_Change(++flip % 2 ? listA : listB); });
        std::printf("%-15s %6zu | %9.4f %9.4f %9.4f | %9.4f %9.4f %9.4f\n", b.description().objectName, lines, open,
                    newCase, newList, coreOpen, coreCase, coreList);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return dialogs.boxes == 0 ? 0 : 1;
}
