/*
 * Tests the grillage generator end to end: parameters go through generateGrillage to a model,
 * writeProject writes it into a temporary directory, solveProject solves it, and displacements and
 * reactions are read back from the result files. The model is also inspected directly for skewed
 * support lines, material sets and element counts. Results are set against a beam formula and
 * against the same grid built node by node, the generated numbering is measured by profile length,
 * and bad parameters and the command line must give named messages and write nothing.
 */
#include "app/cli/Options.h"
#include "support/ExchangeFixture.h"
#include "support/ProjectBuilder.h"

#include "engine/EngineFiles.h"
#include "engine/EquationLayout.h"
#include "exchange/Grillage.h"
#include "exchange/ProjectTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace vkr;
using namespace vkr::test;

namespace {

exchange::MaterialData general(double E, double A, double I, double G, double J)
{
    exchange::MaterialData m;
    m.E = E, m.A = A, m.I = I, m.G = G, m.J = J;
    return m;
}

// Writes the generated model with a fixed clock and returns the path of the master file.
fs::path generate(const TempDir& dir, const exchange::GrillageParameters& p, const std::string& name = "DECK")
{
    exchange::WriteOptions o;
    o.clock = fixedClock();
    return exchange::writeProject(exchange::generateGrillage(p), dir.path(), name, o).master;
}

// The displacement of dof d of the node at (x, y).
double displacementAt(const fs::path& master, int caseNumber, double x, double y, int dof)
{
    store::AppState s;
    store::openProject(s, master.string());
    const store::ModelArrays a = store::readModelArrays(s, store::ModelReading::Analysis);
    const auto xy = a.coords();
    const std::vector<double> d =
        readDoubles(master.parent_path() / (s.Project.ProjectName + ".ds" + store::caseSuffix(caseNumber)));
    for (int k = 1; k <= a.nodes; ++k)
        if (std::fabs(xy.x(k) - x) < 1e-9 && std::fabs(xy.y(k) - y) < 1e-9)
            return d[static_cast<std::size_t>(store::dofItem(k, dof) - 1)];
    ADD_FAILURE() << "no node at " << x << ", " << y;
    return 0.0;
}

double reactionSum(const fs::path& file)
{
    const std::vector<double> r = readDoubles(file);
    double sum = 0;
    // r[0] is the number of reaction records, four values each; index 1 + 4k + 1 takes the second
    // value of record k, the one these tests sum against the total vertical load.
    for (int k = 0; k < static_cast<int>(r[0]); ++k) sum += r[static_cast<std::size_t>(1 + 4 * k + 1)];
    return sum;
}

// Two spans of 18 m and 24 m, five girders 2.4 m apart (the outer two on the edge-girder set), 25°
// skew, five inner transverse lines per span and one support entry for each of the three support
// lines.
exchange::GrillageParameters skewDeck()
{
    exchange::GrillageParameters p;
    p.title = "Skew two-span deck";
    p.spans = {18.0, 24.0};
    p.spacings = {2.4, 2.4, 2.4, 2.4};
    p.skewDegrees = 25.0;
    p.transversePerSpan = 5;
    p.girder = general(3.4e7, 0.62, 0.18, 1.4e7, 0.012);
    p.edgeGirder = general(3.4e7, 0.70, 0.21, 1.4e7, 0.015);
    p.transverse = general(3.4e7, 0.30, 0.006, 1.4e7, 0.004);
    p.supports = {{1, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    exchange::GrillageCase self;
    self.number = 1, self.title = "Self-weight", self.selfWeight = -25.0;
    exchange::GrillageCase lane;
    lane.number = 2, lane.title = "Lane and axle", lane.factor = 1.6;
    lane.lineLoads = {{{2, 3}, -9.0}};
    exchange::GrillageNodalLoad axle;
    axle.span = 2, axle.position = 0.5, axle.girder = 4, axle.values = {-150.0, 0.0, 0.0};
    lane.nodalLoads = {axle};
    p.cases = {self, lane};
    return p;
}

TEST(Grillage, SkewDeckReactionsBalanceTheLoad)
{
    const exchange::GrillageParameters p = skewDeck();
    TempDir dir;
    const fs::path master = generate(dir, p);
    const Solved s = solveProject(master);
    ASSERT_TRUE(s.ok) << (s.failure ? s.failure->message : "");

    // Self-weight: 25 × (A · L) summed over every member, by hand from the layout: the
    // girders run the whole 42 m, the transverse members are 2.4 / cos 25° long and stand
    // on 6 + 6 + 1 = 13 lines.
    const double skewed = 2.4 / std::cos(25.0 * std::acos(-1.0) / 180.0);
    // Worked: skewed ≈ 2.648 m; girders 42 × (3 × 0.62 + 2 × 0.70) = 136.92, transverse 13 × 4 ×
    // 2.648 × 0.30 ≈ 41.31, so weight ≈ 25 × 178.23 ≈ 4456 kN.
    const double weight = 25.0 * (42.0 * (3 * 0.62 + 2 * 0.70) + 13 * 4 * skewed * 0.30);
    EXPECT_NEAR(reactionSum(dir.path() / "DECK.R01"), weight, 1e-9 * weight);
    // Lane: 9 kN/m on two girders over 42 m, plus the 150 kN axle.
    const double lane = 9.0 * 2 * 42.0 + 150.0;
    // 9 × 2 × 42 + 150 = 906 kN; the expected sum leaves out the case's factor of 1.6.
    EXPECT_NEAR(reactionSum(dir.path() / "DECK.R02"), lane, 1e-9 * lane);
}

TEST(Grillage, SkewPutsTheSupportLinesAtTheAngle)
{
    exchange::GrillageParameters p = skewDeck();
    const exchange::ProjectModel m = exchange::generateGrillage(p);
    // 5 girders, 6 + 6 + 1 = 13 stations; the last girder's first node sits 9.6 tan 25° along.
    ASSERT_EQ(m.nodes.size(), 65u);
    const double t = std::tan(25.0 * std::acos(-1.0) / 180.0);
    int supported = 0;
    for (const auto& n : m.nodes) {
        if (n.codes[0] == 0) continue;
        ++supported;
        // Subtracting y tan 25° undoes the skew, so a node on a support line falls back to x = 0,
        // 18 or 42; for the last girder (y = 9.6) on the first line, 4.477 − 9.6 × 0.4663 ≈ 0.
        const double x = n.x - n.y * t;
        EXPECT_TRUE(std::fabs(x) < 1e-9 || std::fabs(x - 18.0) < 1e-9 || std::fabs(x - 42.0) < 1e-9) << n.number;
    }
    EXPECT_EQ(supported, 15);
    // Sets: girder, edge girder, transverse.
    ASSERT_EQ(m.materials.size(), 3u);
    EXPECT_EQ(m.elements.front().material, 2); // girder 1 is an edge girder
    // Girder elements come first, 12 per girder (6 + 6 segments), so index 12 is the first of
    // girder 2.
    EXPECT_EQ(m.elements[12].material, 1);     // girder 2
    EXPECT_EQ(m.elements.back().material, 3);  // a transverse member
    EXPECT_EQ(m.elements.size(), 5u * 12 + 13u * 4);
}

// A single girder, simply supported (torsion held at the supports), under a uniform load:
// mid-span deflection 5 w L⁴ / (384 E I).
TEST(Grillage, SingleGirderMatchesTheBeamFormula)
{
    exchange::GrillageParameters p;
    // One span and no spacings give a single girder; three inner lines cut it into quarters of 2.5
    // m, so a node sits at mid-span, x = 5.
    p.spans = {10.0};
    p.transversePerSpan = 3;
    p.girder = general(2e8, 0.01, 2e-4, 8e7, 1e-5);
    p.supports = {{1, 1, 0}};
    exchange::GrillageCase c;
    c.lineLoads = {{{1}, -12.0}};
    p.cases = {c};
    TempDir dir;
    const fs::path master = generate(dir, p);
    ASSERT_TRUE(solveProject(master).ok);
    // Worked: −5 × 12 × 10⁴ / (384 × 2e8 × 2e-4) = −0.0390625, set against dof 1 at mid-span.
    const double expected = -5.0 * 12.0 * std::pow(10.0, 4) / (384.0 * 2e8 * 2e-4);
    EXPECT_NEAR(displacementAt(master, 1, 5.0, 0.0, 1), expected, 1e-9 * std::fabs(expected));
}

// A square orthogonal grid: the generated project gives the deflections of the same grid
// written node by node through the store (numbered along X, elements in another order).
TEST(Grillage, SquareGridMatchesTheSameGridWrittenThroughTheStore)
{
    const int n = 5;      // girders and stations
    const double a = 2.0; // mesh
    exchange::GrillageParameters p;
    // An 8 m span, four spacings of 2 m and three inner lines put nodes every 2 m both ways, a 5 ×
    // 5 grid.
    p.spans = {a * (n - 1)};
    p.spacings.assign(n - 1, a);
    p.transversePerSpan = n - 2;
    p.girder = general(2.5e7, 0.12, 1.6e-3, 1.0e7, 2.2e-3);
    p.transverse = p.girder;
    p.supports = {{1, 0, 0}};
    exchange::GrillageCase c;
    exchange::GrillageNodalLoad centre;
    centre.span = 1, centre.position = 0.5, centre.girder = 3, centre.values = {-100.0, 0, 0};
    c.nodalLoads = {centre};
    p.cases = {c};
    TempDir dir;
    const fs::path master = generate(dir, p);
    ASSERT_TRUE(solveProject(master).ok);

    ProjectBuilder b("SAME");
    b.material(2.5e7, 0.12, 1.6e-3, 1.0e7, 2.2e-3);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Nodes are numbered along X first, k = j·n + i + 1, and the end columns x = 0 and x =
            // 8 get the same first-code restraint as the generated supports.
            const int k = b.node(a * i, a * j);
            if (i == 0 || i == n - 1) b.lock(k, 1, 0, 0);
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j + 1 < n; ++j) b.element(j * n + i + 1, (j + 1) * n + i + 1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i + 1 < n; ++i) b.element(j * n + i + 2, j * n + i + 1);
    // Node 2n + 3 = 13 is j = 2, i = 2, the centre (4, 4), loaded with −100 in dof 1 like the
    // generated case.
    b.loadCase(1).nodal = {{static_cast<double>(2 * n + 3), 1, -100.0}};
    b.write();
    ASSERT_TRUE(solveComplete(b).ok);

    for (double x : {2.0, 4.0})
        for (double y : {2.0, 4.0, 8.0}) {
            const double ours = displacementAt(master, 1, x, y, 1), theirs = displacementAt(b.master(), 1, x, y, 1);
            EXPECT_NEAR(ours, theirs, 1e-9 * std::fabs(theirs)) << x << ", " << y;
        }
    EXPECT_LT(displacementAt(master, 1, 4.0, 4.0, 1), 0.0);
}

// The profile of the generator's numbering against numbering across and along the deck
// by hand, and against the solver's own renumbering.
TEST(Grillage, NumberingKeepsTheProfileNarrow)
{
    exchange::GrillageParameters p = skewDeck();
    // Spans of 30, 40 and 30 m give a deck 100 m long against 9.6 m wide.
    p.spans = {30.0, 40.0, 30.0};
    p.supports = {{1, 1, 0}};
    TempDir dir;
    const fs::path master = generate(dir, p);
    store::AppState s;
    store::openProject(s, master.string());
    const engine::Model m = engine::readModel(s);

    std::vector<int> user(static_cast<std::size_t>(m.nodes));
    std::iota(user.begin(), user.end(), 1);
    auto byPlace = [&](bool acrossFirst) {
        std::vector<int> order = user;
        // acrossFirst orders by the unskewed station x − y tan 25°, then by y, numbering one
        // support-parallel line at a time; otherwise by y, then x, numbering each girder end to
        // end. Keys within 1e-9 tie, and stable_sort keeps tied nodes in their original order.
        std::stable_sort(order.begin(), order.end(), [&](int i, int j) {
            const double ai = acrossFirst ? m.x(i) - m.y(i) * std::tan(25.0 * std::acos(-1.0) / 180.0) : m.y(i);
            const double aj = acrossFirst ? m.x(j) - m.y(j) * std::tan(25.0 * std::acos(-1.0) / 180.0) : m.y(j);
            if (std::fabs(ai - aj) > 1e-9) return ai < aj;
            return acrossFirst ? m.y(i) < m.y(j) : m.x(i) < m.x(j);
        });
        return order;
    };
    // Every node has a free dof (rotations about Y are free everywhere).
    const auto generated = engine::numberEquations(m, user).profileLength;
    const auto across = engine::numberEquations(m, byPlace(true)).profileLength;
    const auto along = engine::numberEquations(m, byPlace(false)).profileLength;
    const auto solver = engine::numberEquations(m).profileLength;
    RecordProperty("profile_generated", std::to_string(generated));
    RecordProperty("profile_across", std::to_string(across));
    RecordProperty("profile_along", std::to_string(along));
    RecordProperty("profile_solver", std::to_string(solver));
    std::cout << "profile: generated " << generated << ", across " << across << ", along " << along
              << ", solver's renumbering " << solver << "\n";
    EXPECT_LE(static_cast<double>(generated), 1.2 * static_cast<double>(std::min(across, along)));
    // Numbering across the narrow width keeps connected nodes closer in number than numbering
    // along the 100 m girders.
    EXPECT_LT(across, along);
}

TEST(Grillage, BadParametersAreNamed)
{
    struct Case {
        // spoil changes one field of a valid deck; message is text that must appear among the
        // reported problems.
        std::function<void(exchange::GrillageParameters&)> spoil;
        const char* message;
    };
    // Span 2 is 24 m with stations every 4 m, so position 0.3 (7.2 m) misses every line while
    // skewDeck's 0.5 (12 m) hits one; two support entries for three lines are refused.
    const Case cases[] = {
        {[](auto& p) { p.spans = {}; }, "spans: give at least one span"},
        {[](auto& p) { p.spans[1] = -3; }, "spans[1]: must be a positive length"},
        {[](auto& p) { p.skewDegrees = 85; }, "skew: must lie between -80 and 80 degrees"},
        {[](auto& p) { p.cases[1].lineLoads[0].girders = {7}; },
         "load_cases[1].line_loads[0].girders[0]: girder 7 does not exist (the deck has 5 girders)"},
        {[](auto& p) { p.cases[1].nodalLoads[0].position = 0.3; },
         "load_cases[1].nodal_loads[0].position: no transverse line lies at that point of span 2"},
        {[](auto& p) {
             p.supports = {{1, 0, 0}, {1, 0, 0}};
         },
         "supports: give one support for every line"},
        {[](auto& p) {
             p.girder.E = -1;
             p.girder.A = 1;
         },
         "materials[0].E: Material set 1 has a negative modulus E = -1."},
    };
    for (const Case& c : cases) {
        exchange::GrillageParameters p = skewDeck();
        c.spoil(p);
        TempDir dir;
        try {
            exchange::WriteOptions o;
            // writeProject must throw ModelProblems; reaching the next line means the spoiled deck
            // was accepted.
            exchange::writeProject(exchange::generateGrillage(p), dir.path(), "DECK", o);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const exchange::ModelProblems& e) {
            std::string all;
            for (const auto& m : e.problems()) all += m + "\n";
            EXPECT_NE(all.find(c.message), std::string::npos) << all;
        }
        // The directory must stay empty even though the problems were found in the write step.
        EXPECT_TRUE(snapshot(dir.path()).empty());
    }
}

TEST(Grillage, CommandTakesAFileAndOptions)
{
    TempDir dir;
    // The file gives two spans, but the --spans option on the command line replaces them with
    // three.
    writeFile(dir.path() / "deck.json", R"({
        "name": "DECK", "spans": [10, 12], "girder_spacings": [2, 2], "skew": 10,
        "transverse_per_span": 3,
        "materials": {"girder": {"section": "rectangular", "E": 3e7, "G": 1.25e7, "B": 0.4, "D": 1.0},
                      "transverse": {"section": "rectangular", "E": 3e7, "G": 1.25e7, "B": 0.3, "D": 0.6}},
        "supports": {"z": 1, "rx": 1},
        "load_cases": [{"number": 1, "title": "Self-weight", "self_weight": -24}]})");
    const CommandRun r =
        runCommand(vkr::cli::generateCommand, {(dir.path() / "deck.json").string(), dir.dir(), "--spans", "10,12,10"});
    ASSERT_EQ(r.code, 0) << r.err;
    store::AppState s;
    store::openProject(s, (dir.path() / "DECK.dirc").string());
    // Two spacings make three girders; three lines per span give four segments, so 3 × 4 + 1 = 13
    // stations per girder and 39 nodes.
    EXPECT_EQ(s.Control.NodeCount, 3 * (3 * 4 + 1));
    EXPECT_TRUE(solveProject(dir.path() / "DECK.dirc").ok);

    const CommandRun bad = runCommand(vkr::cli::generateCommand, {dir.dir(), "--name", "X", "--spans", "10,-1",
                                                                  "--girder", "E=3e7,A=0.5,I=0.1,G=1e7,J=0.01"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("spans[1]: must be a positive length"), std::string::npos) << bad.err;
    const CommandRun bare = runCommand(vkr::cli::generateCommand, {dir.dir(), "--name", "X", "--spans", "10"});
    EXPECT_EQ(bare.code, 1);
    EXPECT_NE(bare.err.find("materials: is missing"), std::string::npos) << bare.err;
    EXPECT_FALSE(fs::exists(dir.path() / "X.dirc"));
    EXPECT_EQ(runCommand(vkr::cli::generateCommand, {dir.dir(), "--spans", "ten"}).code, 2);
}

} // namespace
