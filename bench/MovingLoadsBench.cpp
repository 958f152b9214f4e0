// A design truck walked along one lane of the 70 x 70 grid (spacing 3 m) in steps of
// 0.25 m, both ways: the envelope of every station and node, from one factorisation; alone,
// with its design lane load, and with the governing extremes refined. Prints the positions,
// the right-hand sides substituted, the equations, the time in the solver and the whole
// time; then the influence surface of the moment at a station in the middle of the grid.
//   MovingLoadsBench [--step S]
#include "BenchStructures.h"
#include "engine/EngineFiles.h"
#include "engine/MovingLoads.h"
#include "store/ProjectFiles.h"
#include "store/VehiclePresets.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vkr;

int main(int argc, char** argv)
{
    double step = 0.25;
    for (int a = 1; a < argc; ++a)
        if (std::string(argv[a]) == "--step" && a + 1 < argc) step = std::atof(argv[++a]);

    const fs::path dir = fs::temp_directory_path() / ("vkr-moving-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    bench::writeProject(dir.string() + "/", bench::squareGrid(70, 1));
    store::AppState s;
    store::openProject(s, (dir / "GRID.dirc").string());
    const engine::Model m = engine::readModel(s);
    const store::Vehicle& truck = store::vehiclePreset("HL93-TRUCK")->vehicle;
    const double y = bench::Spacing * 34.5, length = bench::Spacing * 69;
    const store::Lane lane{"LANE", {{{0, y}}, {{length, y}}}, step};
    // The truck alone, then with the design lane load it carries, then with the governing
    // extremes refined.
    engine::MovingOptions alone;
    alone.laneLoad = false;
    engine::MovingOptions refined;
    refined.refine = true;
    for (const auto& [what, options] :
         {std::pair{"the truck alone", alone}, {"with its lane load", {}}, {"with its lane load, refined", refined}}) {
        // The processor time beside the wall time: on a machine shared with other work the
        // wall time is the larger.
        const std::clock_t cpu = std::clock();
        const engine::MovingEnvelope env = engine::movingLoadEnvelope(m, truck, lane, 0, store::AreaRule::TwoWay, {},
                                                                      store::DefaultWorkLimit, {}, options);
        const double cpuSeconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
        std::printf(
            "%s:\n  positions: %zu, lane load parts: %d, refined extremes: %d\n  right-hand sides: %d\n"
            "  equations: %d\n  solver: %.3f s\n  whole: %.3f s (%.0f %% in the solver), processor time %.3f s\n"
            "  wheels off the grid: %d\n",
            what, env.positions.size(), env.laneSegments, env.refinedExtremes, env.rightHandSides, env.equations,
            env.solverSeconds, env.totalSeconds, 100.0 * env.solverSeconds / env.totalSeconds, cpuSeconds,
            env.offGridWheels);
    }
    const auto start = std::chrono::steady_clock::now();
    engine::GridSolver solver(m);
    engine::InfluenceResult r;
    r.element = 34 * 69 + 34, r.station = 0, r.force = 2;
    const std::vector<double> surface = engine::influenceSurface(solver, r);
    std::printf("influence surface of M at element %d (%zu nodes): %.3f s with the factorisation, %d right-hand "
                "side\n",
                r.element, surface.size() - 1,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                solver.rightHandSides());
    fs::remove_all(dir);
    return 0;
}
