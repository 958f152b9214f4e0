// The envelope of 20 named combinations on the 70 x 70 grid with 20 load cases: every
// node, every station and every support, from the cases' result files, as the report
// command computes it. Prints the time of each part and of the whole.
//   EnvelopeBench [--repeat R]
#include "BenchStructures.h"
#include "engine/SolutionDriver.h"
#include "reports/Envelope.h"
#include "store/Extensions.h"
#include "store/ModelFiles.h"
#include "store/ProjectFiles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>

namespace fs = std::filesystem;
using namespace vkr;

int main(int argc, char** argv)
{
    int repeat = 3;
    for (int a = 1; a < argc; ++a)
        if (std::string(argv[a]) == "--repeat" && a + 1 < argc) repeat = std::max(1, std::atoi(argv[++a]));

    const fs::path dir = fs::temp_directory_path() / ("vkr-envelope-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    bench::writeProject(dir.string() + "/", bench::squareGrid(70, 20));
    store::AppState s;
    store::openProject(s, (dir / "GRID.dirc").string());
    if (engine::SolutionDriver driver(s); !driver.runComplete()) {
        std::fprintf(stderr, "the grid did not solve\n");
        return 1;
    }
    // Twenty combinations, each of every case with its own factors.
    store::ProjectExtensions x;
    store::Envelope all{"ALL", {}};
    for (int c = 1; c <= 20; ++c) {
        store::NamedCombination combination{"C" + std::to_string(c), {}};
        for (int k = 1; k <= 20; ++k) combination.factors[k] = 0.5 + ((c * 7 + k * 3) % 11) / 10.0;
        x.combinations.push_back(combination);
        all.of.emplace_back(combination.name);
    }
    x.envelopes.push_back(all);
    store::writeExtensions(s, x);

    const store::ModelArrays a = store::readModelArrays(s, store::ModelReading::Drawing);
    std::vector<int> nodes(static_cast<std::size_t>(a.nodes)), elements(static_cast<std::size_t>(a.elements));
    std::iota(nodes.begin(), nodes.end(), 1);
    std::iota(elements.begin(), elements.end(), 1);
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); };
    double best = 1e9, bestForces = 1e9;
    std::size_t stations = 0;
    for (int r = 0; r < repeat; ++r) {
        const auto t0 = Clock::now();
        const auto members = reports::envelopeMembers(s, "ALL");
        const auto d = reports::displacementEnvelope(s, members, nodes);
        const auto t1 = Clock::now();
        const auto f = reports::forceEnvelope(s, members, a.elems(), elements);
        bestForces = std::min(bestForces, seconds(t1));
        const auto rz = reports::reactionEnvelope(s, members);
        best = std::min(best, seconds(t0));
        stations = f.size();
        if (d.size() != nodes.size() || rz.empty()) return 1;
    }
    std::printf("envelope of 20 combinations of 20 cases, 70 x 70 grid (%d nodes, %d elements, %zu stations):\n"
                "  element forces %.3f s, whole envelope %.3f s (best of %d); under a second: %s\n",
                a.nodes, a.elements, stations, bestForces, best, repeat, best < 1.0 ? "yes" : "no");
    fs::remove_all(dir);
    return best < 1.0 ? 0 : 1;
}
