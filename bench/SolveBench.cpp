// Times the COMPLETE solution of square grillages: n x n nodes, beams along X and Y, edge
// nodes held in Z, several load cases of nodal, point and uniform loads. Each grid is
// written as a project file set in a scratch directory, solved, and removed.
//
//   SolveBench [n ...] [--cases K] [--work-limit N] [--repeat R]
//
// Without sizes it runs n = 10, 30, 50 (2 load cases) and 70 (20 load cases).
#include "engine/SolutionDriver.h"
#include "engine/WorkLimit.h"
#include "store/AppState.h"
#include "store/LoadCases.h"
#include "store/ProjectFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace vkr;

namespace {

constexpr double Spacing = 3.0;

void writeGrid(store::AppState& s, int n, int cases)
{
    const int nodes = n * n, elements = 2 * n * (n - 1);
    s.NodeCount = nodes, s.ElementCount = elements, s.MaterialSetCount = 2;
    s.SystemType = 1;
    s.ProjectTitle = "Benchmark grillage " + std::to_string(n) + " x " + std::to_string(n);
    s.Engineer = "bench", s.ForceUnit = "kN", s.LengthUnit = "m";
    auto save = [&](int entry, const char* ext, int count, store::DataKind kind) {
        s.FileTable[static_cast<std::size_t>(entry)] = s.fileName(ext);
        store::SaveData(s, s.FileTable[static_cast<std::size_t>(entry)], count, kind);
    };

    for (int k = 0; k < nodes; ++k) {
        s.RealStore[static_cast<std::size_t>(2 * k + 1)] = Spacing * (k % n);
        s.RealStore[static_cast<std::size_t>(2 * k + 2)] = Spacing * (k / n);
    }
    save(1, ".coor", 2 * nodes, store::RealsFrom1);

    int e = 0;
    auto element = [&](int a, int b, int set) {
        const auto o = static_cast<std::size_t>(5 * e++);
        s.IntStore[o + 1] = a, s.IntStore[o + 2] = b, s.IntStore[o + 3] = set;
        s.IntStore[o + 4] = 0, s.IntStore[o + 5] = e % 4 == 0 ? 3 : 1; // additional sections
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i + 1 < n; ++i) element(j * n + i + 1, j * n + i + 2, 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j + 1 < n; ++j) element(j * n + i + 1, (j + 1) * n + i + 1, 2);
    save(2, ".elem", 5 * elements, store::IntsFrom1);

    const double sets[2][8] = {{2.5e7, 0.18, 5.4e-3, 1.04e7, 3.9e-3, 1, 0.3, 0.6},
                               {2.5e7, 0.12, 2.25e-3, 1.04e7, 2.1e-3, 1, 0.3, 0.4}};
    for (int k = 0; k < 2; ++k)
        for (int f = 0; f < 8; ++f) s.RealStore[static_cast<std::size_t>(8 * k + f + 1)] = sets[k][f];
    save(3, ".mate", 16, store::RealsFrom1);

    std::fill(s.IntStore.begin(), s.IntStore.begin() + 3 * nodes + 1, 0);
    for (int k = 0; k < nodes; ++k) {
        const int i = k % n, j = k / n;
        if (i == 0 || j == 0 || i == n - 1 || j == n - 1) s.IntStore[static_cast<std::size_t>(3 * k + 1)] = 1;
    }
    save(4, ".boun", 3 * nodes, store::IntsFrom1);

    for (int c = 1; c <= cases; ++c) {
        store::chooseLoadCase(s, c);
        s.LoadCaseFiles[0] = "Case " + std::to_string(c);
        // Nodal forces at a scatter of interior nodes.
        std::fill(s.RealStore.begin(), s.RealStore.begin() + 3 * nodes + 1, 0.0);
        for (int k = c; k < nodes; k += 7 + c) {
            const int i = k % n, j = k / n;
            if (i > 0 && j > 0 && i < n - 1 && j < n - 1) s.RealStore[static_cast<std::size_t>(3 * k + 1)] = -10.0 - c;
        }
        store::CloseNodalLoad(s, true);
        // Point loads on every fifth element.
        std::fill(s.RealStore.begin(), s.RealStore.begin() + 3 * (elements / 5 + 2), 0.0);
        int count = 0;
        for (int el = 1 + c % 5; el <= elements; el += 5) {
            s.RealStore[static_cast<std::size_t>(3 * count + 1)] = el;
            s.RealStore[static_cast<std::size_t>(3 * count + 2)] = -25.0;
            s.RealStore[static_cast<std::size_t>(3 * count + 3)] = Spacing * (0.25 + 0.05 * (c % 10));
            ++count;
        }
        s.RealStore[0] = count;
        store::CloseElementLoad(s, store::LoadKind::Point, true);
        // Self weight on every element, and a heavier strip along the first X beams.
        s.RealStore[0] = 1 + (n - 1);
        s.RealStore[1] = 9999, s.RealStore[2] = -4.5 - 0.1 * c;
        for (int el = 1; el < n; ++el) s.RealStore[static_cast<std::size_t>(2 * el + 1)] = el, s.RealStore[static_cast<std::size_t>(2 * el + 2)] = -8.0;
        store::CloseElementLoad(s, store::LoadKind::Uniform, true);
    }
    for (int i = 1; i <= s.LoadCaseCount; ++i) s.LoadFactors[static_cast<std::size_t>(i)] = i % 2 ? 1.4 : 1.7;
    store::SaveControlAndDircectory(s);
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

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    int cases = 0, repeat = 3;
    std::int64_t workLimit = store::DefaultWorkLimit;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--cases" && a + 1 < argc) cases = std::atoi(argv[++a]);
        else if (arg == "--repeat" && a + 1 < argc) repeat = std::max(1, std::atoi(argv[++a]));
        else if (arg == "--work-limit" && a + 1 < argc) {
            auto v = engine::parseWorkLimit(argv[++a]);
            if (!v) return std::fprintf(stderr, "bad work limit\n"), 2;
            workLimit = *v;
        } else sizes.push_back(std::atoi(arg.c_str()));
    }
    if (sizes.empty()) sizes = {10, 30, 50, 70};

    std::printf("%4s %6s %6s %5s %6s %9s %3s | %8s %8s %8s %8s %8s %8s | %8s\n", "n", "nodes", "elems", "cases", "neq",
                "profile", "nb", "number", "stiff", "loads", "solve", "forces", "combine", "total");
    for (int n : sizes) {
        if (n < 2 || 2 * n * (n - 1) > 9998) {
            std::fprintf(stderr, "n = %d is outside 2..70\n", n);
            return 2;
        }
        const int k = cases > 0 ? std::min(cases, 20) : (n >= 70 ? 20 : 2);
        const fs::path dir = fs::temp_directory_path() / ("vkrq5-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n));
        fs::create_directories(dir);
        {
            store::AppState s;
            s.ProjectDir = dir.string() + "/";
            s.ProjectName = "GRID";
            writeGrid(s, n, k);
        }
        // The best of a few runs: the machine is shared, the minimum is the honest figure.
        Run best;
        best.total = 1e30;
        for (int r = 0; r < repeat; ++r) {
            Run run = solveOnce(dir, workLimit);
            if (run.total < best.total) best = run;
        }
        const auto& sec = best.stats.seconds;
        auto at = [&](engine::Stage st) { return sec[static_cast<std::size_t>(st)]; };
        std::printf("%4d %6d %6d %5d %6d %9lld %3d | %8.4f %8.4f %8.4f %8.4f %8.4f %8.4f | %8.4f\n", n, n * n, 2 * n * (n - 1), k,
                    best.stats.equations, static_cast<long long>(best.stats.profileLength), best.stats.equationBlocks,
                    at(engine::Stage::PrepareEquations), at(engine::Stage::AssembleStiffness), at(engine::Stage::FormLoadVectors),
                    at(engine::Stage::SolveEquations), at(engine::Stage::ComputeElementForces), at(engine::Stage::CombineLoadCases),
                    best.total);
        std::fflush(stdout);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    return 0;
}
