#include "graphics/DiagramData.h"
#include "graphics/ResultFiles.h"
#include "reports/ReportCommon.h"
#include "store/ModelFiles.h"

#include "GraphicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vkr;
using namespace vkr::graphics;
using namespace vkr::test;

TEST(ResultFiles, LoadFactorTexts)
{
    GridFixture f;
    f.loadCase(2, 0.75, "Dead load");
    f.loadCase(5, 1.5, "Live load");
    EXPECT_DOUBLE_EQ(GetLoadFactor(f.s, 5), 1.5);
    EXPECT_DOUBLE_EQ(GetLoadFactor(f.s, 3), 0);
    EXPECT_EQ(reports::factorList(f.s), ".75/1.5");
    EXPECT_EQ(GetLblLoadFac(f.s, Combination), ".75/1.5");
    EXPECT_EQ(GetLblLoadFac(f.s, 2), ".75 (Dead load)");
    EXPECT_EQ(GetLblLoadFac(f.s, 5), "1.5 (Live load)");
    EXPECT_EQ(store::loadCaseTitle(f.s, 7), "");
}

TEST(ResultFiles, DisplacementsAreFactoredOrCombined)
{
    GridFixture f;
    f.nodes({{0, 0}, {1, 0}});
    f.loadCase(1, 1.5, "A");
    f.loadCase(2, 1.0, "B");
    f.displacements(".ds01", {0, 0, 0, -0.02, 0.001, 0.002});
    // Written as ".Dcom", read as ".dcom": names are matched without regard to case.
    f.displacements(".Dcom", {0, 0, 0, -0.05, 0, 0});

    auto d1 = readFactoredDisplacements(f.s, 1, 2);
    ASSERT_EQ(d1.count(), 6);
    EXPECT_DOUBLE_EQ(d1[4], -0.03);
    EXPECT_DOUBLE_EQ(d1[6], 0.003);
    EXPECT_DOUBLE_EQ(readFactoredDisplacements(f.s, Combination, 2)[4], -0.05);

    try {
        readFactoredDisplacements(f.s, 2, 2);
        FAIL() << "case 2 has no displacement file";
    } catch (const NoResults& e) {
        EXPECT_EQ(std::string(e.what()), "No results for load case 2: the file GRID.ds02 does not exist.\n"
                                         "Please run the solution first.");
    }
    // A file with fewer values than the model needs belongs to another model.
    f.displacements(".ds02", {0, 0, 0});
    EXPECT_THROW(readFactoredDisplacements(f.s, 2, 2), NoResults);
    // A damaged file (not whole reals) is refused the same way.
    writeFile(f.path(".ds02"), std::string(13, '\x7f'));
    EXPECT_THROW(readFactoredDisplacements(f.s, 2, 2), NoResults);
}

TEST(ResultFiles, ALoneCaseWithFactorOneIsItsOwnCombination)
{
    GridFixture f;
    f.nodes({{0, 0}, {1, 0}});
    f.loadCase(3, 1.0, "Only");
    f.displacements(".ds03", {0, 0, 0, -0.04, 0, 0});
    EXPECT_DOUBLE_EQ(readFactoredDisplacements(f.s, Combination, 2)[4], -0.04);
    f.s.Cases.LoadFactors[1] = 2.0; // now the combination needs its own file
    EXPECT_THROW(readFactoredDisplacements(f.s, Combination, 2), NoResults);
}

TEST(ResultFiles, SectionForcesComeFromEveryBlockRoundedAndFactored)
{
    GridFixture f;
    f.nodes({{0, 0}, {2, 0}, {4, 0}});
    f.elements({{1, 2, 1, 0, 1}, {2, 3, 1, 0, 0}}); // 3 and 2 sections
    f.loadCase(1, 0.5, "Half");
    f.blocks({1, 2});
    f.forceBlock(".s0101", {GridFixture::record({{1, 2, 3.00049}, {1, 2, -4.0006}, {1, 2, 5}}, 2)});
    f.forceBlock(".s0102", {GridFixture::record({{7, 8, 9}, {7, 8, -10}}, 2)});
    const GraphicsModel model = readGraphicsModel(f.s);

    const SectionForces sf = readSectionForces(f.s, 1, model);
    ASSERT_EQ(sf.sectionCount(), 5);
    EXPECT_EQ(sf.first[1], 0);
    EXPECT_EQ(sf.first[2], 3);
    const auto& m = sf.values[static_cast<int>(Component::Moment)];
    EXPECT_DOUBLE_EQ(m[0], 3.0 * 0.5); // 3.00049 -> 3.000, then the factor
    EXPECT_DOUBLE_EQ(m[1], -4.001 * 0.5);
    EXPECT_DOUBLE_EQ(m[4], -5);
    EXPECT_DOUBLE_EQ(sf.values[0][3], 3.5);
    EXPECT_DOUBLE_EQ(sf.values[1][4], 4);

    // A block written for other section counts is refused, not read out of step.
    f.forceBlock(".s0102", {GridFixture::record({{7, 8, 9}, {7, 8, 9}, {7, 8, -10}}, 2)});
    try {
        readSectionForces(f.s, 1, model);
        FAIL() << "mismatched block accepted";
    } catch (const NoResults& e) {
        EXPECT_EQ(std::string(e.what()), "The results are out of date for this model: run the solution again.\n"
                                         "(file GRID.s0102)");
    }
    // No solution yet: no block table.
    f.blocks({});
    EXPECT_THROW(readSectionForces(f.s, 1, model), NoResults);
    // The combination has no factor and its own stem.
    f.blocks({2});
    f.forceBlock(".scb01", {GridFixture::record({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, 2),
                            GridFixture::record({{0, 0, 4}, {0, 0, 5}}, 2)});
    EXPECT_DOUBLE_EQ(readSectionForces(f.s, Combination, model).values[2][4], 5);
}

TEST(PlotCapacity, DiagramsThatOverflowThePlottingStoreAreRefused)
{
    // 4N + S, 4N + 2S, 4N + 3S against 200000, S = sum (n + 2) x 2.
    struct Case {
        int nodes, sections; // one element with `sections` additional sections
        bool torsion, shear, moment;
    };
    // S = (n + 2) * 2. N = 1000 -> 4N = 4000.
    const Case cases[] = {
        {1000, 32665, true, true, false},  // S = 65334: 4000 + 196002 = 200002 > 200000 -> moment out
        {1000, 32664, true, true, true},   // S = 65332: 4000 + 195996 fits
        {1000, 48998, true, true, false},  // S = 98000: 4000 + 196000 = 200000 fits shear
        {1000, 48999, true, false, false}, // S = 98002: shear 200004 out
        {1000, 97998, true, false, false}, // S = 196000: torsion exactly 200000
        {1000, 97999, false, false, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        GraphicsModel m;
        m.coords.assign(static_cast<std::size_t>(c.nodes) + 1, Point{});
        m.elements.assign(2, ElementRecord{});
        m.elements[1] = {1, 2, 1, 0, c.sections};
        const PlotCapacity cap = plotCapacity(m);
        EXPECT_EQ(cap.fits(Component::Torsion), c.torsion) << i;
        EXPECT_EQ(cap.fits(Component::Shear), c.shear) << i;
        EXPECT_EQ(cap.fits(Component::Moment), c.moment) << i;
    }

    GraphicsModel m;
    m.coords.assign(1001, Point{});
    m.elements.assign(2, ElementRecord{});
    m.elements[1].sections = 48999;
    const auto msgs = capacityMessages(plotCapacity(m));
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0], "Problem too large !\nCan't plot Shear Force Diagram");
    EXPECT_EQ(msgs[1], "Problem too large !\nCan't plot Bending Moment Diagram");
    m.elements[1].sections = 97999;
    EXPECT_EQ(capacityMessages(plotCapacity(m))[0], "Problem too large !\nCan't plot Torsion Diagram");
}

TEST(DeflectionData, LargestDeflectionSetsTheScale)
{
    // w = 0.01, -0.03, 0.03: |w| = 0.03 first reached at node 2 (strictly greater wins).
    const auto d = buildDeflection(store::Array1<double>::adopt({0, 0.01, 9, 9, -0.03, 9, 9, 0.03, 9, 9}), 3);
    EXPECT_EQ(d.maxNode, 2);
    EXPECT_FLOAT_EQ(d.maxW, -0.03f);
    EXPECT_FLOAT_EQ(d.reference, 0.03f);
    EXPECT_FLOAT_EQ(d.scale, 576 / 0.03f);
    EXPECT_NEAR(d.offset[1], -0.01 * 576 / 0.03, 1e-3); // positive w is drawn upward
    EXPECT_NEAR(d.offset[2], 576, 1e-3);
    EXPECT_NEAR(d.offset[3], -576, 1e-3);

    const auto zero = buildDeflection(store::Array1<double>::adopt({0, 0, 0, 0, 0, 0, 0}), 2);
    EXPECT_EQ(zero.maxNode, 1);
    EXPECT_FLOAT_EQ(zero.reference, 1);
    EXPECT_FLOAT_EQ(zero.scale, 576);
    EXPECT_FLOAT_EQ(zero.offset[2], 0);
}

TEST(ForceDiagramData, OffsetsArePerpendicularToTheDrawnElementAndScaled)
{
    // Element 1 drawn to the right, element 2 drawn straight up the screen.
    GraphicsModel m;
    m.coords.assign(4, Point{});
    m.elements = {{}, {1, 2, 1, 0, 0}, {2, 3, 1, 0, 1}};
    const std::vector<Point> base = {{}, {1000, 5000}, {4000, 5000}, {4000, 2000}};
    SectionForces sf;
    sf.first = {0, 0, 2};
    sf.values[2] = {10, -20, 5, 40, 40}; // moment: element 1 two sections, element 2 three
    sf.values[0] = {0, 0, 0, 0, 0};
    sf.values[1] = {1, 1, 1, 1, 1};
    PlotCapacity cap = plotCapacity(m);
    const ForceDiagrams fd = buildForceDiagrams(sf, m, base, cap);
    const ComponentDiagram& mo = fd[Component::Moment];
    ASSERT_TRUE(mo.available);
    EXPECT_FLOAT_EQ(mo.largest, 40);
    EXPECT_EQ(mo.largestIndex, 4); // the first of the two 40s
    EXPECT_FLOAT_EQ(mo.smallest, -20);
    EXPECT_EQ(mo.smallestIndex, 2);
    // m = 40 (largest offset component), M = 576 / 40 = 14.4.
    EXPECT_FLOAT_EQ(mo.scale, 14.4f);
    EXPECT_FLOAT_EQ(mo.reference, 40);
    // Element 1 runs right (dx > 0): positive values go up the screen (left of the direction).
    EXPECT_FLOAT_EQ(mo.offsetX[0], 0);
    EXPECT_FLOAT_EQ(mo.offsetY[0], -10 * 14.4f);
    EXPECT_FLOAT_EQ(mo.offsetY[1], 20 * 14.4f);
    // Element 2 runs up the screen (dy < 0): left of it is -x.
    EXPECT_FLOAT_EQ(mo.offsetX[2], -5 * 14.4f);
    EXPECT_FLOAT_EQ(mo.offsetY[2], 0);
    EXPECT_FLOAT_EQ(mo.offsetX[4], -576);
    // All torsion zero: the reference is 1 and everything lies on the axis.
    EXPECT_FLOAT_EQ(fd[Component::Torsion].reference, 1);
    EXPECT_FLOAT_EQ(fd[Component::Torsion].offsetX[3], 0);
    // A component that does not fit is not built.
    cap.nodeValues = PlottingStoreSize - 2 * cap.blockSize;
    const ForceDiagrams partial = buildForceDiagrams(sf, m, base, cap);
    EXPECT_TRUE(partial[Component::Shear].available);
    EXPECT_FALSE(partial[Component::Moment].available);
}
