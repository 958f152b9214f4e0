// What the solution makes of models at the edge of solvability: dofs that no member
// stiffens, settlements alone, and near-mechanisms that a tiny pivot would hide.
#include "app/cli/Options.h"
#include "engine/SolveCommand.h"
#include "support/ProjectBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vkr::engine {
namespace {

using test::CommandResult;
using test::ProjectBuilder;

constexpr double E = 2.5e7, A = 0.18, I = 5.4e-3, G = 1.04e7, J = 3.7e-3;

CommandResult runSolve(const ProjectBuilder& p)
{
    return test::runCommand(vkr::cli::solveCommand, {p.master().string()});
}

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Two equal spans L of a torsionless beam along X on three simple supports (Z only),
// uniform load w. Nothing stiffens the rotations about X (the beam's own axis): each is
// held at zero with one warning, and the moments are those of the continuous beam:
// wL²/8 over the middle support, 9wL²/128 at 3L/8 from an end support.
TEST(HeldDofs, ATorsionlessLineOfBeamsSolvesAsAContinuousBeam)
{
    const double L = 6.0, w = -12.0;
    ProjectBuilder p;
    p.material(E, A, I, G, 0.0);
    const int n1 = p.node(0, 0), n2 = p.node(L, 0), n3 = p.node(2 * L, 0);
    for (int n : {n1, n2, n3}) p.lock(n, 1, 0, 0);
    p.element(n1, n2, 1, 0, 7); // sections at L/8 steps: 3L/8 is the third
    p.element(n2, n3, 1, 0, 7);
    p.loadCase(1).uniform = {{9999, w}};
    p.write();
    const CommandResult r = runSolve(p);
    ASSERT_EQ(r.code, 0) << r.err;
    for (double v : test::printedResiduals(r.out)) EXPECT_LT(v, 1e-10);
    EXPECT_EQ(count(r.out, "Warning: No element stiffens node "), 3) << r.out;
    for (int n : {n1, n2, n3})
        EXPECT_NE(r.out.find("Warning: No element stiffens node " + std::to_string(n) +
                             ", dof 2 (rotation about X) and no load acts on it: it is held at zero."),
                  std::string::npos);
    const auto f = test::forceRecord(p, ".s01", 1);
    EXPECT_NEAR(std::fabs(f[3 * 8 + 2]), std::fabs(w * L * L / 8), 1e-9) << "moment over the middle support";
    EXPECT_NEAR(std::fabs(f[3 * 3 + 2]), std::fabs(9 * w * L * L / 128), 1e-9) << "largest span moment";
    EXPECT_NEAR(test::reaction(p.file(".R01"), n2)[0], -w * L * 10 / 8, 1e-9);
    EXPECT_NEAR(test::reaction(p.file(".R01"), n1)[0], -w * L * 3 / 8, 1e-9);
}

// A case of settlements alone applies no force: its residual is measured against the
// reactions the settlement causes, or, where it only tilts the structure, against the
// forces of K·D itself; never a division by zero.
TEST(Residual, SettlementsAloneGiveASmallFiniteResidual)
{
    struct Case {
        const char* what;
        int supports; // 3: continuous beam (the settlement bends it); 2: a simple span (it only tilts)
    };
    for (const Case& c : {Case{"continuous beam", 3}, Case{"simple span", 2}}) {
        SCOPED_TRACE(c.what);
        ProjectBuilder p;
        p.material(E, A, I, G, J);
        std::vector<int> n;
        for (int k = 0; k < c.supports; ++k) n.push_back(p.node(5.0 * k, 0));
        for (int k = 0; k < c.supports; ++k) p.lock(n[static_cast<std::size_t>(k)], 1, 1, 0);
        for (int k = 0; k + 1 < c.supports; ++k)
            p.element(n[static_cast<std::size_t>(k)], n[static_cast<std::size_t>(k) + 1]);
        p.loadCase(1).uniform = {{9999, -10.0}};
        p.loadCase(2).nodal = {{static_cast<double>(n.back()), 1, -0.02}};
        p.write();
        const CommandResult r = runSolve(p);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto res = test::printedResiduals(r.out);
        ASSERT_EQ(res.size(), 2u) << r.out;
        for (double v : res) {
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_LT(v, 1e-10);
        }
        // The settlement of the last support: 2 cm there, and no load to balance.
        EXPECT_DOUBLE_EQ(test::displacements(p, 2)[static_cast<std::size_t>(3 * (c.supports - 1))], -0.02);
    }
}

// A grid held in Z along one edge only: it turns about that edge, whatever its members'
// torsion constant; a tiny J (the work-around once tried for J = 0) must not make it look
// solvable. It fails, and no result is left behind.
TEST(Residual, AGridHeldAlongOneEdgeWithATinyJFails)
{
    ProjectBuilder p;
    p.material(E, A, I, G, 1e-12);
    constexpr int N = 4;
    auto id = [](int i, int j) { return 1 + j * N + i; };
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            const int n = p.node(2.0 * i, 2.0 * j);
            if (i == 0) p.lock(n, 1, 0, 0);
        }
    for (int j = 0; j < N; ++j)
        for (int i = 0; i + 1 < N; ++i) p.element(id(i, j), id(i + 1, j));
    for (int i = 0; i < N; ++i)
        for (int j = 0; j + 1 < N; ++j) p.element(id(i, j), id(i, j + 1));
    p.loadCase(1).uniform = {{9999, -10.0}};
    p.write();
    const CommandResult r = runSolve(p);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(r.err.find("The structure is a mechanism") != std::string::npos ||
                r.err.find("do not balance its loads") != std::string::npos)
        << r.err;
    for (const char* ext : {".ds01", ".s0101", ".R01", ".reac", ".scb01", ".Dcom"}) EXPECT_FALSE(p.exists(ext)) << ext;
}

// One member of 3 along X, clamped at its start.
void cantilever(ProjectBuilder& p, double inertia, double torsion)
{
    p.material(E, A, inertia, G, torsion);
    p.lock(p.node(0, 0), 1, 1, 1);
    p.node(3, 0);
    p.element(1, 2);
}

// Near-mechanisms either solve to a residual below 1e-10 or fail: never a result that
// does not balance its loads.
TEST(Residual, NearMechanismsSolveAccuratelyOrFail)
{
    struct Case {
        const char* what;
        std::function<void(ProjectBuilder&)> build;
    };
    const Case cases[] = {
        {"a cantilever with a tiny I",
         [](ProjectBuilder& p) {
             cantilever(p, 1e-14, J);
             p.loadCase(1).point = {{1, -10.0, 3.0}};
         }},
        {"a cantilever with a tiny J under torsion",
         [](ProjectBuilder& p) {
             cantilever(p, I, 1e-14);
             p.loadCase(1).nodal = {{2, 2, 5.0}};
         }},
        {"a simple span with a hinge pair at its middle",
         [](ProjectBuilder& p) {
             p.material(E, A, I, G, J);
             p.lock(p.node(0, 0), 1, 1, 0);
             p.node(3, 0);
             p.lock(p.node(6, 0), 1, 1, 0);
             p.element(1, 2, 1, 2);
             p.element(2, 3, 1, 1);
             p.loadCase(1).point = {{1, -10.0, 1.5}};
         }},
        {"a beam line whose turning only a tiny J resists, loaded through a cross beam",
         [](ProjectBuilder& p) {
             p.material(E, A, I, G, 1e-16);
             p.lock(p.node(0, 0), 1, 1, 0);
             p.node(4, 0);
             p.lock(p.node(8, 0), 1, 0, 0);
             p.node(4, 3);
             p.element(1, 2), p.element(2, 3), p.element(2, 4);
             p.loadCase(1).nodal = {{4, 1, -20.0}};
         }},
        {"the torsionless cross beams of a two-girder deck",
         [](ProjectBuilder& p) {
             p.material(E, A, I, G, 1e-12);
             for (double y : {0.0, 3.0})
                 for (double x : {0.0, 5.0, 10.0}) p.node(x, y);
             for (int n : {1, 3, 4, 6}) p.lock(n, 1, 0, 0);
             p.element(1, 2), p.element(2, 3), p.element(4, 5), p.element(5, 6), p.element(2, 5);
             p.loadCase(1).point = {{5, -50.0, 1.0}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder p;
        c.build(p);
        p.write();
        const CommandResult r = runSolve(p);
        if (r.code == 0) {
            const auto res = test::printedResiduals(r.out);
            ASSERT_FALSE(res.empty());
            for (double v : res) EXPECT_LT(v, 1e-10) << r.out;
        } else {
            EXPECT_EQ(r.code, 1);
            EXPECT_FALSE(p.exists(".ds01"));
            EXPECT_FALSE(p.exists(".s0101"));
        }
    }
}

} // namespace
} // namespace vkr::engine
