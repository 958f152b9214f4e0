// Times the COMPLETE solution of grillages written as project file sets in a scratch
// directory, solved and removed, each in a process of its own so that its peak memory is
// its own:
//   - square grids: n x n nodes, beams along X and Y, edge nodes held in Z, several load
//     cases of nodal, point and uniform loads;
//   - a strip of 5 x 1000 nodes held in Z on every 50th cross line, two load cases, its
//     nodes numbered across the short side and again along the long side, so the two
//     times show how much the solution still depends on the user's numbering.
//
//   SolveBench [n ...] [--strip] [--cases K] [--work-limit N] [--repeat R]
//
// Without sizes it runs n = 10, 30, 50 (2 load cases), 70 (20 load cases) and the strip
// both ways. Per stage seconds are the best of R runs (the machine is shared); "before"
// is the profile length in the user's node order, "profile" the one solved; "peak" the
// process's peak resident memory and "own" its rise during the solution, both in MB.
#include "BenchStructures.h"
#include "engine/SolutionDriver.h"
#include "engine/WorkLimit.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace vkr;
using bench::Structure;

namespace {

double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

struct Run {
    engine::SolutionStatistics stats;
    double total = 0.0;
};

Run solveOnce(const fs::path& dir, std::int64_t workLimit)
{
    store::AppState s;
    store::openProject(s, (dir / "GRID.dirc").string());
    s.WorkLimit = workLimit;
    engine::SolutionDriver driver(s);
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = driver.runComplete();
    const auto t1 = std::chrono::steady_clock::now();
    if (!ok) {
        std::fprintf(stderr, "solution failed: %s\n", driver.failure()->message.c_str());
        std::exit(1);
    }
    return {driver.statistics(), std::chrono::duration<double>(t1 - t0).count()};
}

// Writes, solves `repeat` times and prints one line; meant to run in a child process.
void measure(const Structure& g, std::int64_t workLimit, int repeat)
{
    const fs::path dir = fs::temp_directory_path() / ("vkrq5-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    bench::writeProject(dir.string() + "/", g);
    const double before = peakMegabytes();
    Run best;
    best.total = 1e30;
    for (int r = 0; r < repeat; ++r) {
        Run run = solveOnce(dir, workLimit);
        if (run.total < best.total) best = run;
    }
    const double peak = peakMegabytes();
    auto at = [&](engine::Stage st) { return best.stats.seconds[static_cast<std::size_t>(st)]; };
    const int elements = g.ny * (g.nx - 1) + g.nx * (g.ny - 1);
    std::printf("%-14s %5d %5d %3d %6d %10lld %9lld %6.1f %3d | %7.4f %7.4f %7.4f %7.4f %7.4f %7.4f | %8.4f | %6.1f %6.1f\n",
                g.name.c_str(), g.nx * g.ny, elements, g.cases, best.stats.equations,
                static_cast<long long>(best.stats.userOrderProfileLength), static_cast<long long>(best.stats.profileLength),
                static_cast<double>(best.stats.profileLength) * 8.0 / (1024.0 * 1024.0), best.stats.equationBlocks,
                at(engine::Stage::PrepareEquations), at(engine::Stage::AssembleStiffness), at(engine::Stage::FormLoadVectors),
                at(engine::Stage::SolveEquations), at(engine::Stage::ComputeElementForces), at(engine::Stage::CombineLoadCases),
                best.total, peak, peak - before);
    std::fflush(stdout);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<Structure> runs;
    std::vector<int> sizes;
    bool withStrip = false;
    int cases = 0, repeat = 3;
    std::int64_t workLimit = store::DefaultWorkLimit;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--cases" && a + 1 < argc) cases = std::atoi(argv[++a]);
        else if (arg == "--repeat" && a + 1 < argc) repeat = std::max(1, std::atoi(argv[++a]));
        else if (arg == "--strip") withStrip = true;
        else if (arg == "--work-limit" && a + 1 < argc) {
            auto v = engine::parseWorkLimit(argv[++a]);
            if (!v) return std::fprintf(stderr, "bad work limit\n"), 2;
            workLimit = *v;
        } else sizes.push_back(std::atoi(arg.c_str()));
    }
    if (sizes.empty() && !withStrip) sizes = {10, 30, 50, 70}, withStrip = true;
    for (int n : sizes) {
        if (n < 2 || 2 * n * (n - 1) > 9998) {
            std::fprintf(stderr, "n = %d is outside 2..70\n", n);
            return 2;
        }
        runs.push_back(bench::squareGrid(n, cases > 0 ? std::min(cases, 20) : (n >= 70 ? 20 : 2)));
    }
    if (withStrip) runs.push_back(bench::strip(false)), runs.push_back(bench::strip(true));

    std::printf("%-14s %5s %5s %3s %6s %10s %9s %6s %3s | %7s %7s %7s %7s %7s %7s | %8s | %6s %6s\n", "model", "nodes", "elems",
                "lc", "neq", "before", "profile", "MB", "nb", "number", "stiff", "loads", "solve", "forces", "combine", "total",
                "peak", "own");
    std::fflush(stdout);
    for (const Structure& g : runs) {
        const pid_t child = ::fork();
        if (child < 0) return std::perror("fork"), 1;
        if (child == 0) {
            measure(g, workLimit, repeat);
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }
    return 0;
}
