// Equation numbering, column heights and the cut into equation blocks, and the files of
// the numbering and stiffness stages.
#include "common/Error.h"
#include "engine/EquationLayout.h"
#include "engine/GridElement.h"
#include "engine/Stages.h"
#include "support/ProjectBuilder.h"

#include <gtest/gtest.h>

namespace vkr::engine {
namespace {

using test::ProjectBuilder;

// Counts and heights only: the blocking reads nothing else.
struct FakeModel {
    Model model;
    EquationLayout layout;
    FakeModel(int nodes, int sets, std::vector<std::int32_t> heights)
    {
        model.nodes = nodes, model.materialSets = sets;
        layout.neq = static_cast<int>(heights.size());
        layout.height = {0};
        layout.height.insert(layout.height.end(), heights.begin(), heights.end());
        for (int h : heights) layout.profileLength += h + 1;
    }
};

TEST(EquationLayout, NumbersNodeByNodeAndTakesHeightsFromEveryElement)
{
    ProjectBuilder p;
    p.material(200, 1, 2, 80, 3);
    const int n1 = p.node(0, 0), n2 = p.node(2, 0), n3 = p.node(4, 0), n4 = p.node(4, 3);
    p.lock(n1, 1, 1, 1);
    p.lock(n2, 0, 1, 0);
    p.lock(n4, 1, 1, 1);
    p.element(n1, n2);
    p.element(n2, n3, 0); // no material set: still widens the columns
    p.element(n1, n4);    // both ends fully locked: changes nothing
    p.loadCase(1).nodal = {{3, 1, 1.0}};
    p.write();
    auto s = p.open();
    SolutionContext ctx(*s);
    const EquationLayout& lay = ctx.equationLayout();
    EXPECT_EQ(lay.neq, 5);
    EXPECT_EQ(lay.equation, (std::vector<std::int32_t>{0, 0, 0, 0, 1, 0, 2, 3, 4, 5, 0, 0, 0}));
    EXPECT_EQ(lay.height, (std::vector<std::int32_t>{0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(lay.profileLength, 15);
    EXPECT_EQ(lay.blocks, 1);
    EXPECT_EQ(lay.blockSize, 15);
    EXPECT_EQ(lay.diagonal, (std::vector<std::int64_t>{0, 1, 3, 6, 10, 15}));
}

struct BlockingCase {
    const char* what;
    int nodes, sets;
    std::vector<std::int32_t> heights;
    std::int64_t limit;
    int blocks;
    std::int64_t blockSize;
    int maxeq;
    std::vector<int> last, coupled;
    std::vector<std::int64_t> diagonal;
};

TEST(EquationLayout, BlockingRules)
{
    const std::vector<std::int32_t> six = {0, 1, 2, 3, 4, 5}; // profile 21
    const BlockingCase cases[] = {
        {"fits the block size", 2, 1, six, 1000, 1, 21, 6, {0, 6}, {0, 1}, {0, 1, 3, 6, 10, 15, 21}},
        // Bsize = min(34 - 12, (34 - 6) / 2) = 14 < 21, but 21 < 22 on both other counts.
        {"fits beside the model", 2, 1, six, 34, 1, 21, 6, {0, 6}, {0, 1}, {0, 1, 3, 6, 10, 15, 21}},
        // Bsize = min(21, 13) = 13: cut where column 5 would end at 15.
        {"two blocks", 2, 1, six, 33, 2, 13, 4, {0, 4, 6}, {0, 1, 1}, {0, 1, 3, 6, 10, 5, 11}},
        // Bsize = min(6, 6) = 6 = the profile: the walk ends with one block after all.
        {"walk gives one block", 2, 1, {0, 1, 2}, 18, 1, 6, 3, {0, 3}, {0, 1}, {0, 1, 3, 6}},
        // Bsize 4; columns of heights 0,1,1,1 | 0,1: block 3 starts with a column of its own.
        {"three blocks, the last on its own",
         8,
         1,
         {0, 1, 1, 1, 0, 1},
         32,
         3,
         4,
         2,
         {0, 2, 4, 6},
         {0, 1, 1, 3},
         {0, 1, 3, 2, 4, 1, 3}},
        // A column reaching back two blocks couples block 3 to block 1.
        {"coupling two blocks back",
         8,
         1,
         {0, 1, 1, 1, 3, 1},
         32,
         4,
         4,
         2,
         {0, 2, 4, 5, 6},
         {0, 1, 1, 1, 3},
         {0, 1, 3, 2, 4, 4, 2}},
    };
    for (const auto& c : cases) {
        FakeModel f(c.nodes, c.sets, c.heights);
        chooseBlocking(f.layout, f.model, c.limit);
        EXPECT_EQ(f.layout.blocks, c.blocks) << c.what;
        EXPECT_EQ(f.layout.blockSize, c.blockSize) << c.what;
        EXPECT_EQ(f.layout.maxBlockEquations, c.maxeq) << c.what;
        EXPECT_EQ(f.layout.blockLast, c.last) << c.what;
        EXPECT_EQ(f.layout.blockCoupled, c.coupled) << c.what;
        EXPECT_EQ(f.layout.diagonal, c.diagonal) << c.what;
        for (int b = 1; b <= f.layout.blocks; ++b)
            EXPECT_LE(f.layout.blockCoupled[static_cast<std::size_t>(b)], b) << c.what;
    }
}

TEST(EquationLayout, ModelsThatDoNotFitAreRefusedWithAReason)
{
    struct Case {
        int nodes, sets;
        std::vector<std::int32_t> heights;
        std::int64_t limit;
        const char* reason;
    } cases[] = {
        {2, 1, {0, 1, 2, 3, 4, 5}, 10, "no room for an equation block"},
        {2, 1, {0, 1, 2, 3, 4, 5}, 17, "column of equation 6"},
        {100, 1, std::vector<std::int32_t>(300, 0), 302, "more than 250 blocks"},
    };
    for (const auto& c : cases) {
        FakeModel f(c.nodes, c.sets, c.heights);
        try {
            chooseBlocking(f.layout, f.model, c.limit);
            ADD_FAILURE() << c.reason << ": accepted";
        } catch (const Error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            EXPECT_NE(what.find("work limit of " + std::to_string(c.limit)), std::string::npos) << what;
        }
    }
}

// A cantilever pair on a line, every equation free but at the two ends.
void threeNodeBeam(ProjectBuilder& p)
{
    p.material(200, 0.5, 2, 80, 3);
    const int n1 = p.node(0, 0), n2 = p.node(2, 0), n3 = p.node(3, 4);
    p.lock(n1, 1, 1, 1);
    p.lock(n2, 0, 1, 0);
    p.element(n1, n2);
    p.element(n2, n3);
    auto& lc = p.loadCase(3);
    lc.nodal = {{3, 1, 5.0}, {3, 2, -1.0}};
    lc.uniform = {{2, -2.0}};
    p.write();
}

// A model that fits in one block keeps the stages' temporaries in memory: none reaches the disk.
TEST(PrepareEquations, HandsOverTheSummaryTheEquationNumbersAndTheAssembledProfile)
{
    ProjectBuilder p;
    threeNodeBeam(p);
    auto s = p.open();
    SolutionContext ctx(*s);
    runStages(ctx, true, Stage::FormLoadVectors);

    const TemporaryFiles& t = ctx.temporaries;
    EXPECT_EQ(t.readText("P.PCN", 100), "5,5,1,15\r\n");
    EXPECT_EQ(t.readReals("P.EQU", 10, 0), (std::vector<double>{0, 0, 0, 1, 0, 2, 3, 4, 5, 5}));
    EXPECT_EQ(t.readInts("P.J1", 9, 0), (std::vector<std::int32_t>{1, 3, 6, 10, 15, 1, 1, 1, 5}));
    for (const char* never : {".PCN", ".EQU", ".K1", ".J1", ".R3"}) EXPECT_FALSE(p.exists(never)) << never;

    // The profile holds the upper triangle of the global matrix, assembled here densely.
    const Model& m = ctx.model();
    double K[6][6] = {};
    const int eq[3][3] = {{0, 0, 0}, {1, 0, 2}, {3, 4, 5}};
    for (int e = 1; e <= 2; ++e) {
        const ElementMatrix k = gridStiffness(elementGeometry(m, e), 200, 2, 80, 3, 0);
        const int nodes[2] = {m.node1(e) - 1, m.node2(e) - 1};
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 6; ++b) {
                const int P = eq[nodes[a / 3]][a % 3], Q = eq[nodes[b / 3]][b % 3];
                if (P && Q) K[P][Q] += at(k, a, b);
            }
    }
    ASSERT_TRUE(ctx.inCoreProfile);
    const std::vector<double> profile(ctx.inCoreProfile->values.begin() + 1, ctx.inCoreProfile->values.end());
    ASSERT_EQ(profile.size(), 15u);
    const int diag[6] = {0, 1, 3, 6, 10, 15}, top[6] = {0, 1, 1, 1, 1, 1};
    for (int j = 1; j <= 5; ++j)
        for (int r = top[j]; r <= j; ++r)
            EXPECT_NEAR(profile[static_cast<std::size_t>(diag[j] - (j - r) - 1)], K[r][j], 1e-9)
                << "K(" << r << "," << j << ")";

    // The load vector of case 3: nodal forces at free dofs, and the uniform load's
    // equivalent loads at node 2 (w, thetaY) and node 3.
    const auto R = t.readReals("P.R3", 5, 0);
    const ElementGeometry g = elementGeometry(m, 2);
    const auto f = equivalentNodalLoads(distributedFixedEnd(-2.0, g.length, 0), g.c, g.s);
    const std::vector<double> expected = {f[0], f[2], 5.0 + f[3], -1.0 + f[4], f[5]};
    ASSERT_EQ(R.size(), 5u);
    for (std::size_t j = 0; j < 5; ++j) EXPECT_NEAR(R[j], expected[j], 1e-12) << j;

    EXPECT_EQ(s->StatusTable[2].start, "10:20:30");
    EXPECT_EQ(s->StatusTable[2].date, "04-15-2005");
    EXPECT_EQ(s->StatusTable[3].end, "10:20:30");
    EXPECT_EQ(s->StatusTable[5].date, "");
}

TEST(PrepareEquations, EveryDofLockedGivesTheNodalValuesAsDisplacements)
{
    ProjectBuilder p;
    p.material(200, 0.5, 2, 80, 3);
    const int n1 = p.node(0, 0), n2 = p.node(4, 0);
    p.lock(n1, 1, 1, 1);
    p.lock(n2, 1, 1, 1);
    p.element(n1, n2, 1, 2); // hinge at node 2
    p.loadCase(1).nodal = {{2, 1, -0.01}, {1, 3, 0.002}};
    p.loadCase(2).uniform = {{1, -6.0}};
    p.write();
    const auto result = test::solveComplete(p);
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(p.exists(".PCN"));
    EXPECT_FALSE(p.exists(".EQU"));
    EXPECT_FALSE(p.exists(".K1"));
    EXPECT_EQ(test::displacements(p, 1), test::readDoubles(p.file(".fc01")));
    EXPECT_EQ(test::displacements(p, 2), std::vector<double>(6, 0.0));

    // Case 2: a propped span (hinge at node 2) between locked nodes: forces from the loads alone.
    const double w = -6.0, L = 4.0;
    EXPECT_NEAR(test::reaction(p.file(".R02"), 1)[0], -5 * w * L / 8, 1e-12);
    EXPECT_NEAR(test::reaction(p.file(".R02"), 2)[0], -3 * w * L / 8, 1e-12);
    EXPECT_NEAR(test::reaction(p.file(".R02"), 1)[2], w * L * L / 8, 1e-12);
    EXPECT_NEAR(test::reaction(p.file(".R02"), 2)[2], 0.0, 1e-12);
}

} // namespace
} // namespace vkr::engine
