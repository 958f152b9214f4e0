// The reference the solver is measured against: the same square grid solved by our whole
// COMPLETE solution, and its equations solved by CHOLMOD's supernodal sparse Cholesky
// (analysis with its own fill-reducing order, factorisation, all load cases in one
// solve), each run in a fresh process as a command would be. The reference pipeline is
// our run with our whole equation-solving stage replaced by CHOLMOD's three steps: it
// neither reads load vectors nor writes displacement files, which favours it. Built only where CHOLMOD is installed; never a part
// of the program or of the tests.
//
// With --command PROGRAM (the default where the program is built) the whole `PROGRAM
// solve` command is timed as well, process start, reading and durable result writes
// included, by turns with the others, and set against the reference.
//
//   CholmodReference [n] [--cases K] [--repeat R] [--command PROGRAM]   (default n = 70, 20 cases)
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
#include <new>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vkr;

namespace {

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs f in a fresh process (memory first touched there, as for a command run once) and
// returns what it wrote to a shared page; false when it failed.
template <class T, class F>
bool inChild(T& result, F&& f)
{
    auto* shared =
        static_cast<T*>(::mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED) return false;
    new (shared) T();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok = f(*shared);
        std::fflush(stdout);
        std::_Exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const bool ok = child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ok) result = *shared;
    ::munmap(shared, sizeof(T));
    return ok;
}

struct Ours {
    double total = 0, solve = 0;
};

struct Reference {
    double analyse = 0, factorise = 0, solve = 0, factorEntries = 0, worst = 0;
    int neq = 0;
    long long profile = 0;
    bool metis = false;
};

bool runOurs(const fs::path& dir, Ours& out)
{
    store::AppState s;
    store::openProject(s, (dir / "GRID.dirc").string());
    engine::SolutionDriver driver(s);
    const auto t0 = std::chrono::steady_clock::now();
    if (!driver.runComplete()) return std::fprintf(stderr, "%s\n", driver.failure()->message.c_str()), false;
    out.total = seconds(t0);
    out.solve = driver.statistics().seconds[static_cast<std::size_t>(engine::Stage::SolveEquations)];
    return true;
}

// CHOLMOD on the equations of the project, whose displacement files (from our run) it
// is checked against.
bool runCholmod(const fs::path& dir, Reference& out)
{
    store::AppState s;
    store::openProject(s, (dir / "GRID.dirc").string());
    engine::SolutionContext ctx(s);
    ctx.readMasterAndControl();
    const engine::Model& m = ctx.model();
    const engine::EquationLayout& lay = ctx.equationLayout();
    const int neq = lay.neq;
    out.neq = neq, out.profile = lay.profileLength;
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
        const engine::ElementMatrix k = engine::gridStiffness(g, m.material(set, 1), m.material(set, 3),
                                                              m.material(set, 4), m.material(set, 5), m.hinge(e));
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
    const auto cases = static_cast<std::size_t>(s.Control.LoadCaseCount), n = static_cast<std::size_t>(neq);
    cholmod_dense* B = cholmod_zeros(n, cases, CHOLMOD_REAL, &cc);
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
        std::vector<double> R(n + 1, 0.0);
        engine::addAppliedLoads(m, lay.equation, ctx.loadCase(i), R);
        std::copy(R.begin() + 1, R.end(), static_cast<double*>(B->x) + static_cast<std::size_t>(i - 1) * n);
    }

    cc.supernodal = CHOLMOD_SUPERNODAL;
    auto t0 = std::chrono::steady_clock::now();
    cholmod_factor* L = cholmod_analyze(K, &cc);
    out.analyse = seconds(t0);
    t0 = std::chrono::steady_clock::now();
    cholmod_factorize(K, L, &cc);
    out.factorise = seconds(t0);
    t0 = std::chrono::steady_clock::now();
    cholmod_dense* X = cholmod_solve(CHOLMOD_A, L, B, &cc);
    out.solve = seconds(t0);
    if (cc.status != CHOLMOD_OK || !X) return std::fprintf(stderr, "CHOLMOD failed (%d)\n", cc.status), false;
    out.factorEntries = cc.lnz;
    out.metis = cc.selected >= 0 && cc.method[cc.selected].ordering == CHOLMOD_METIS;

    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
        const auto& u = ctx.displacements(i);
        double scale = 0, diff = 0;
        for (int item = 1; item <= 3 * m.nodes; ++item)
            if (int e = lay.equation[static_cast<std::size_t>(item)]) {
                const double x =
                    static_cast<double*>(X->x)[static_cast<std::size_t>(i - 1) * n + static_cast<std::size_t>(e - 1)];
                scale = std::max(scale, std::fabs(x));
                diff = std::max(diff, std::fabs(x - u[static_cast<std::size_t>(item)]));
            }
        out.worst = std::max(out.worst, diff / scale);
    }
    cholmod_free_factor(&L, &cc);
    cholmod_free_dense(&X, &cc);
    cholmod_free_dense(&B, &cc);
    cholmod_free_sparse(&K, &cc);
    cholmod_free_triplet(&T, &cc);
    cholmod_finish(&cc);
    return true;
}

// The wall time of `program solve master` as a process of its own; a negative figure when
// it failed.
double runCommand(const std::string& program, const fs::path& master)
{
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
        ::execl(program.c_str(), program.c_str(), "solve", master.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const double t = seconds(t0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1.0;
}

} // namespace

int main(int argc, char** argv)
{
    int n = 70, cases = 20, repeat = 7;
#ifdef VKRQ5_PROGRAM
    std::string program = VKRQ5_PROGRAM;
#else
    std::string program;
#endif
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--cases" && a + 1 < argc) cases = std::atoi(argv[++a]);
        else if (arg == "--repeat" && a + 1 < argc) repeat = std::max(1, std::atoi(argv[++a]));
        else if (arg == "--command" && a + 1 < argc) program = argv[++a];
        else n = std::atoi(arg.c_str());
    }
    const fs::path dir = fs::temp_directory_path() / ("vkrq5-cholmod-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int written = 0;
    if (!inChild(written,
                 [&](int&) { return bench::writeProject(dir.string() + "/", bench::squareGrid(n, cases)), true; }))
        return 1;

    // Each run in a fresh process, ours and CHOLMOD by turns so that both meet the same
    // machine; the fastest of each counts.
    Ours ours{1e30, 0};
    double bestSolve = 1e30;
    Reference ref;
    double bestRef = 1e30, bestCommand = 1e30;
    for (int r = 0; r < repeat; ++r) {
        if (!program.empty()) {
            const double t = runCommand(program, dir / "GRID.dirc");
            if (t < 0) return std::fprintf(stderr, "%s solve failed\n", program.c_str()), 1;
            bestCommand = std::min(bestCommand, t);
        }
        Ours o;
        if (!inChild(o, [&](Ours& x) { return runOurs(dir, x); })) return 1;
        if (o.total < ours.total) ours = o;
        bestSolve = std::min(bestSolve, o.solve);
        Reference c;
        if (!inChild(c, [&](Reference& x) { return runCholmod(dir, x); })) return 1;
        if (c.analyse + c.factorise + c.solve < bestRef) bestRef = c.analyse + c.factorise + c.solve, ref = c;
    }

    const double reference = ours.total - ours.solve + bestRef;
    std::printf("grid %d x %d, %d load cases, %d equations, our profile %lld, CHOLMOD factor %.0f entries (%s order)\n",
                n, n, cases, ref.neq, ref.profile, ref.factorEntries, ref.metis ? "METIS" : "AMD");
    std::printf(
        "ours:      whole solution %.4f s, of which equation solving %.4f s (fastest equation solving %.4f s)\n",
        ours.total, ours.solve, bestSolve);
    std::printf("CHOLMOD:   analyse %.4f s, factorise %.4f s, solve %.4f s, together %.4f s\n", ref.analyse,
                ref.factorise, ref.solve, bestRef);
    std::printf("reference: whole solution with CHOLMOD in place of our equation-solving stage %.4f s\n", reference);
    std::printf("ratio ours / reference: %.3f   (largest relative difference of the displacements: %.1e)\n",
                ours.total / reference, ref.worst);
    if (!program.empty())
        std::printf("whole command (%s solve, a process of its own): %.4f s; ratio command / reference: %.3f\n",
                    program.c_str(), bestCommand, bestCommand / reference);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
