// How long the graphics window takes to open and to redraw after each kind of change, on
// the largest model the capacity allows: 70 x 70 nodes, 9,660 elements, 20 load cases,
// three additional sections on every fourth element (all three force diagrams then fit
// the plotting store). The window is the real one, shown offscreen at its usual size; the
// zoom is driven through the picture's mouse hand-offs.
//   GraphicsWindowBench [--repeat R]
#include "WindowBench.h"

#include "engine/SolutionDriver.h"
#include "graphics/windows/FrmResPlot.h"
#include "store/ProjectFiles.h"
#include "store/Session.h"
#include "ui/qt/QtEventPump.h"
#include "ui/qt/QtPrintDevice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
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
// The fastest and the slowest of `repeat` runs of `step`, in seconds.
struct Timing {
    double fastest = 1e30, slowest = 0;
};
Timing timed(int repeat, const std::function<void(int)>& step)
{
    Timing t;
    for (int r = 0; r < repeat; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        step(r);
        QApplication::processEvents();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        t.fastest = std::min(t.fastest, s), t.slowest = std::max(t.slowest, s);
    }
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    const int repeat = bench::repeatCount(argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const fs::path dir = fs::temp_directory_path() / ("vkrq5-plotbench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    store::AppState state;
    if (!bench::solveLargestGrid(dir, state)) return 1;

    bench::CountingDialogs dialogs;
    ui::qt::QtEventPump pump;
    bench::NoEditor editor;
    ui::qt::QtPrintDevice printer((dir / "unused.pdf").string());
    store::Session session{state, dialogs, pump, editor, printer};

    std::unique_ptr<graphics::FrmResPlot> w;
    std::vector<std::pair<const char*, Timing>> rows;
    rows.push_back({"open (geometry)", timed(repeat, [&](int) {
                        w = std::make_unique<graphics::FrmResPlot>(session);
                        w->resize(900, 640);
                        w->show();
                        w->Form_Load();
                    })});
    auto pick = [&](graphics::Picture p) { w->optionButtons.at(p)->click(); };
    // Each timed case change reads a case not read before.
    int nextCase = 1;
    auto newCase = [&] { w->CboLC->setCurrentText(QString::number(nextCase++ % 20 + 1)); };
    rows.push_back({"moment / geometry", timed(repeat, [&](int r) {
                        pick(r % 2 ? graphics::Picture::Geometry : graphics::Picture::Moment);
                    })});
    pick(graphics::Picture::Moment);
    rows.push_back({"moment, new case", timed(repeat, [&](int) { newCase(); })});
    rows.push_back({"torsion / shear", timed(repeat, [&](int r) {
                        pick(r % 2 ? graphics::Picture::Shear : graphics::Picture::Torsion);
                    })});
    pick(graphics::Picture::Deflection);
    rows.push_back({"deflection, new case", timed(repeat, [&](int) { newCase(); })});
    rows.push_back(
        {"label box", timed(repeat, [&](int r) { w->showBoxes.at(graphics::ShowBox::Node)->setChecked(r % 2 == 0); })});
    pick(graphics::Picture::Moment);
    const char* enlarge[] = {"  2.0", "  5.0"};
    rows.push_back({"enlarge", timed(repeat, [&](int r) { w->CboMLP->setCurrentText(enlarge[r % 2]); })});
    const char* angles[] = {" 30", " 45"};
    rows.push_back({"rotate (moment)", timed(repeat, [&](int r) { w->CboRotateX->setCurrentText(angles[r % 2]); })});
    w->CboRotateX->setCurrentText("   0");
    w->CmdClear->click();
    pick(graphics::Picture::Moment);
    // One level each time, into a quarter of the whole grid; the levels are undone between
    // the runs, which the figures leave out.
    std::vector<double> zooms;
    for (int r = 0; r < repeat; ++r) {
        while (w->CmdBack->isEnabled()) w->CmdBack->click();
        const double d = 200.0 * r;
        zooms.push_back(timed(1, [&](int) {
                            w->Pic1->pressed({900 + d, 900 + d});
                            w->Pic1->moved({3000 + d, 3000 + d});
                            w->Pic1->released({4400 + d, 4000 + d});
                        }).slowest);
    }
    rows.push_back({"zoom (mouse)",
                    {*std::min_element(zooms.begin(), zooms.end()), *std::max_element(zooms.begin(), zooms.end())}});
    rows.push_back({"< Back", timed(repeat, [&](int) {
                        if (!w->CmdBack->isEnabled()) w->CmdNext->click();
                        w->CmdBack->click();
                    })});
    rows.push_back({"Next >", timed(repeat, [&](int) {
                        if (!w->CmdNext->isEnabled()) w->CmdBack->click();
                        w->CmdNext->click();
                    })});
    rows.push_back({"resize", timed(repeat, [&](int r) { w->resize(r % 2 ? 900 : 1200, r % 2 ? 640 : 860); })});
    w.reset();

    std::printf("%-22s %9s %9s  (seconds over %d runs)\n", "step", "fastest", "slowest", repeat);
    bool fast = true;
    for (const auto& [name, t] : rows) {
        std::printf("%-22s %9.4f %9.4f\n", name, t.fastest, t.slowest);
        fast = fast && t.slowest < 0.2;
    }
    std::printf("every step under 0.2 s: %s\n", fast ? "yes" : "no");
    std::error_code ec;
    fs::remove_all(dir, ec);
    return dialogs.boxes == 0 ? 0 : 1;
}
