// Whole solutions of small structures whose answers are known in closed form: nodal
// displacements, element force records and support reactions. Sign conventions: w and
// forces along +Z, rotations by the right-hand rule (so along +X, thetaY = -dw/dx);
// element records hold (T, V, M) with V and M those the nodes exert at end 1, the
// sagging moment positive under gravity.
#include "support/ProjectBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vkr::engine {
namespace {

using test::ProjectBuilder;

constexpr double E = 2.0e8, A = 0.02, I = 1.0e-4, G = 8.0e7, J = 2.0e-4;
constexpr double EI = E * I, GJ = G * J;

void expectNear(const std::vector<double>& got, const std::vector<double>& expected, double tol,
                const std::string& what)
{
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], tol) << what << " item " << i + 1;
}

void expectNear3(const std::array<double, 3>& got, const std::array<double, 3>& expected, double tol,
                 const std::string& what)
{
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], tol) << what << " component " << i + 1;
}

void solveOk(const ProjectBuilder& p)
{
    const auto r = test::solveComplete(p);
    ASSERT_TRUE(r.ok) << (r.failure ? r.failure->message : std::string());
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
}

struct Direction {
    double c, s;
};

TEST(Structures, CantileverWithTipForceInSeveralDirections)
{
    const double L = 5.0, P = -12.0;
    for (const Direction d : {Direction{1, 0}, Direction{0, 1}, Direction{0.6, 0.8}, Direction{-0.8, 0.6}}) {
        const std::string what = "c=" + std::to_string(d.c) + " s=" + std::to_string(d.s);
        ProjectBuilder p;
        p.material(E, A, I, G, J);
        const int n1 = p.node(1, 2), n2 = p.node(1 + L * d.c, 2 + L * d.s);
        p.lock(n1, 1, 1, 1);
        p.element(n1, n2, 1, 0, 3);
        p.loadCase(1).nodal = {{2, 1, P}};
        p.write();
        solveOk(p);

        // Bending rotation about y' at the tip: -dw/dx' = -P L^2 / 2EI; globally
        // thetaX = -s thetaY', thetaY = c thetaY'.
        const double bend = -P * L * L / (2 * EI);
        const double w = P * L * L * L / (3 * EI);
        expectNear(test::displacements(p, 1), {0, 0, 0, w, -d.s * bend, d.c * bend}, 1e-12, what);

        std::vector<double> record = {0, -P, P * L};
        for (double x : {L / 4, L / 2, 3 * L / 4}) record.insert(record.end(), {0, -P, P * (L - x)});
        record.insert(record.end(), {0, -P, 0, L});
        expectNear(test::forceRecord(p, ".s01", 1), record, 1e-9, what);
        // The support holds the force and its moment P L about the member's y' axis.
        expectNear3(test::reaction(p.file(".R01"), 1), {-P, -d.s * P * L, d.c * P * L}, 1e-9, what);
        EXPECT_NEAR(test::volumeOf(p.file(".R01"), 1), A * L, 1e-15);
        EXPECT_FALSE(p.exists(".Dcom"));
        EXPECT_EQ(test::readDoubles(p.file(".scb01")), test::readDoubles(p.file(".s0101")));
        EXPECT_EQ(test::readDoubles(p.file(".reac")), test::readDoubles(p.file(".R01")));
    }
}

TEST(Structures, CantileverUnderNodalMomentsAndTorque)
{
    const double L = 4.0, My = 3.0, T = 2.0, c = 0.6, s = 0.8;
    ProjectBuilder p;
    p.material(E, A, I, G, J);
    const int n1 = p.node(0, 0), n2 = p.node(L, 0), n3 = p.node(L * c, -L * s - 10), n4 = p.node(0, -10);
    p.lock(n1, 1, 1, 1);
    p.lock(n4, 1, 1, 1);
    p.element(n1, n2);
    p.element(n4, n3);
    // Node 2: a moment about +Y. Node 3: a torque T about the skew member's own axis.
    p.loadCase(1).nodal = {{2, 3, My}, {3, 2, T * c}, {3, 3, T * -s}};
    p.write();
    solveOk(p);
    const auto u = test::displacements(p, 1);
    const double twist = T * L / GJ;
    expectNear(std::vector<double>(u.begin() + 3, u.begin() + 9),
               {-My * L * L / (2 * EI), 0, My * L / EI, 0, c * twist, -s * twist}, 1e-12, "tips");
    // Constant moment -My along member 1 (hogging); constant torque T along member 2.
    expectNear(test::forceRecord(p, ".s01", 1), {0, 0, -My, 0, 0, -My, L}, 1e-9, "member 1");
    expectNear(test::forceRecord(p, ".s01", 2), {T, 0, 0, T, 0, 0, L}, 1e-9, "member 2");
    expectNear3(test::reaction(p.file(".R01"), 1), {0, 0, -My}, 1e-9, "support 1");
    expectNear3(test::reaction(p.file(".R01"), 4), {0, -T * c, T * s}, 1e-9, "support 4");
}

TEST(Structures, SimplySupportedSpanUnderUniformLoad)
{
    const double L = 6.0, w = -10.0;
    // One element with a section at mid-span, and the same span as two elements with a
    // node at mid-span.
    ProjectBuilder p;
    p.material(E, A, I, G, J);
    const int a = p.node(0, 0), b = p.node(L, 0), c = p.node(0, 5), m = p.node(L / 2, 5), d = p.node(L, 5);
    for (int n : {a, b, c, d}) p.lock(n, 1, 1, 0);
    p.element(a, b, 1, 0, 1);
    p.element(c, m);
    p.element(m, d);
    p.loadCase(1).uniform = {{1, w}, {2, w}, {3, w}};
    p.write();
    solveOk(p);
    const auto u = test::displacements(p, 1);
    const double end = -w * L * L * L / (24 * EI);
    EXPECT_NEAR(u[2], end, 1e-12);
    EXPECT_NEAR(u[5], -end, 1e-12);
    EXPECT_NEAR(u[3 * (m - 1)], 5 * w * L * L * L * L / (384 * EI), 1e-12);
    EXPECT_NEAR(u[3 * (c - 1) + 2], end, 1e-12);
    expectNear(test::forceRecord(p, ".s01", 1), {0, -w * L / 2, 0, 0, 0, -w * L * L / 8, 0, w * L / 2, 0, L}, 1e-9,
               "span");
    expectNear(test::forceRecord(p, ".s01", 2), {0, -w * L / 2, 0, 0, 0, -w * L * L / 8, L / 2}, 1e-9, "half span");
    expectNear3(test::reaction(p.file(".R01"), a), {-w * L / 2, 0, 0}, 1e-9, "support a");
    expectNear3(test::reaction(p.file(".R01"), d), {-w * L / 2, 0, 0}, 1e-9, "support d");
}

TEST(Structures, ProppedCantileverUnderUniformLoad)
{
    const double L = 8.0, w = -3.0;
    ProjectBuilder p;
    p.material(E, A, I, G, J);
    const int n1 = p.node(0, 0), n2 = p.node(L, 0);
    p.lock(n1, 1, 1, 1);
    p.lock(n2, 1, 0, 0);
    p.element(n1, n2, 1, 0, 3);
    p.loadCase(1).uniform = {{1, w}};
    p.write();
    solveOk(p);
    EXPECT_NEAR(test::displacements(p, 1)[5], w * L * L * L / (48 * EI), 1e-12);
    // Sagging moment M(x) = R2 (L - x) - q (L - x)^2 / 2 with q = -w and R2 = 3 q L / 8.
    auto M = [&](double x) { return -w * (3 * L * (L - x) / 8 - (L - x) * (L - x) / 2); };
    auto V = [&](double x) { return -5 * w * L / 8 + w * x; };
    std::vector<double> record;
    for (double x : {0.0, L / 4, L / 2, 3 * L / 4, L}) record.insert(record.end(), {0, V(x), M(x)});
    record.push_back(L);
    expectNear(test::forceRecord(p, ".s01", 1), record, 1e-9, "propped");
    expectNear3(test::reaction(p.file(".R01"), 1), {-5 * w * L / 8, 0, w * L * L / 8}, 1e-9, "fixed end");
    expectNear3(test::reaction(p.file(".R01"), 2), {-3 * w * L / 8, 0, 0}, 1e-9, "prop");
}

TEST(Structures, ProppedCantileverWithASettlingProp)
{
    const double L = 5.0, delta = -0.02;
    ProjectBuilder p;
    p.material(E, A, I, G, J);
    const int n1 = p.node(0, 0), n2 = p.node(L, 0);
    p.lock(n1, 1, 1, 1);
    p.lock(n2, 1, 0, 0);
    p.element(n1, n2);
    p.loadCase(1).nodal = {{2, 1, delta}};
    p.write();
    solveOk(p);
    // w(x) = delta (3 L x^2 - x^3) / (2 L^3): the prop keeps its settlement, the end turns.
    expectNear(test::displacements(p, 1), {0, 0, 0, delta, 0, -3 * delta / (2 * L)}, 1e-14, "displacements");
    const double F = 3 * EI * delta / (L * L * L);
    expectNear3(test::reaction(p.file(".R01"), 2), {F, 0, 0}, 1e-9, "prop");
    expectNear3(test::reaction(p.file(".R01"), 1), {-F, 0, F * L}, 1e-9, "fixed end");
}

TEST(Structures, HingedMembersCarryNoMomentAtTheirHinges)
{
    const double L1 = 3.0, L2 = 2.0, P = -9.0, w = -4.0;
    // A cantilever 1-2 with a hinged link to a support at 3: with code 1 (link 2 -> 3),
    // code 2 (link 3 -> 2) the link turns freely and carries nothing.
    for (int code : {1, 2}) {
        ProjectBuilder p;
        p.material(E, A, I, G, J);
        const int n1 = p.node(0, 0), n2 = p.node(L1, 0), n3 = p.node(L1 + L2, 0);
        p.lock(n1, 1, 1, 1);
        p.lock(n3, 1, 1, 0);
        p.element(n1, n2);
        if (code == 1) p.element(n2, n3, 1, 1);
        else p.element(n3, n2, 1, 2);
        p.loadCase(1).nodal = {{2, 1, P}};
        p.write();
        solveOk(p);
        const double w2 = P * L1 * L1 * L1 / (3 * EI);
        expectNear(test::displacements(p, 1), {0, 0, 0, w2, 0, -P * L1 * L1 / (2 * EI), 0, 0, w2 / L2}, 1e-12,
                   "code " + std::to_string(code));
        expectNear3(test::reaction(p.file(".R01"), 3), {0, 0, 0}, 1e-9, "code " + std::to_string(code));
        expectNear3(test::reaction(p.file(".R01"), 1), {-P, 0, P * L1}, 1e-9, "code " + std::to_string(code));
        expectNear(test::forceRecord(p, ".s01", 2), {0, 0, 0, 0, 0, 0, L2}, 1e-9, "link");
    }

    // Code 3: a loaded link with no stiffness hangs on the cantilever as a simple beam.
    ProjectBuilder p;
    p.material(E, A, I, G, J);
    const int n1 = p.node(0, 0), n2 = p.node(L1, 0), n3 = p.node(L1 + L2, 0);
    p.lock(n1, 1, 1, 1);
    p.lock(n3, 1, 1, 1);
    p.element(n1, n2);
    p.element(n2, n3, 1, 3, 1);
    p.loadCase(1).uniform = {{2, w}};
    p.write();
    solveOk(p);
    const double F = w * L2 / 2;
    EXPECT_NEAR(test::displacements(p, 1)[3], F * L1 * L1 * L1 / (3 * EI), 1e-12);
    expectNear(test::forceRecord(p, ".s01", 2), {0, -F, 0, 0, 0, -w * L2 * L2 / 8, 0, F, 0, L2}, 1e-9, "simple link");
    expectNear3(test::reaction(p.file(".R01"), 3), {-F, 0, 0}, 1e-9, "link support");
    expectNear3(test::reaction(p.file(".R01"), 1), {-F, 0, F * L1}, 1e-9, "cantilever support");
}

TEST(Structures, PointLoadsAllElementRecordsAndVolumeLoads)
{
    // Two simple spans side by side, each supported at both ends in w and thetaX.
    const double L = 4.0, P = -8.0, wAll = -1.5, gamma = -25.0;
    ProjectBuilder p;
    p.material(E, A, I, G, J);
    const int a = p.node(0, 0), b = p.node(L, 0), c = p.node(0, 3), d = p.node(L, 3);
    for (int n : {a, b, c, d}) p.lock(n, 1, 1, 0);
    p.element(a, b, 1, 0, 1);
    p.element(c, d, 1, 0, 1);
    auto& lc = p.loadCase(1);
    lc.point = {{2, P, L / 2}};
    lc.uniform = {{9999, wAll}, {2, wAll}};
    lc.volume = {{1, gamma}};
    p.write();
    solveOk(p);
    // Span 1: uniform wAll + gamma A; span 2: 2 wAll and P at mid-span (the section under
    // the load belongs to the end-2 side).
    const double q1 = wAll + gamma * A, q2 = 2 * wAll;
    expectNear(test::forceRecord(p, ".s01", 1), {0, -q1 * L / 2, 0, 0, 0, -q1 * L * L / 8, 0, q1 * L / 2, 0, L}, 1e-9,
               "span 1");
    expectNear(test::forceRecord(p, ".s01", 2),
               {0, -q2 * L / 2 - P / 2, 0, 0, P / 2, -q2 * L * L / 8 - P * L / 4, 0, q2 * L / 2 + P / 2, 0, L}, 1e-9,
               "span 2");
    EXPECT_NEAR(test::reaction(p.file(".R01"), c)[0], -q2 * L / 2 - P / 2, 1e-9);
    EXPECT_NEAR(test::displacements(p, 1)[2], -q1 * L * L * L / (24 * EI), 1e-12);
    EXPECT_NEAR(test::displacements(p, 1)[3 * (c - 1) + 2], -q2 * L * L * L / (24 * EI) - P * L * L / (16 * EI), 1e-12);
}

TEST(Structures, ElementsWithoutStiffnessGiveZeroRecordsAndNoVolume)
{
    const double L = 3.0, P = 5.0;
    ProjectBuilder p;
    p.material(E, A, I, G, J);
    p.material(0.0, 1.0, I, G, J); // E = 0: ignored
    p.material(E, 0.5, I, G, J);   // used by nothing
    const int n1 = p.node(0, 0), n2 = p.node(L, 0), n3 = p.node(L, 4);
    p.lock(n1, 1, 1, 1);
    p.lock(n3, 1, 1, 1);
    p.element(n1, n2);
    p.element(n2, n3, 0, 0, 2);
    p.element(n2, n3, 2);
    auto& lc = p.loadCase(1);
    lc.nodal = {{2, 1, P}};
    lc.uniform = {{2, 7.0}, {3, 7.0}};
    p.write();
    // The loads on the two members left out go nowhere, and the engineer is told so.
    const auto r = test::solveComplete(p);
    ASSERT_TRUE(r.ok) << (r.failure ? r.failure->message : std::string());
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_EQ(r.warnings[0], "Load case 1, uniform load 1 acts on element 2, which has no material set: the element "
                             "takes no part in the analysis and the load is lost.");
    EXPECT_EQ(r.warnings[1], "Load case 1, uniform load 2 acts on element 3, whose material set 2 has E = 0: the "
                             "element takes no part in the analysis and the load is lost.");
    EXPECT_NEAR(test::displacements(p, 1)[3], P * L * L * L / (3 * EI), 1e-12);
    EXPECT_EQ(test::forceRecord(p, ".s01", 2), (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(test::forceRecord(p, ".s01", 3), (std::vector<double>{0, 0, 0, 0, 0, 0, 4}));
    EXPECT_NEAR(test::volumeOf(p.file(".R01"), 1), A * L, 1e-15);
    EXPECT_EQ(test::volumeOf(p.file(".R01"), 2), 0.0);
    EXPECT_EQ(test::volumeOf(p.file(".R01"), 3), 0.0);
}

TEST(Structures, AMechanismStopsTheSolutionNamingNodeAndDof)
{
    // Node 2 is held only by a member hinged at both ends: its rotations have no stiffness.
    ProjectBuilder p;
    p.material(E, A, I, G, J);
    const int n1 = p.node(0, 0), n2 = p.node(2, 0);
    p.lock(n1, 1, 1, 1);
    p.lock(n2, 1, 0, 0);
    p.element(n1, n2, 1, 3);
    p.loadCase(1).nodal = {{2, 2, 1.0}};
    p.write();
    const std::string masterBefore = test::readFile(p.master());
    const auto r = test::solveComplete(p);
    ASSERT_FALSE(r.ok);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->stage, Stage::SolveEquations);
    EXPECT_NE(r.failure->message.find("The structure is a mechanism: no element stiffens node 2, dof 2 (rotation about "
                                      "X) carries a load in load case 1."),
              std::string::npos)
        << r.failure->message;
    EXPECT_NE(r.failure->message.find("every member at the node released by hinges"), std::string::npos);
    EXPECT_EQ(r.log.back().substr(8), "   ... Stopped in equation solving ...");
    for (const char* ext : {".ds01", ".s0101", ".R01", ".reac", ".K1", ".J1", ".PCN", ".EQU"})
        EXPECT_FALSE(p.exists(ext)) << ext;
    EXPECT_EQ(test::readFile(p.master()), masterBefore);
}

} // namespace
} // namespace vkr::engine
