#pragma once
// What the window benchmarks share: boxes answered and counted, no editor, the largest
// model solved once, and the timing of a repeated step.
#include "BenchStructures.h"

#include "engine/SolutionDriver.h"
#include "store/ProjectFiles.h"
#include "ui/Dialogs.h"
#include "ui/TextEditor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace vkr::bench {

// Boxes are answered OK and counted; only the first `shown` are printed, since some
// windows raise one per table build on a grid this size.
struct CountingDialogs final : ui::Dialogs {
    explicit CountingDialogs(int shown = 1 << 30) : m_shown(shown) {}
    ui::Answer message(const std::string& text, const std::string& title, ui::Icon, ui::Buttons) override
    {
        if (boxes++ < m_shown) std::fprintf(stderr, "[%s] %.200s\n", title.c_str(), text.c_str());
        return ui::Answer::Ok;
    }
    std::string input(const std::string&, const std::string&, const std::string& d) override { return d; }
    int boxes = 0;

private:
    int m_shown;
};

struct NoEditor final : ui::TextEditor {
    bool open(const std::string&) override { return false; }
};

// "--repeat R" from the command line, 3 without it.
inline int repeatCount(int argc, char** argv)
{
    int repeat = 3;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
    return repeat;
}

// The fastest of `repeat` runs of `step`, in seconds.
inline double fastest(int repeat, const std::function<void()>& step)
{
    double best = 1e30;
    for (int r = 0; r < repeat; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// The largest model the capacity allows (70 x 70 nodes, 9,660 elements, 20 load cases,
// three additional sections on every fourth element) written to `dir` as GRID, solved,
// and opened in `state`. False, with the reason printed, when the solution fails.
inline bool solveLargestGrid(const std::filesystem::path& dir, store::AppState& state)
{
    Structure g = squareGrid(70, 20);
    g.sections = [](int e) { return e % 4 == 0 ? 3 : 0; };
    writeProject(dir.string() + "/", g);
    const std::string master = (dir / "GRID.dirc").string();
    store::openProject(state, master);
    const auto t0 = std::chrono::steady_clock::now();
    engine::SolutionDriver driver(state);
    if (!driver.runComplete()) {
        std::fprintf(stderr, "solution failed: %s\n", driver.failure()->message.c_str());
        return false;
    }
    store::openProject(state, master);
    std::printf("model: %d nodes, %d elements, %d load cases, %d result blocks; solved in %.2f s\n",
                state.Control.NodeCount, state.Control.ElementCount, state.Control.LoadCaseCount,
                state.Blocks.ResultBlockCount,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    return true;
}

} // namespace vkr::bench
