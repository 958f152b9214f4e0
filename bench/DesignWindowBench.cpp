// How long the all-sections design window takes to fill its table, and a chosen line to
// redraw its sketch, on the largest model the capacity allows: 70 x 70 nodes, 9,660
// elements, 20 load cases, three additional sections on every fourth element. The window
// is the real one, shown offscreen; the presenter's share is given apart.
//   DesignWindowBench [--repeat R]
#include "BenchStructures.h"

#include "design/AllSectionsDesign.h"
#include "design/windows/FrmDesignQ5AllSec.h"
#include "engine/SolutionDriver.h"
#include "store/ProjectFiles.h"
#include "store/Session.h"
#include "ui/qt/QtEventPump.h"
#include "ui/qt/QtPrintDevice.h"
#include "ui/qt/Widgets.h"

#include <QApplication>
#include <QComboBox>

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

// The torsion box may come up on a large grid; it is answered and counted, not a failure.
struct CountingDialogs final : ui::Dialogs {
    ui::Answer message(const std::string& text, const std::string& title, ui::Icon, ui::Buttons) override
    {
        if (boxes++ == 0) std::fprintf(stderr, "[%s] %.200s\n", title.c_str(), text.c_str());
        return ui::Answer::Ok;
    }
    std::string input(const std::string&, const std::string&, const std::string& d) override { return d; }
    int boxes = 0;
};
struct NoEditor final : ui::TextEditor {
    bool open(const std::string&) override { return false; }
};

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

    const fs::path dir = fs::temp_directory_path() / ("vkrq5-designbench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "home");
    bench::Structure g = bench::squareGrid(70, 20);
    g.sections = [](int e) { return e % 4 == 0 ? 3 : 0; };
    bench::writeProject(dir.string() + "/", g);
    store::AppState state;
    store::openProject(state, (dir / "GRID.dirc").string());
    {
        engine::SolutionDriver driver(state);
        if (!driver.runComplete()) {
            std::fprintf(stderr, "solution failed: %s\n", driver.failure()->message.c_str());
            return 1;
        }
    }
    store::openProject(state, (dir / "GRID.dirc").string());
    state.ProgramDir = (dir / "home").string() + "/";
    std::printf("model: %d nodes, %d elements, %d load cases, %d result blocks\n", state.NodeCount, state.ElementCount,
                state.LoadCaseCount, state.ResultBlockCount);

    CountingDialogs dialogs;
    ui::qt::QtEventPump pump;
    NoEditor editor;
    ui::qt::QtPrintDevice printer((dir / "unused.pdf").string());
    store::Session session{state, dialogs, pump, editor, printer};

    std::size_t lines = 0;
    std::unique_ptr<design::FrmDesignQ5AllSec> w;
    const double open = fastest(repeat, [&] {
        w = std::make_unique<design::FrmDesignQ5AllSec>(session);
        w->show();
        w->Form_Load();
        QApplication::processEvents();
        lines = w->design().table().rows.size();
    });
    int flip = 0;
    const double newCase = fastest(repeat, [&] {
        w->CboLC->setCurrentText(++flip % 2 ? "7" : "12");
        QApplication::processEvents();
    });
    const double click = fastest(repeat * 5, [&] {
        w->LstData->setCurrentRow(++flip % 2 ? 1000 : 20001);
        QApplication::processEvents();
    });
    w.reset();

    design::AllSectionsDesign core(state, dialogs);
    const double coreOpen = fastest(repeat, [&] { core.load(); });
    const double coreCase = fastest(repeat, [&] { core.CboLC_Click(++flip % 2 ? "7" : "12"); });
    const double coreClick = fastest(repeat * 5, [&] { core.chooseLine(++flip % 2 ? 1000 : 20001); });
    std::printf("%-18s %6s | %9s %9s %9s | %9s %9s %9s  (seconds, fastest of %d)\n", "window", "lines", "open",
                "new case", "click", "core open", "core case", "core click", repeat);
    std::printf("%-18s %6zu | %9.4f %9.4f %9.4f | %9.4f %9.4f %9.4f\n", "FrmDesignQ5AllSec", lines, open, newCase,
                click, coreOpen, coreCase, coreClick);
    std::printf("boxes answered: %d\n", dialogs.boxes);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
