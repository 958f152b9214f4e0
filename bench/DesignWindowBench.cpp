// How long the all-sections design window takes to fill its table, and a chosen line to
// redraw its sketch, on the largest model the capacity allows: 70 x 70 nodes, 9,660
// elements, 20 load cases, three additional sections on every fourth element. The window
// is the real one, shown offscreen; the presenter's share is given apart.
//   DesignWindowBench [--repeat R]
#include "WindowBench.h"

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

int main(int argc, char** argv)
{
    const int repeat = bench::repeatCount(argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const fs::path dir = fs::temp_directory_path() / ("vkrq5-designbench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "home");
    store::AppState state;
    if (!bench::solveLargestGrid(dir, state)) return 1;
    state.Project.ProgramDir = (dir / "home").string() + "/";

    bench::CountingDialogs dialogs(1);
    ui::qt::QtEventPump pump;
    bench::NoEditor editor;
    ui::qt::QtPrintDevice printer((dir / "unused.pdf").string());
    store::Session session{state, dialogs, pump, editor, printer};

    std::size_t lines = 0;
    std::unique_ptr<design::FrmDesignQ5AllSec> w;
    const double open = bench::fastest(repeat, [&] {
        w = std::make_unique<design::FrmDesignQ5AllSec>(session);
        w->show();
        w->Form_Load();
        QApplication::processEvents();
        lines = w->design().table().rows.size();
    });
    int flip = 0;
    const double newCase = bench::fastest(repeat, [&] {
        w->CboLC->setCurrentText(++flip % 2 ? "7" : "12");
        QApplication::processEvents();
    });
    const double click = bench::fastest(repeat * 5, [&] {
        w->LstData->setCurrentRow(++flip % 2 ? 1000 : 20001);
        QApplication::processEvents();
    });
    w.reset();

    design::AllSectionsDesign core(state, dialogs);
    const double coreOpen = bench::fastest(repeat, [&] { core.load(); });
    const double coreCase = bench::fastest(repeat, [&] { core.CboLC_Click(++flip % 2 ? "7" : "12"); });
    const double coreClick = bench::fastest(repeat * 5, [&] { core.chooseLine(++flip % 2 ? 1000 : 20001); });
    std::printf("%-18s %6s | %9s %9s %9s | %9s %9s %9s  (seconds, fastest of %d)\n", "window", "lines", "open",
                "new case", "click", "core open", "core case", "core click", repeat);
    std::printf("%-18s %6zu | %9.4f %9.4f %9.4f | %9.4f %9.4f %9.4f\n", "FrmDesignQ5AllSec", lines, open, newCase,
                click, coreOpen, coreCase, coreClick);
    std::printf("boxes answered: %d\n", dialogs.boxes);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
