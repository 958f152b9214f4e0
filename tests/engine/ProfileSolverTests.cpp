// The active-column factorisation and the solution of profile matrices, against dense
// Gaussian elimination written here.
#include "engine/EquationLayout.h"
#include "engine/ProfileSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace vkr::engine {
namespace {

// A symmetric, diagonally dominant (so positive definite) matrix with the given column
// heights, entries from a fixed seed.
struct SkylineMatrix {
    // Column j's entries above the diagonal start at row j - height[j]. So with height 2 at j = 3,
    // rows 1 and 2 are stored, and with height 0 the column holds its diagonal alone.
    int n;
    // Index 0 holds a placeholder 0, so height[j] belongs to column j for j from 1 to n.
    std::vector<int> height;            // 1..n
    std::vector<std::vector<double>> a; // dense, 1-based
    SkylineMatrix(std::vector<int> heights, unsigned seed) : n(static_cast<int>(heights.size()))
    {
        height = {0};
        height.insert(height.end(), heights.begin(), heights.end());
        // Row 0 and column 0 are never filled, so every index below runs from 1 to n.
        a.assign(static_cast<std::size_t>(n + 1), std::vector<double>(static_cast<std::size_t>(n + 1), 0.0));
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        for (int j = 1; j <= n; ++j)
            for (int r = j - height[static_cast<std::size_t>(j)]; r < j; ++r) a[r][j] = a[j][r] = u(gen);
        // Each diagonal is 1 plus the sum of the off-diagonal magnitudes in its row. That strict
        // dominance keeps every pivot positive, and the fixed seed makes the entries repeat from
        // run to run.
        for (int j = 1; j <= n; ++j) {
            double sum = 1.0;
            for (int k = 1; k <= n; ++k) sum += k == j ? 0.0 : std::fabs(a[j][k]);
            a[j][j] = sum;
        }
    }
    int top(int j) const { return j - height[static_cast<std::size_t>(j)]; }
};

// The matrix and right-hand side are taken by value, so the caller's copies stay intact.
// Elimination runs without row exchanges, which the diagonal dominance allows.
std::vector<double> denseSolve(std::vector<std::vector<double>> a, std::vector<double> b)
{
    // b is 1-based, so it holds n + 1 values.
    const int n = static_cast<int>(b.size()) - 1;
    for (int k = 1; k <= n; ++k)
        for (int i = k + 1; i <= n; ++i) {
            const double f = a[i][k] / a[k][k];
            // The loop starts at column k because columns before k in row i are already
            // eliminated.
            for (int j = k; j <= n; ++j) a[i][j] -= f * a[k][j];
            b[i] -= f * b[k];
        }
    for (int i = n; i >= 1; --i) {
        for (int j = i + 1; j <= n; ++j) b[i] -= a[i][j] * b[j];
        b[i] /= a[i][i];
    }
    return b;
}

// The matrix cut into the blocks that chooseBlocking gives for `limit`.
std::vector<ProfileBlock> blocksOf(const SkylineMatrix& m, std::int64_t limit, int nodes)
{
    // Only the equation count, the heights and the profile length are set here. chooseBlocking
    // derives the block count, first and last columns, coupling, block size and diagonal positions
    // from them.
    Model model;
    model.nodes = nodes, model.materialSets = 1;
    EquationLayout lay;
    lay.neq = m.n;
    lay.height.assign(m.height.begin(), m.height.end());
    // Each column adds its height plus its diagonal. The Heights table below sums to 44 over 16
    // columns, so the profile length is 60.
    for (int j = 1; j <= m.n; ++j) lay.profileLength += m.height[static_cast<std::size_t>(j)] + 1;
    chooseBlocking(lay, model, limit);
    std::vector<ProfileBlock> blocks;
    for (int b = 1; b <= lay.blocks; ++b) {
        ProfileBlock block;
        block.number = b;
        block.coupled = lay.blockCoupled[static_cast<std::size_t>(b)];
        block.first = lay.blockFirst(b);
        block.last = lay.blockLast[static_cast<std::size_t>(b)];
        // Each block's value array is one longer than the chosen block size, whatever its own
        // columns need.
        block.values.assign(static_cast<std::size_t>(lay.blockSize) + 1, 0.0);
        for (int j = block.first; j <= block.last; ++j)
            block.diagonal.push_back(static_cast<std::int32_t>(lay.diagonal[static_cast<std::size_t>(j)]));
        for (int j = block.first; j <= block.last; ++j)
            for (int r = m.top(j); r <= j; ++r) *block.at(r, j) = m.a[r][j];
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// The blocks and the factoriser are kept together because solve needs both: the reduced profile
// values in the blocks and the pivots in the factoriser.
struct Factored {
    std::vector<ProfileBlock> blocks;
    ProfileFactorizer f;
};

Factored factorise(std::vector<ProfileBlock> blocks, int neq)
{
    ProfileFactorizer f(neq);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // Each block is admitted first, then reduced by every earlier block from its coupled one
        // up to the block before it, and only then reduced within itself. Block numbers start at
        // 1, so block c sits at index c - 1.
        f.admit(blocks[b]);
        for (int c = blocks[b].coupled; c < blocks[b].number; ++c)
            f.reduceBy(blocks[b], blocks[static_cast<std::size_t>(c - 1)]);
        f.reduceWithin(blocks[b]);
    }
    return {std::move(blocks), std::move(f)};
}

// The cases share one RightHandSides. They are reduced forward through the blocks in order,
// divided by the pivots, then back-substituted through the blocks in reverse. Entry 0 of each case
// is ignored, and n comes from the first case.
RightHandSides solve(const Factored& fac, const std::vector<std::vector<double>>& cases)
{
    RightHandSides y;
    y.cases = static_cast<int>(cases.size());
    const int n = static_cast<int>(cases[0].size()) - 1;
    y.values.assign(static_cast<std::size_t>((n + 1) * y.cases), 0.0);
    for (int k = 0; k < y.cases; ++k)
        for (int j = 1; j <= n; ++j) y.at(j, k) = cases[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
    for (const auto& b : fac.blocks) forwardReduce(b, fac.f, y);
    divideByPivots(fac.f.pivots(), y);
    for (auto b = fac.blocks.rbegin(); b != fac.blocks.rend(); ++b) backSubstitute(*b, fac.f, y);
    return y;
}

// The heights include zeros at columns 1 and 7, which couple to nothing above them. The tallest
// column is 15, with 7 entries above its diagonal.
const std::vector<int> Heights = {0, 1, 2, 1, 3, 4, 0, 2, 5, 3, 1, 6, 2, 4, 7, 3};

TEST(ProfileSolver, FactorReproducesTheMatrixAndSolvesLikeGaussianElimination)
{
    const SkylineMatrix m(Heights, 7);
    // A limit of 1000000 with 100 nodes leaves the whole profile in one block, as the next line
    // requires.
    const Factored fac = factorise(blocksOf(m, 1000000, 100), m.n);
    ASSERT_EQ(fac.blocks.size(), 1u);
    const ProfileBlock& b = fac.blocks[0];
    // K(r, j) = sum over k of U(k, r) d(k) U(k, j), U unit upper triangular in the profile.
    auto U = [&](int r, int j) { return r == j ? 1.0 : (r < m.top(j) || r > j) ? 0.0 : *b.at(r, j); };
    for (int j = 1; j <= m.n; ++j)
        for (int r = 1; r <= j; ++r) {
            double sum = 0.0;
            // k stops at r because U(k, r) is 0 for k > r.
            for (int k = 1; k <= r; ++k) sum += U(k, r) * fac.f.pivots()[static_cast<std::size_t>(k)] * U(k, j);
            EXPECT_NEAR(sum, m.a[r][j], 1e-12 * m.a[j][j]) << "(" << r << "," << j << ")";
        }

    std::vector<std::vector<double>> cases;
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-5.0, 5.0);
    // Twenty-six cases: five groups of four in one pass, one more group, two alone.
    constexpr int Cases = 26;
    for (int k = 0; k < Cases; ++k) {
        cases.emplace_back(static_cast<std::size_t>(m.n + 1), 0.0);
        for (int j = 1; j <= m.n; ++j) cases.back()[static_cast<std::size_t>(j)] = u(gen);
    }
    RightHandSides together = solve(fac, cases);
    for (int k = 0; k < Cases; ++k) {
        const auto expected = denseSolve(m.a, cases[static_cast<std::size_t>(k)]);
        RightHandSides alone = solve(fac, {cases[static_cast<std::size_t>(k)]});
        for (int j = 1; j <= m.n; ++j) {
            EXPECT_NEAR(together.at(j, k), expected[static_cast<std::size_t>(j)], 1e-12) << "case " << k << " eq " << j;
            // Equality is exact: a case must get the same rounding whether it is solved in a group
            // or alone.
            EXPECT_EQ(together.at(j, k), alone.at(j, 0)) << "a case solved with others must not change";
        }
    }
}

TEST(ProfileSolver, BlocksGiveTheSameFactorAsOneBlock)
{
    const SkylineMatrix m(Heights, 11);
    const Factored whole = factorise(blocksOf(m, 1000000, 100), m.n);
    std::vector<double> rhs(static_cast<std::size_t>(m.n + 1), 0.0);
    // The right-hand side cycles 0, 1, -1 for j = 1, 2, 3 and onward.
    for (int j = 1; j <= m.n; ++j) rhs[static_cast<std::size_t>(j)] = j % 3 - 1.0;
    const RightHandSides reference = solve(whole, {rhs});
    // N = 10, M = 1: q = 28, 3N = 30; limits whose Bsize = (L - 30) / 2 is 8, 10, 14.
    for (std::int64_t limit : {46, 50, 58}) {
        const Factored cut = factorise(blocksOf(m, limit, 10), m.n);
        ASSERT_GT(cut.blocks.size(), 1u) << limit;
        const RightHandSides y = solve(cut, {rhs});
        for (int j = 1; j <= m.n; ++j) {
            // Exact equality means every cut must do the same arithmetic in the same order as the
            // single block.
            EXPECT_EQ(cut.f.pivots()[static_cast<std::size_t>(j)], whole.f.pivots()[static_cast<std::size_t>(j)])
                << limit << " d(" << j << ")";
            EXPECT_EQ(y.at(j, 0), reference.at(j, 0)) << limit << " y(" << j << ")";
        }
    }
}

TEST(ProfileSolver, OneEquationAndAZeroPivot)
{
    SkylineMatrix one({0}, 1);
    // The constructor set this diagonal to 1, and it is replaced by 4, so 10 / 4 gives 2.5.
    one.a[1][1] = 4.0;
    const Factored f1 = factorise(blocksOf(one, 1000, 1), 1);
    EXPECT_EQ(f1.f.pivots()[1], 4.0);
    EXPECT_EQ(solve(f1, {{0.0, 10.0}}).at(1, 0), 2.5);

    // Equation 2 has no stiffness at all: its pivot is 0, its row is skipped, and the
    // run goes on with finite values everywhere.
    SkylineMatrix m({0, 1, 1}, 5);
    // Row and column 2 are cleared, but the diagonals of 1 and 3 keep their constructed values. So
    // equations 1 and 3 separate, each solved by its own division, while 7 passes through equation
    // 2 unchanged.
    m.a[1][2] = m.a[2][1] = m.a[2][3] = m.a[3][2] = m.a[2][2] = 0.0;
    const Factored f = factorise(blocksOf(m, 1000, 1), 3);
    EXPECT_EQ(f.f.pivots()[2], 0.0);
    const RightHandSides y = solve(f, {{0.0, 3.0, 7.0, 5.0}});
    EXPECT_DOUBLE_EQ(y.at(1, 0), 3.0 / m.a[1][1]);
    EXPECT_EQ(y.at(2, 0), 7.0);
    EXPECT_DOUBLE_EQ(y.at(3, 0), 5.0 / m.a[3][3]);
}

} // namespace
} // namespace vkr::engine
