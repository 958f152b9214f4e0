// The grid element against beam theory derived independently here: the standard
// Euler-Bernoulli bending matrix, hinges by static condensation, torsion as a spring, and
// the rotation of local into global dofs; fixed-end forces against the textbook formulas
// for fixed, propped and simple spans.
#include "engine/GridElement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vkr::engine {
namespace {

using Mat = std::array<std::array<double, 6>, 6>;

// Local dofs per node: w, theta about x' (torsion), theta about y' (bending), with
// dw/dx' = -theta_y'.
Mat localStiffness(double L, double EI, double GJ, int hinge)
{
    // Bending over (w1, ty1, w2, ty2).
    double b[4][4] = {{12, -6 * L, -12, -6 * L},
                      {-6 * L, 4 * L * L, 6 * L, 2 * L * L},
                      {-12, 6 * L, 12, 6 * L},
                      {-6 * L, 2 * L * L, 6 * L, 4 * L * L}};
    // Scaling by EI/L^3 turns the whole-number pattern into the Euler-Bernoulli bending matrix;
    // the signs of the theta_y terms follow from dw/dx' = -theta_y', so b[0][1] = -6EI/L^2.
    for (auto& row : b)
        for (double& v : row) v *= EI / (L * L * L);
    // A hinge frees the end rotation: condense it out (its row and column become zero).
    auto condense = [&](int r) {
        // Static condensation: every term off row and column r becomes b[i][j] - b[i][r] b[r][j] /
        // b[r][r]. Condensing the start rotation of a fixed span turns the w1 term into (12 -
        // 36/4) EI/L^3 = 3EI/L^3 and the end rotation term into (4 - 1) EI/L = 3EI/L, the propped
        // values checked below.
        const double p = b[r][r];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (i != r && j != r) b[i][j] -= b[i][r] * b[r][j] / p;
        // Row and column r are left out of the update, so they are zeroed here to drop the freed
        // rotation.
        for (int i = 0; i < 4; ++i) b[i][r] = b[r][i] = 0.0;
    };
    // Code 3 condenses both ends in turn; after the first, the second pivot is 3EI/L, and
    // condensing it leaves every bending term zero, which the code-3 check below expects.
    if (hinge == 1 || hinge == 3) condense(1);
    if (hinge == 2 || hinge == 3) condense(3);
    // Any code from 1 to 3 also drops the torsion spring GJ/L; every other code, 0 or an unknown
    // one such as 7, keeps it.
    const double t = (hinge == 1 || hinge == 2 || hinge == 3) ? 0.0 : GJ / L;

    Mat k{};
    // Local dofs run w, theta_x', theta_y' per node, so bending lands at 0, 2, 3, 5 and torsion at
    // 1 and 4.
    const int map[4] = {0, 2, 3, 5}; // w1, ty1, w2, ty2 in the six local dofs
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) k[static_cast<std::size_t>(map[i])][static_cast<std::size_t>(map[j])] = b[i][j];
    // Torsion is a spring between the two theta_x' dofs: +GJ/L on the diagonal, -GJ/L across.
    k[1][1] = k[4][4] = t;
    k[1][4] = k[4][1] = -t;
    return k;
}

// Returns T^T K T, where T rotates each node's global rotations into local ones and leaves w
// unchanged; c and s are the member's direction cosines in X and Y.
Mat toGlobal(const Mat& local, double c, double s)
{
    Mat T{};
    for (int n = 0; n < 2; ++n) {
        // o is 0 for the start node and 3 for the end node, so T is block diagonal.
        const auto o = static_cast<std::size_t>(3 * n);
        T[o][o] = 1.0;
        T[o + 1][o + 1] = c, T[o + 1][o + 2] = s;  // theta_x' =  c tx + s ty
        T[o + 2][o + 1] = -s, T[o + 2][o + 2] = c; // theta_y' = -s tx + c ty
    }
    Mat out{};
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) {
            double sum = 0.0;
            for (std::size_t a = 0; a < 6; ++a)
                for (std::size_t b = 0; b < 6; ++b) sum += T[a][i] * local[a][b] * T[b][j];
            out[i][j] = sum;
        }
    return out;
}

// Direction cosines of a member along X and Y.
struct Orientation {
    double c, s;
};

TEST(GridElement, StiffnessMatchesBeamTheoryForEveryHingeCodeAndDirection)
{
    const double E = 2.1e7, I = 3.2e-4, G = 8.4e6, J = 5.1e-4, L = 4.5;
    // The four axis directions plus oblique unit vectors, e.g. (-0.28, 0.96) with 0.0784 + 0.9216
    // = 1.
    const Orientation directions[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6, 0.8}, {-0.28, 0.96}, {0.8, -0.6}};
    // Code 7 lies outside 0 to 3; the expected matrix is built with code 0 for it, so
    // gridStiffness must treat it as no hinge.
    for (int hinge : {0, 1, 2, 3, 7}) {
        for (const auto& d : directions) {
            const ElementGeometry g{L, d.c, d.s};
            const ElementMatrix k = gridStiffness(g, E, I, G, J, hinge);
            const Mat expected = toGlobal(localStiffness(L, E * I, G * J, hinge == 7 ? 0 : hinge), d.c, d.s);
            // The tolerance scales with the largest expected term; the added 1 keeps it above
            // zero.
            double scale = 0.0;
            for (const auto& row : expected)
                for (double v : row) scale = std::max(scale, std::fabs(v));
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j)
                    EXPECT_NEAR(at(k, i, j), expected[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)],
                                1e-12 * (scale + 1.0))
                        << "hinge " << hinge << " c " << d.c << " s " << d.s << " term (" << i + 1 << "," << j + 1
                        << ")";
        }
    }
}

TEST(GridElement, NamedTermsOfAxisAlignedMembers)
{
    // Small whole numbers let EXPECT_DOUBLE_EQ compare each term with its formula.
    const double E = 200, I = 3, G = 80, J = 5, L = 2;
    const double EI = E * I, GJ = G * J;
    // row and col are 1-based. For a member along Y, theta_x' = ty and theta_y' = -tx, so -6EI/L^2
    // at (3,1) along X becomes +6EI/L^2 at (2,1), and GJ/L moves from (2,2) to (3,3).
    struct Case {
        Orientation d;
        int hinge, row, col;
        double expected;
    } cases[] = {
        {{1, 0}, 0, 3, 1, -6 * EI / (L * L)},
        {{1, 0}, 0, 2, 2, GJ / L},
        {{1, 0}, 0, 3, 3, 4 * EI / L},
        {{1, 0}, 0, 6, 3, 2 * EI / L},
        {{0, 1}, 0, 2, 1, 6 * EI / (L * L)},
        {{0, 1}, 0, 2, 2, 4 * EI / L},
        {{0, 1}, 0, 3, 3, GJ / L},
        {{1, 0}, 1, 6, 6, 3 * EI / L},
        {{1, 0}, 1, 1, 1, 3 * EI / (L * L * L)},
        {{1, 0}, 2, 3, 3, 3 * EI / L},
        {{1, 0}, 2, 4, 4, 3 * EI / (L * L * L)},
    };
    for (const auto& c : cases) {
        const ElementMatrix k = gridStiffness({L, c.d.c, c.d.s}, E, I, G, J, c.hinge);
        // Subtracting 1 gives the 0-based indices at takes.
        EXPECT_DOUBLE_EQ(at(k, c.row - 1, c.col - 1), c.expected)
            << "hinge " << c.hinge << " K(" << c.row << "," << c.col << ")";
    }
    // Code 1 frees the start node's rotations entirely; code 3 leaves nothing.
    const ElementMatrix k1 = gridStiffness({L, 1, 0}, E, I, G, J, 1);
    // Along X the global rotations at node 1 equal the local ones, so k1 must have zero rows and
    // columns 1 and 2 (0-based); k3 uses an oblique member to show that code 3 zeroes every term
    // whatever the direction.
    const ElementMatrix k3 = gridStiffness({L, 0.6, 0.8}, E, I, G, J, 3);
    for (int i = 0; i < 6; ++i) {
        for (int r : {1, 2}) {
            EXPECT_EQ(at(k1, r, i), 0.0);
            EXPECT_EQ(at(k1, i, r), 0.0);
        }
        for (int j = 0; j < 6; ++j) EXPECT_EQ(at(k3, i, j), 0.0);
    }
}

TEST(GridElement, MatrixIsReusedOnlyForARunOfEqualMembers)
{
    Model m;
    m.nodes = 4, m.elements = 4, m.materialSets = 2;
    m.coords = {0, 0, 0, 3, 0, 6, 0, 6, 4};
    m.materials = {0, 10, 1, 2, 4, 5, 0, 0, 0, 20, 1, 2, 4, 5, 0, 0, 0};
    m.records = {0, 1, 2, 1, 0, 0, 2, 3, 1, 0, 0, 3, 4, 1, 0, 0, 1, 2, 2, 0, 0};
    m.codes.assign(13, 0);
    ElementMatrixCache cache;
    std::vector<ElementMatrix> formed;
    // Elements are asked for in order 1 to 4; cache.formed() counts the matrices the cache
    // actually built.
    for (int e = 1; e <= 4; ++e) formed.push_back(cache.matrix(m, e, elementGeometry(m, e)));
    // 1 and 2: same span, direction, set and code. 3 turns; 4 has another set.
    EXPECT_EQ(cache.formed(), 3);
    EXPECT_EQ(formed[0], formed[1]);
    // The expected matrices take E = 10 or 20 and I = 2, G = 4, J = 5 from the two material rows,
    // with hinge code 0.
    EXPECT_EQ(formed[2], gridStiffness(elementGeometry(m, 3), 10, 2, 4, 5, 0));
    EXPECT_EQ(formed[3], gridStiffness(elementGeometry(m, 4), 20, 2, 4, 5, 0));
}

// End shears V1, V2 and end moments M1, M2 expected for one hinge code.
struct FixedEndCase {
    int hinge;
    double V1, V2, M1, M2;
};

TEST(GridElement, PointLoadFixedEndForcesFollowTheTextbookSpans)
{
    // a runs from 0 to L, so loads on either end node are covered.
    const double P = -12.5, L = 5.0;
    for (double a : {0.0, 1.0, 2.5, 3.7, 5.0}) {
        const double b = L - a;
        // Fixed-fixed end moments P a b^2 / L^2 and P a^2 b / L^2.
        const double fixedM1 = P * a * b * b / (L * L), fixedM2 = P * a * a * b / (L * L);
        // A hinge at the start leaves the span propped there and fixed at end 2; for a = 2.5:
        // -12.5 * 2.5 * 2.5 * 7.5 / 50 = -11.71875.
        const double proppedAtStart = P * a * b * (L + a) / (2 * L * L); // moment at the fixed end 2
        const double proppedAtEnd = P * a * b * (L + b) / (2 * L * L);   // moment at the fixed end 1
        // Shears of hinged spans are the simple-span reactions P b / L and P a / L shifted by the
        // one end moment over L; code 9 is expected to act like code 0.
        const FixedEndCase cases[] = {
            {0, P * b * b * (L + 2 * a) / (L * L * L), P * a * a * (L + 2 * b) / (L * L * L), fixedM1, fixedM2},
            {1, P * b / L - proppedAtStart / L, P * a / L + proppedAtStart / L, 0.0, proppedAtStart},
            {2, P * b / L + proppedAtEnd / L, P * a / L - proppedAtEnd / L, proppedAtEnd, 0.0},
            {3, P * b / L, P * a / L, 0.0, 0.0},
            {9, P * b * b * (L + 2 * a) / (L * L * L), P * a * a * (L + 2 * b) / (L * L * L), fixedM1, fixedM2},
        };
        for (const auto& c : cases) {
            const FixedEndForces f = pointFixedEnd(P, a, L, c.hinge);
            EXPECT_NEAR(f.V1, c.V1, 1e-12) << "hinge " << c.hinge << " a " << a;
            EXPECT_NEAR(f.V2, c.V2, 1e-12) << "hinge " << c.hinge << " a " << a;
            EXPECT_NEAR(f.M1, c.M1, 1e-12) << "hinge " << c.hinge << " a " << a;
            EXPECT_NEAR(f.M2, c.M2, 1e-12) << "hinge " << c.hinge << " a " << a;
            // Whatever the code, the two shears together carry the whole load.
            EXPECT_NEAR(f.V1 + f.V2, P, 1e-12);
        }
    }
    // Mid-span of a fixed span: V1 = P / 2 = 4 and M1 = P L / 8 = 4.
    const FixedEndForces mid = pointFixedEnd(8.0, 2.0, 4.0, 0);
    EXPECT_DOUBLE_EQ(mid.V1, 4.0);
    EXPECT_DOUBLE_EQ(mid.M1, 8.0 * 4.0 / 8.0);
    // A load on the start node goes wholly into V1, with no moments, exactly.
    const FixedEndForces onStart = pointFixedEnd(8.0, 0.0, 4.0, 0);
    EXPECT_EQ(onStart.V1, 8.0);
    EXPECT_EQ(onStart.V2, 0.0);
    EXPECT_EQ(onStart.M1, 0.0);
    EXPECT_EQ(onStart.M2, 0.0);
}

TEST(GridElement, DistributedLoadFixedEndForcesForEveryHingeCode)
{
    // With w = -3 on L = 6: fixed ends carry wL^2/12 = -9; a propped span carries wL^2/8 = -13.5
    // at its fixed end, with shears 3/8 at the hinge and 5/8 at the fixed end.
    const double w = -3.0, L = 6.0;
    const FixedEndCase cases[] = {
        {0, w * L / 2, w * L / 2, w * L * L / 12, w * L * L / 12},
        {1, 3 * w * L / 8, 5 * w * L / 8, 0.0, w * L * L / 8},
        {2, 5 * w * L / 8, 3 * w * L / 8, w * L * L / 8, 0.0},
        {3, w * L / 2, w * L / 2, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        const FixedEndForces f = distributedFixedEnd(w, L, c.hinge);
        EXPECT_DOUBLE_EQ(f.V1, c.V1) << "hinge " << c.hinge;
        EXPECT_DOUBLE_EQ(f.V2, c.V2) << "hinge " << c.hinge;
        EXPECT_DOUBLE_EQ(f.M1, c.M1) << "hinge " << c.hinge;
        EXPECT_DOUBLE_EQ(f.M2, c.M2) << "hinge " << c.hinge;
    }
}

TEST(GridElement, EquivalentNodalLoadsTurnWithTheMember)
{
    const double w = 2.0, L = 3.0;
    // Fixed-fixed forces for w = 2, L = 3: shears 3 and end moments 1.5.
    const FixedEndForces f = distributedFixedEnd(w, L, 0);
    // Along X the end moments land on the rotation about Y, the start one negated; along Y they
    // move to the rotation about X with the signs swapped, as theta_y' = -s tx + c ty gives.
    const std::array<double, 6> alongX = {w * L / 2, 0, -w * L * L / 12, w * L / 2, 0, w * L * L / 12};
    const std::array<double, 6> alongY = {w * L / 2, w * L * L / 12, 0, w * L / 2, -w * L * L / 12, 0};
    const auto x = equivalentNodalLoads(f, 1, 0), y = equivalentNodalLoads(f, 0, 1);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(x[i] + 0.0, alongX[i]) << i;
        EXPECT_DOUBLE_EQ(y[i] + 0.0, alongY[i]) << i;
    }
}

TEST(GridElement, VolumeLoadIsAUniformLoadTimesTheArea)
{
    Model m;
    m.nodes = 2, m.elements = 1, m.materialSets = 1;
    m.coords = {0, 0, 0, 4, 0};
    m.materials = {0, 100, 0.25, 1, 1, 1, 0, 0, 0};
    m.records = {0, 1, 2, 1, 2, 0};
    m.codes.assign(7, 0);
    // The load of -24 times the area 0.25 gives the uniform load -6; the expected forces use
    // length 4 and hinge code 2, as in the element's record.
    const ElementLoad load{1, -24.0, 0.0};
    const ElementLoadEffect v = elementLoadEffect(m, LoadKind::Volume, 1, load, 4.0);
    const FixedEndForces u = distributedFixedEnd(-24.0 * 0.25, 4.0, 2);
    EXPECT_EQ(v.w, -6.0);
    EXPECT_EQ(v.ends.V1, u.V1);
    EXPECT_EQ(v.ends.M1, u.M1);
    EXPECT_EQ(v.ends.V2, u.V2);
}

TEST(GridElement, SectionCorrectionsAreTheFixedBeamsShearAndMoment)
{
    // Fixed-fixed span under w: M(x) = -M1 + V1 x - w x^2 / 2, which is w L^2 / 24 at mid-span.
    const double w = 6.0, L = 4.0;
    const FixedEndForces f = distributedFixedEnd(w, L, 0);
    // With w = 6, L = 4: M1 = 8 and V1 = 12, so M(2) = -8 + 24 - 12 = 4 = w L^2 / 24, and the
    // shear is zero by symmetry.
    EXPECT_DOUBLE_EQ(distributedSection(f, w, L / 2).M, w * L * L / 24);
    EXPECT_DOUBLE_EQ(distributedSection(f, w, L / 2).V, 0.0);
    // A point load at a = 1: the sides of the load; a section under the load belongs to end 2.
    const FixedEndForces p = pointFixedEnd(10.0, 1.0, L, 3);
    // Left of the load at x = 0.5: V = 7.5 and M = 7.5 * 0.5 = 3.75.
    EXPECT_DOUBLE_EQ(pointSection(p, 1.0, L, 0.5).V, 7.5);
    EXPECT_DOUBLE_EQ(pointSection(p, 1.0, L, 0.5).M, 3.75);
    // At x = 1 the load already counts: V = 7.5 - 10 = -2.5 and M = 7.5 * 1 = 7.5.
    EXPECT_DOUBLE_EQ(pointSection(p, 1.0, L, 1.0).V, -2.5);
    EXPECT_DOUBLE_EQ(pointSection(p, 1.0, L, 1.0).M, 7.5);
    // Right of the load: M = 7.5 * 3 - 10 * 2 = 2.5.
    EXPECT_DOUBLE_EQ(pointSection(p, 1.0, L, 3.0).M, 2.5);
}

} // namespace
} // namespace vkr::engine
