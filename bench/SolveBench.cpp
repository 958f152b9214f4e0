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
//   SolveBench --write-only n --cases K --into DIR     (writes the grid as GRID in DIR)
//
// Without sizes it runs n = 10, 30, 50 (2 load cases), 70 (20 load cases) and the strip
// both ways. Each run solves in a fresh process, as the command does; the figures are
// those of the fastest of R runs (the machine is shared). "before" is the profile length
// in the user's node order, "profile" the one solved and "MB" its storage; "peak" is the
// solving process's peak resident memory and "own" its rise during the solution, in MB.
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
#include <new>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace vkr;
using bench::Structure;

namespace {

// Resident memory now, in MB.
double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What a solving process hands back to the parent.
struct Run {
    engine::SolutionStatistics stats;
    double total = 0.0, before = 0.0; // seconds; MB resident before the solution
    bool ok = false;
};

// Runs f in a child process and returns its peak resident memory in MB (-1 when it failed).
template <class F>
double inChild(F&& f)
{
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        f();
        std::fflush(stdout);
        std::_Exit(0);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Writes the project in one process, then solves it `repeat` times, each time in a fresh
// process as `vkrq5 solve` would (memory first touched, files just read), and prints the
// fastest run.
bool measure(const Structure& g, std::int64_t workLimit, int repeat)
{
    const fs::path dir = fs::temp_directory_path() / ("vkrq5-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    if (inChild([&] { bench::writeProject(dir.string() + "/", g); }) < 0) return false;

    auto* shared =
        static_cast<Run*>(::mmap(nullptr, sizeof(Run), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED) return false;
    Run best;
    best.total = 1e30;
    double peak = 0.0;
    for (int r = 0; r < repeat; ++r) {
        new (shared) Run();
        const double rss = inChild([&] {
            store::AppState s;
            store::openProject(s, (dir / "GRID.dirc").string());
            s.Solution.WorkLimit = workLimit;
            engine::SolutionDriver driver(s);
            shared->before = residentMegabytes();
            const auto t0 = std::chrono::steady_clock::now();
            shared->ok = driver.runComplete();
            shared->total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            shared->stats = driver.statistics();
            if (!shared->ok) std::fprintf(stderr, "solution failed: %s\n", driver.failure()->message.c_str());
        });
        if (rss < 0 || !shared->ok) return false;
        if (shared->total < best.total) best = *shared, peak = rss;
    }
    ::munmap(shared, sizeof(Run));

    auto at = [&](engine::Stage st) { return best.stats.seconds[static_cast<std::size_t>(st)]; };
    const int elements = g.ny * (g.nx - 1) + g.nx * (g.ny - 1);
    std::printf(
        "%-14s %5d %5d %3d %6d %10lld %9lld %6.1f %3d | %7.4f %7.4f %7.4f %7.4f %7.4f %7.4f | %8.4f | %6.1f %6.1f\n",
        g.name.c_str(), g.nx * g.ny, elements, g.cases, best.stats.equations,
        static_cast<long long>(best.stats.userOrderProfileLength), static_cast<long long>(best.stats.profileLength),
        static_cast<double>(best.stats.profileLength) * 8.0 / (1024.0 * 1024.0), best.stats.equationBlocks,
        at(engine::Stage::PrepareEquations), at(engine::Stage::AssembleStiffness), at(engine::Stage::FormLoadVectors),
        at(engine::Stage::SolveEquations), at(engine::Stage::ComputeElementForces), at(engine::Stage::CombineLoadCases),
        best.total, peak, peak - best.before);
    std::fflush(stdout);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<Structure> runs;
    std::vector<int> sizes;
    bool withStrip = false;
    int cases = 0, repeat = 3;
    std::int64_t workLimit = store::DefaultWorkLimit;
    bool writeOnly = false;
    std::string into;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--write-only") writeOnly = true;
        else if (arg == "--into" && a + 1 < argc) into = argv[++a];
        else if (arg == "--cases" && a + 1 < argc) cases = std::atoi(argv[++a]);
        else if (arg == "--repeat" && a + 1 < argc) repeat = std::max(1, std::atoi(argv[++a]));
        else if (arg == "--strip") withStrip = true;
        else if (arg == "--work-limit" && a + 1 < argc) {
            auto v = engine::parseWorkLimit(argv[++a]);
            if (!v) return std::fprintf(stderr, "bad work limit\n"), 2;
            workLimit = *v;
        } else sizes.push_back(std::atoi(arg.c_str()));
    }
    if (writeOnly) {
        // A project for another tool to time (the whole command, strace).
        if (sizes.size() != 1 || into.empty()) return std::fprintf(stderr, "--write-only needs one n and --into\n"), 2;
        fs::create_directories(into);
        bench::writeProject(into + "/", bench::squareGrid(sizes[0], cases > 0 ? std::min(cases, 20) : 2));
        return 0;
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

    std::printf("%-14s %5s %5s %3s %6s %10s %9s %6s %3s | %7s %7s %7s %7s %7s %7s | %8s | %6s %6s\n", "model", "nodes",
                "elems", "lc", "neq", "before", "profile", "MB", "nb", "number", "stiff", "loads", "solve", "forces",
                "combine", "total", "peak", "own");
    std::fflush(stdout);
    for (const Structure& g : runs)
        if (!measure(g, workLimit, repeat)) return 1;
    return 0;
}
