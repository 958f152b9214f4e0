// The reference the solver is measured against: the same square grid solved by our whole
// COMPLETE solution, and its equations solved by CHOLMOD's supernodal sparse Cholesky
// (analysis with its own fill-reducing order, factorisation, all load cases in one
// solve). The reference pipeline is our run with our equation-solving stage replaced by
// CHOLMOD's three steps; it still reads our load vectors and writes no displacement
// files, which favours the reference. Built only where CHOLMOD is installed; never a part
// of the program or of the tests.
//
//   CholmodReference [n] [--cases K] [--repeat R]      (default n = 70, 20 cases)
#include "BenchStructures.h"
#include "engine/EngineFiles.h"
#include "engine/Equilibrium.h"
#include "engine/GridElement.h"
#include "engine/SolutionDriver.h"

#include <cholmod.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vkr;

namespace {

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    int n = 70, cases = 20, repeat = 5;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--cases" && a + 1 < argc) cases = std::atoi(argv[++a]);
        else if (arg == "--repeat" && a + 1 < argc) repeat = std::max(1, std::atoi(argv[++a]));
        else n = std::atoi(arg.c_str());
    }
    const fs::path dir = fs::temp_directory_path() / ("vkrq5-cholmod-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    bench::writeProject(dir.string() + "/", bench::squareGrid(n, cases));

    // Ours: the best of `repeat` whole runs.
    double oursTotal = 1e30, oursSolve = 0;
    for (int r = 0; r < repeat; ++r) {
        store::AppState s;
        store::openProject(s, (dir / "GRID.dirc").string());
        engine::SolutionDriver driver(s);
        const auto t0 = std::chrono::steady_clock::now();
        if (!driver.runComplete()) return std::fprintf(stderr, "%s\n", driver.failure()->message.c_str()), 1;
        const double t = seconds(t0);
        if (t < oursTotal) oursTotal = t, oursSolve = driver.statistics().seconds[static_cast<std::size_t>(engine::Stage::SolveEquations)];
    }

    // The same equations for CHOLMOD: the upper triangle as triplets, the load vectors.
    store::AppState s;
    store::openProject(s, (dir / "GRID.dirc").string());
    engine::SolutionContext ctx(s);
    ctx.readMasterAndControl();
    const engine::Model& m = ctx.model();
    const engine::EquationLayout& lay = ctx.equationLayout();
    const int neq = lay.neq;
    cholmod_common cc;
    cholmod_start(&cc);
    cholmod_triplet* T = cholmod_allocate_triplet(static_cast<std::size_t>(neq), static_cast<std::size_t>(neq),
                                                  static_cast<std::size_t>(21 * m.elements), 1, CHOLMOD_REAL, &cc);
    auto* ti = static_cast<int*>(T->i);
    auto* tj = static_cast<int*>(T->j);
    auto* tx = static_cast<double*>(T->x);
    for (int e = 1; e <= m.elements; ++e) {
        if (!m.hasStiffness(e)) continue;
        const engine::ElementGeometry g = engine::elementGeometry(m, e);
        const int set = m.materialSet(e);
        const engine::ElementMatrix k =
            engine::gridStiffness(g, m.material(set, 1), m.material(set, 3), m.material(set, 4), m.material(set, 5), m.hinge(e));
        int eq[6];
        for (int l = 0; l < 6; ++l)
            eq[l] = lay.equation[static_cast<std::size_t>(store::dofItem(l < 3 ? m.node1(e) : m.node2(e), l % 3 + 1))];
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                if (eq[r] && eq[c] && eq[r] <= eq[c]) {
                    ti[T->nnz] = eq[r] - 1, tj[T->nnz] = eq[c] - 1, tx[T->nnz] = engine::at(k, r, c);
                    ++T->nnz;
                }
    }
    cholmod_sparse* K = cholmod_triplet_to_sparse(T, 0, &cc);
    cholmod_dense* B = cholmod_zeros(static_cast<std::size_t>(neq), static_cast<std::size_t>(s.LoadCaseCount), CHOLMOD_REAL, &cc);
    for (int i = 1; i <= s.LoadCaseCount; ++i) {
        std::vector<double> R(static_cast<std::size_t>(neq) + 1, 0.0);
        engine::addAppliedLoads(m, lay.equation, ctx.loadCase(i), R);
        for (int j = 1; j <= neq; ++j) static_cast<double*>(B->x)[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(neq) + j - 1] = R[static_cast<std::size_t>(j)];
    }

    cc.supernodal = CHOLMOD_SUPERNODAL;
    double best = 1e30, tAnalyse = 0, tFactor = 0, tSolve = 0;
    cholmod_dense* X = nullptr;
    double factorEntries = 0;
    for (int r = 0; r < repeat; ++r) {
        if (X) cholmod_free_dense(&X, &cc);
        auto t0 = std::chrono::steady_clock::now();
        cholmod_factor* L = cholmod_analyze(K, &cc);
        const double a = seconds(t0);
        t0 = std::chrono::steady_clock::now();
        cholmod_factorize(K, L, &cc);
        const double f = seconds(t0);
        t0 = std::chrono::steady_clock::now();
        X = cholmod_solve(CHOLMOD_A, L, B, &cc);
        const double sv = seconds(t0);
        if (cc.status != CHOLMOD_OK) return std::fprintf(stderr, "CHOLMOD failed (%d)\n", cc.status), 1;
        factorEntries = cc.lnz;
        if (a + f + sv < best) best = a + f + sv, tAnalyse = a, tFactor = f, tSolve = sv;
        cholmod_free_factor(&L, &cc);
    }

    // Both solutions of every case agree (the displacement files of our last run).
    double worst = 0;
    for (int i = 1; i <= s.LoadCaseCount; ++i) {
        const auto u = engine::readRealItems(s, engine::displacementFileName(s, s.LoadCaseNumbers[static_cast<std::size_t>(i)]),
                                             static_cast<std::size_t>(3 * m.nodes));
        double scale = 0, diff = 0;
        for (int item = 1; item <= 3 * m.nodes; ++item)
            if (int e = lay.equation[static_cast<std::size_t>(item)]) {
                const double x = static_cast<double*>(X->x)[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(neq) + e - 1];
                scale = std::max(scale, std::fabs(x));
                diff = std::max(diff, std::fabs(x - u[static_cast<std::size_t>(item)]));
            }
        worst = std::max(worst, diff / scale);
    }

    const double reference = oursTotal - oursSolve + best;
    std::printf("grid %d x %d, %d load cases, %d equations, our profile %lld, CHOLMOD factor %.0f entries (%s)\n", n, n,
                s.LoadCaseCount, neq, static_cast<long long>(lay.profileLength), factorEntries,
                cc.selected >= 0 && cc.method[cc.selected].ordering == CHOLMOD_METIS ? "METIS" : "AMD or another order");
    std::printf("ours:      whole solution %.4f s, of which equation solving %.4f s\n", oursTotal, oursSolve);
    std::printf("CHOLMOD:   analyse %.4f s, factorise %.4f s, solve %.4f s, together %.4f s\n", tAnalyse, tFactor, tSolve, best);
    std::printf("reference: whole solution with CHOLMOD in place of our solver %.4f s\n", reference);
    std::printf("ratio ours / reference: %.3f   (largest relative difference of the displacements: %.1e)\n",
                oursTotal / reference, worst);

    cholmod_free_dense(&X, &cc);
    cholmod_free_dense(&B, &cc);
    cholmod_free_sparse(&K, &cc);
    cholmod_free_triplet(&T, &cc);
    cholmod_finish(&cc);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
