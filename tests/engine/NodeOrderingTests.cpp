// The node order the equations are numbered in: reverse Cuthill-McKee on small graphs
// worked by hand, and whole solutions of one structure under several user numberings,
// each the independent check of the others.
#include "engine/NodeOrdering.h"
#include "store/ModelViews.h"
#include "support/ProjectBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace vkr::engine {
namespace {

using test::ProjectBuilder;

struct OrderingCase {
    const char* what;
    int nodes;
    std::vector<std::pair<int, int>> links;
    std::vector<int> inactive;
    std::vector<int> rcm, sloan;
};

TEST(NodeOrdering, ReverseCuthillMcKeeAndSloanOnGraphsWorkedByHand)
{
    const OrderingCase cases[] = {
        // The chain 3-1-4-5-2 runs from its end of least number, 2, to 3; reverse
        // Cuthill-McKee turns it round.
        {"a scrambled chain", 5, {{3, 1}, {1, 4}, {4, 5}, {5, 2}}, {}, {3, 1, 4, 5, 2}, {2, 5, 4, 1, 3}},
        // Parts in the order of their lowest node; a repeated link, a link to itself and
        // links through a node without equations (4) join nothing more.
        {"parts, repeats and a node without equations",
         7,
         {{1, 2}, {2, 1}, {2, 3}, {4, 4}, {1, 4}, {4, 5}, {5, 6}},
         {4},
         {3, 2, 1, 6, 5, 7},
         {1, 2, 3, 5, 6, 7}},
        // A star from leaf 1 towards leaf 2: Cuthill-McKee takes the leaves by number
        // once it reaches the centre; Sloan numbers the leaves farther from 2 before the
        // centre, whose neighbours would all join the front.
        {"a star", 5, {{3, 1}, {3, 2}, {3, 4}, {3, 5}}, {}, {5, 4, 2, 3, 1}, {1, 4, 5, 3, 2}},
        // The square 1-2-4-3 with the diagonal 1-4: 2 and 3 have the least degree.
        {"a square with a diagonal", 4, {{1, 2}, {2, 4}, {4, 3}, {3, 1}, {1, 4}}, {}, {3, 4, 1, 2}, {2, 1, 4, 3}},
    };
    for (const auto& c : cases) {
        std::vector<bool> active(static_cast<std::size_t>(c.nodes) + 1, true);
        for (int k : c.inactive) active[static_cast<std::size_t>(k)] = false;
        EXPECT_EQ(reverseCuthillMcKee(c.nodes, c.links, active), c.rcm) << c.what;
        EXPECT_EQ(sloanOrder(c.nodes, c.links, active), c.sloan) << c.what;
    }
}

// Stations (i, j) of a grillage long x wide, beams along both directions; the user's
// numbering comes from `number`, everything else (element order, loads, supports) is
// the same whatever it is.
struct Strip {
    static constexpr int Long = 12, Wide = 3;
    std::vector<int> number; // station i * Wide + j -> node

    int node(int i, int j) const { return number[static_cast<std::size_t>(i * Wide + j)]; }

    void build(ProjectBuilder& p) const
    {
        p.material(2.5e7, 0.12, 1.6e-3, 1.0e7, 2.2e-3);
        p.material(2.5e7, 0.08, 0.9e-3, 1.0e7, 1.1e-3);
        std::vector<int> station(number.size());
        for (std::size_t s = 0; s < number.size(); ++s)
            station[static_cast<std::size_t>(number[s] - 1)] = static_cast<int>(s);
        for (int s : station) p.node(2.0 * (s / Wide), 1.5 * (s % Wide));
        for (int i = 0; i < Long; i += 4)
            for (int j = 0; j < Wide; ++j) p.lock(node(i, j), 1, 0, 0);
        p.lock(node(Long - 1, 0), 1, 1, 1);
        for (int i = 0; i + 1 < Long; ++i)
            for (int j = 0; j < Wide; ++j) p.element(node(i, j), node(i + 1, j), 1, 0, (i + j) % 3 == 0 ? 2 : 0);
        for (int i = 0; i < Long; ++i)
            for (int j = 0; j + 1 < Wide; ++j) p.element(node(i, j), node(i, j + 1), 2);
        auto& lc = p.loadCase(2, 1.5);
        lc.uniform = {{9999, -5.0}};
        lc.point = {{7, -20.0, 0.8}};
        // A force, a moment and a settlement of a support.
        lc.nodal = {{static_cast<double>(node(6, 1)), 1, -30.0},
                    {static_cast<double>(node(10, 2)), 3, 4.0},
                    {static_cast<double>(node(4, 2)), 1, -0.002}};
        p.write();
    }
};

Strip numbered(const char* how)
{
    Strip s;
    s.number.resize(Strip::Long * Strip::Wide);
    for (int i = 0; i < Strip::Long; ++i)
        for (int j = 0; j < Strip::Wide; ++j) {
            const auto station = static_cast<std::size_t>(i * Strip::Wide + j);
            s.number[station] = std::string(how) == "along" ? j * Strip::Long + i + 1 : static_cast<int>(station) + 1;
        }
    if (std::string(how) == "random") std::shuffle(s.number.begin(), s.number.end(), std::mt19937(20260101));
    return s;
}

struct Solved {
    std::int64_t profile = 0, userOrderProfile = 0;
    int blocks = 0;
    bool renumbered = false;
    std::vector<double> u;                      // by station and dof
    std::vector<std::vector<double>> forces;    // by element
    std::vector<std::array<double, 3>> support; // reactions of the supported stations
};

Solved solveStrip(const Strip& strip, std::int64_t workLimit = store::DefaultWorkLimit)
{
    ProjectBuilder p;
    strip.build(p);
    Solved out;
    {
        auto s = p.open(workLimit);
        SolutionContext ctx(*s);
        ctx.readMasterAndControl();
        const EquationLayout& lay = ctx.equationLayout();
        out.profile = lay.profileLength, out.userOrderProfile = lay.userOrderProfileLength, out.blocks = lay.blocks;
        out.renumbered = !std::is_sorted(lay.nodeOrder.begin(), lay.nodeOrder.end());
    }
    const auto r = test::solveComplete(p, workLimit);
    EXPECT_TRUE(r.ok) << (r.failure ? r.failure->message : std::string());
    EXPECT_TRUE(r.warnings.empty());
    const auto u = test::displacements(p, 2);
    for (int i = 0; i < Strip::Long; ++i)
        for (int j = 0; j < Strip::Wide; ++j)
            for (int d = 1; d <= 3; ++d)
                out.u.push_back(u[static_cast<std::size_t>(store::dofItem(strip.node(i, j), d) - 1)]);
    const test::ForceRecords forces(p, ".s02");
    for (int e = 1; e <= Strip::Long * (Strip::Wide - 1) + Strip::Wide * (Strip::Long - 1); ++e)
        out.forces.push_back(forces(e));
    for (int i = 0; i < Strip::Long; i += 4)
        for (int j = 0; j < Strip::Wide; ++j) out.support.push_back(test::reaction(p.file(".R02"), strip.node(i, j)));
    return out;
}

void expectSameResults(const Solved& a, const Solved& b, const std::string& what)
{
    auto scaleOf = [](const std::vector<double>& v) {
        double m = 0;
        for (double x : v) m = std::max(m, std::fabs(x));
        return m;
    };
    const double uScale = scaleOf(a.u);
    ASSERT_EQ(a.u.size(), b.u.size());
    for (std::size_t k = 0; k < a.u.size(); ++k)
        EXPECT_NEAR(a.u[k], b.u[k], 1e-12 * uScale) << what << " displacement " << k;
    ASSERT_EQ(a.forces.size(), b.forces.size());
    for (std::size_t e = 0; e < a.forces.size(); ++e) {
        ASSERT_EQ(a.forces[e].size(), b.forces[e].size());
        const double fScale = std::max(1.0, scaleOf(a.forces[e]));
        for (std::size_t k = 0; k < a.forces[e].size(); ++k)
            EXPECT_NEAR(a.forces[e][k], b.forces[e][k], 1e-12 * fScale)
                << what << " element " << e + 1 << " item " << k;
    }
    for (std::size_t s = 0; s < a.support.size(); ++s)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(a.support[s][c], b.support[s][c], 1e-12 * std::max(1.0, std::fabs(a.support[s][c])))
                << what << " support " << s;
}

TEST(NodeOrdering, AnyNumberingGivesTheSameResultsAndAShortProfile)
{
    const Solved across = solveStrip(numbered("across"));
    const Solved along = solveStrip(numbered("along"));
    const Solved random = solveStrip(numbered("random"));
    // The user's order across the short side is already short; along the long side and
    // at random it is not, and the numbering must not follow it.
    EXPECT_GT(along.userOrderProfile, 2 * across.userOrderProfile);
    EXPECT_GT(random.userOrderProfile, 2 * across.userOrderProfile);
    EXPECT_TRUE(along.renumbered);
    EXPECT_TRUE(random.renumbered);
    const std::int64_t best = std::min({across.profile, along.profile, random.profile});
    for (const Solved* s : {&across, &along, &random}) {
        EXPECT_LE(s->profile, s->userOrderProfile);
        EXPECT_LE(10 * s->profile, 12 * best);
    }
    expectSameResults(across, along, "along");
    expectSameResults(across, random, "random");
}

TEST(NodeOrdering, SeveralEquationBlocksInTheNewOrderMatchTheInCoreSolution)
{
    const Strip strip = numbered("random");
    const Solved inCore = solveStrip(strip);
    const Solved blocked = solveStrip(strip, 1000);
    EXPECT_EQ(inCore.blocks, 1);
    EXPECT_GE(blocked.blocks, 3);
    EXPECT_TRUE(blocked.renumbered);
    expectSameResults(inCore, blocked, "work limit 1000");
}

TEST(NodeOrdering, MechanismMessagesNameTheUsersNodeAndDof)
{
    // The strip numbered along its length, and user node 1 held only in Z at the end of
    // a member hinged at both ends: its rotations have no stiffness.
    ProjectBuilder p;
    p.material(2.5e7, 0.12, 1.6e-3, 1.0e7, 2.2e-3);
    const int loose = p.node(7.0, 5.0);
    p.lock(loose, 1, 0, 0);
    constexpr int Long = 10, Wide = 3;
    auto node = [&](int i, int j) { return 1 + j * Long + i + 1; };
    for (int j = 0; j < Wide; ++j)
        for (int i = 0; i < Long; ++i) p.lock(p.node(2.0 * i, 2.0 * j), i % 3 == 0 ? 1 : 0, 0, 0);
    for (int j = 0; j < Wide; ++j)
        for (int i = 0; i + 1 < Long; ++i) p.element(node(i, j), node(i + 1, j));
    for (int i = 0; i < Long; ++i)
        for (int j = 0; j + 1 < Wide; ++j) p.element(node(i, j), node(i, j + 1));
    p.element(node(4, 1), loose, 1, 3);
    p.loadCase(1).uniform = {{9999, -3.0}};
    p.write();

    {
        auto s = p.open();
        SolutionContext ctx(*s);
        ctx.readMasterAndControl();
        const EquationLayout& lay = ctx.equationLayout();
        // The loose node's rotations are not equations 1 and 2 as the user's order would make them.
        EXPECT_NE(lay.equation[static_cast<std::size_t>(store::dofItem(loose, 2))], 1);
        EXPECT_LT(lay.profileLength, lay.userOrderProfileLength);
    }
    // Unloaded, the two rotations are held at zero, each named in the user's numbering.
    {
        const auto r = test::solveComplete(p);
        ASSERT_TRUE(r.ok) << (r.failure ? r.failure->message : "");
        const std::string warnings = [&] {
            std::string all;
            for (const auto& w : r.warnings) all += w + "\n";
            return all;
        }();
        EXPECT_NE(warnings.find("No element stiffens node 1, dof 2 (rotation about X) and no load acts on it: it is "
                                "held at zero."),
                  std::string::npos)
            << warnings;
        EXPECT_NE(warnings.find("No element stiffens node 1, dof 3 (rotation about Y)"), std::string::npos) << warnings;
    }
    // A moment on one of them has nothing to resist it: a mechanism.
    p.loadCase(1).nodal = {{static_cast<double>(loose), 2, 5.0}};
    p.write();
    const auto r = test::solveComplete(p);
    ASSERT_FALSE(r.ok);
    ASSERT_TRUE(r.failure);
    EXPECT_NE(r.failure->message.find("The structure is a mechanism: no element stiffens node 1, dof 2 (rotation about "
                                      "X) carries a load in load case 1."),
              std::string::npos)
        << r.failure->message;
    EXPECT_FALSE(p.exists(".ds01"));
}

} // namespace
} // namespace vkr::engine
