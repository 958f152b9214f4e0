#include "graphics/PlotView.h"
#include "graphics/Palette.h"

#include "GraphicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vkr;
using namespace vkr::graphics;
using namespace vkr::test;

namespace {

// A cantilever 4 long along +X, fixed at node 1, three additional sections, tip force
// P = -10 at node 2. Hand values: V = -P = 10 everywhere; M = P (L - x) from -40 at the
// support through -30, -20, -10 to 0 at the tip. Tip deflection w2 = -0.02 (given).
struct Cantilever : GridFixture {
    Cantilever()
    {
        nodes({{0, 0}, {4, 0}});
        elements({{1, 2, 1, 0, 3}});
        boundary({{1, 1, 1}, {0, 0, 0}});
        loadCase(1, 1.0, "Tip load");
        blocks({1});
        forceBlock(".s0101",
                   {GridFixture::record({{0, 10, -40}, {0, 10, -30}, {0, 10, -20}, {0, 10, -10}, {0, 10, 0}}, 4)});
        displacements(".ds01", {0, 0, 0, -0.02, 0, 0.0075});
    }
};

// Plan view fit of the cantilever: W = 4 (H = 0 counts 1), s = 6984 / 4 = 1746; node 1 at
// x = 900, node 2 at 7884, both on the middle height 4104.
constexpr double X1 = 900, X2 = 7884, Y0 = 4104, S = 1746;

std::vector<Op> colored(const ui::RecordingCanvas& c, Kind k, ui::Rgb color)
{
    std::vector<Op> out;
    for (const auto& op : c.opsOf(k))
        if (op.color == color) out.push_back(op);
    return out;
}

ViewSettings moment(const std::string& enlarge = "  1.0")
{
    ViewSettings v;
    v.picture = Picture::Moment;
    v.load = vkr::reports::LoadSelection::loadCase(1);
    v.enlarge = enlarge;
    return v;
}

} // namespace

TEST(PlotView, OpensWithThePlanViewFitted)
{
    Cantilever f;
    PlotView view(f.s);
    view.open();
    EXPECT_NEAR(view.fit().scale, S, 1e-3);
    EXPECT_NEAR(view.fit().base[1].x, X1, 1e-3);
    EXPECT_NEAR(view.fit().base[2].x, X2, 1e-3);
    EXPECT_NEAR(view.fit().base[2].y, Y0, 1e-3);
    EXPECT_TRUE(view.capacityMessages().empty());
    EXPECT_TRUE(view.available(Picture::Moment));

    ui::RecordingCanvas c(8784, 8208);
    const DrawResult r = view.draw(&c, ViewSettings{});
    EXPECT_EQ(r.status, DrawStatus::Drawn);
    EXPECT_EQ(r.figureTitle, "GEOMETRY");
    EXPECT_EQ(r.loadFactorText, "");
    EXPECT_EQ(r.geometryScale, "0.33 M"); // 576 / 1746
}

TEST(PlotView, CantileverMomentDiagramStandsPerpendicularToTheElement)
{
    Cantilever f;
    PlotView view(f.s);
    view.open();
    ViewSettings v = moment();
    v.showMax = v.showStress = true;
    ui::RecordingCanvas c(8784, 8208);
    const DrawResult r = view.draw(&c, v);
    ASSERT_EQ(r.status, DrawStatus::Drawn) << r.message;
    EXPECT_EQ(r.figureTitle, "MOMENT");
    EXPECT_EQ(r.loadFactorText, "1 (Tip load)");
    // m = 40 -> M = 576 / 40 = 14.4; the legend bar stands for 40.
    EXPECT_EQ(r.diagramValue, "40.00 KG-M");

    // Hogging moments are negative: drawn to the right of node 1 -> node 2, i.e. down the
    // screen; ordinates 40, 30, 20, 10, 0 times 14.4 at x = 0, L/4, L/2, 3L/4, L.
    const auto lines = colored(c, Kind::Line, palette::LightRed);
    ASSERT_EQ(lines.size(), 6u);
    const double qx[] = {X1, X1 + S, X1 + 2 * S, X1 + 3 * S, X2};
    const double qy[] = {Y0 + 576, Y0 + 432, Y0 + 288, Y0 + 144, Y0};
    EXPECT_NEAR(lines[0].x1, X1, 1e-3);
    EXPECT_NEAR(lines[0].y1, Y0, 1e-3);
    for (int j = 0; j < 5; ++j) {
        EXPECT_NEAR(lines[static_cast<std::size_t>(j)].x2, qx[j], 1e-2) << j;
        EXPECT_NEAR(lines[static_cast<std::size_t>(j)].y2, qy[j], 1e-2) << j;
    }
    EXPECT_NEAR(lines[5].x2, X2, 1e-3); // closes on the axis at node 2
    EXPECT_NEAR(lines[5].y2, Y0, 1e-3);
    EXPECT_EQ(lines[0].width, 1);

    // Extremes: the smallest (-40) at the support, the largest (0) at the tip.
    const auto mn = findText(c, "-40.0 KG-M", palette::Black);
    ASSERT_TRUE(mn);
    EXPECT_NEAR(mn->x1, X1, 1e-2);
    EXPECT_NEAR(mn->y1, Y0 + 576, 1e-2);
    const auto mx = findText(c, "0.0 KG-M", palette::Black);
    ASSERT_TRUE(mx);
    EXPECT_NEAR(mx->x1, X2, 1e-2);
    // Section values, light blue, without sign.
    for (const char* t : {"40", "30", "20", "10", "0"}) EXPECT_TRUE(findText(c, t, palette::LightBlue)) << t;
    EXPECT_EQ(colored(c, Kind::Text, palette::LightBlue).size(), 5u);
}

TEST(PlotView, EnlargeTwoDoublesEveryOrdinateAndHalvesTheLegend)
{
    Cantilever f;
    PlotView view(f.s);
    view.open();
    ui::RecordingCanvas one(8784, 8208), two(8784, 8208);
    const DrawResult r1 = view.draw(&one, moment("  1.0"));
    const DrawResult r2 = view.draw(&two, moment("  2.0"));
    EXPECT_EQ(r1.diagramValue, "40.00 KG-M");
    EXPECT_EQ(r2.diagramValue, "20.00 KG-M");
    const auto a = colored(one, Kind::Line, palette::LightRed), b = colored(two, Kind::Line, palette::LightRed);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i + 1 < a.size(); ++i) {
        EXPECT_NEAR(b[i].x2, a[i].x2, 1e-3);
        EXPECT_NEAR(b[i].y2 - Y0, 2 * (a[i].y2 - Y0), 1e-2) << i;
    }
    EXPECT_NEAR(b[0].y2, Y0 + 1152, 1e-2);
}

TEST(PlotView, ChangingTheViewAngleRecomputesTheOrdinates)
{
    Cantilever f;
    PlotView view(f.s);
    view.open();
    ui::RecordingCanvas plan(8784, 8208);
    view.draw(&plan, moment());

    ViewSettings v = moment();
    v.rotateX = " 30";
    v.rotateY = "150";
    ui::RecordingCanvas iso(8784, 8208);
    ASSERT_EQ(view.draw(&iso, v).status, DrawStatus::Drawn);
    const auto lines = colored(iso, Kind::Line, palette::LightRed);
    ASSERT_EQ(lines.size(), 6u);
    const XY e1{lines[0].x1, lines[0].y1}, e2{lines[5].x2, lines[5].y2};
    const XY q1{lines[0].x2, lines[0].y2};
    // The element is drawn 30 degrees above the horizontal.
    EXPECT_NEAR(std::atan2(-(e2.y - e1.y), e2.x - e1.x) * 180 / std::acos(-1.0), 30, 1e-3);
    // The support ordinate is perpendicular to it, to its right (negative moment). Its
    // largest component is 40 cos 30 before scaling, so M = 576 / (40 cos 30) and the
    // ordinate is 40 M = 576 / cos 30 twips long.
    const double ox = q1.x - e1.x, oy = q1.y - e1.y;
    EXPECT_NEAR(ox * (e2.x - e1.x) + oy * (e2.y - e1.y), 0,
                1e-2 * std::hypot(ox, oy) * std::hypot(e2.x - e1.x, e2.y - e1.y));
    EXPECT_NEAR(std::hypot(ox, oy), 576 / std::cos(30 * std::acos(-1.0) / 180), 0.05);
    EXPECT_NEAR(oy, 576, 0.05);
    EXPECT_GT(ox, 0);
}

TEST(PlotView, ResultDataAreKeptUntilTheCaseOrAnAngleChanges)
{
    Cantilever f;
    PlotView view(f.s);
    view.open();
    ui::RecordingCanvas c(8784, 8208);
    ASSERT_EQ(view.draw(&c, moment()).status, DrawStatus::Drawn);
    ViewSettings d = moment();
    d.picture = Picture::Deflection;
    ASSERT_EQ(view.draw(&c, d).status, DrawStatus::Drawn);

    // The files go; the data built from them stay for the same case and view.
    fs::remove(f.path(".s0101"));
    fs::remove(f.path(".ds01"));
    EXPECT_EQ(view.draw(&c, moment("  5.0")).status, DrawStatus::Drawn);
    ViewSettings shear = moment();
    shear.picture = Picture::Shear;
    EXPECT_EQ(view.draw(&c, shear).status, DrawStatus::Drawn);
    EXPECT_EQ(view.draw(&c, d).status, DrawStatus::Drawn);

    // A new angle rebuilds the force data, which now cannot be read; the deflection
    // does not depend on the angle and stays.
    ViewSettings turned = moment();
    turned.rotateX = " 45";
    EXPECT_EQ(view.draw(&c, turned).status, DrawStatus::NoResults);
    d.rotateX = " 45";
    EXPECT_EQ(view.draw(&c, d).status, DrawStatus::Drawn);
}

TEST(PlotView, MissingResultsDrawNothingAndSaySo)
{
    Cantilever f;
    f.loadCase(2, 1.0, "Not solved");
    PlotView view(f.s);
    view.open();
    for (Picture p : {Picture::Deflection, Picture::Torsion, Picture::Shear, Picture::Moment}) {
        ViewSettings v;
        v.picture = p;
        v.load = vkr::reports::LoadSelection::loadCase(2);
        ui::RecordingCanvas c(8784, 8208);
        const DrawResult r = view.draw(&c, v);
        EXPECT_EQ(r.status, DrawStatus::NoResults);
        EXPECT_TRUE(c.ops().empty());
        EXPECT_NE(r.message.find("No results for load case 2"), std::string::npos) << r.message;
    }
    ViewSettings none;
    none.picture = Picture::None;
    ui::RecordingCanvas c(8784, 8208);
    EXPECT_EQ(view.draw(&c, none).status, DrawStatus::Nothing);
    EXPECT_TRUE(c.ops().empty());
}

TEST(PlotView, DeflectedShape)
{
    Cantilever f;
    PlotView view(f.s);
    view.open();
    ViewSettings v;
    v.picture = Picture::Deflection;
    v.load = vkr::reports::LoadSelection::loadCase(1);
    v.showMax = true;
    v.enlarge = "  2.0";
    ui::RecordingCanvas c(8784, 8208);
    const DrawResult r = view.draw(&c, v);
    ASSERT_EQ(r.status, DrawStatus::Drawn);
    EXPECT_EQ(r.figureTitle, "DISPLACEMENT");
    // A = 0.02, c = 576 / 0.02; the tip goes down 576 twips, twice that enlarged.
    EXPECT_EQ(r.diagramValue, "0.010 M");
    const auto shape = colored(c, Kind::Line, palette::Magenta);
    ASSERT_EQ(shape.size(), 1u);
    EXPECT_NEAR(shape[0].x1, X1, 1e-3);
    EXPECT_NEAR(shape[0].y1, Y0, 1e-3);
    EXPECT_NEAR(shape[0].x2, X2, 1e-3);
    EXPECT_NEAR(shape[0].y2, Y0 + 1152, 1e-2);
    const auto label = findText(c, "-0.020 M", palette::Black);
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->y1, Y0 + 1152, 1e-2);
}

TEST(PlotView, ZoomedDiagramsSkipElementsLeavingTheWindow)
{
    GridFixture f;
    // Two spans of 4 along X, no additional sections. Plan view: s = 6984 / 8 = 873;
    // nodes at x = 900, 4392, 7884 on y = 4104.
    f.nodes({{0, 0}, {4, 0}, {8, 0}});
    f.elements({{1, 2, 1, 0, 0}, {2, 3, 1, 0, 0}});
    f.loadCase(1, 1.0, "Span load");
    f.blocks({2});
    f.forceBlock(".s0101",
                 {GridFixture::record({{0, 1, 5}, {0, 1, -5}}, 4), GridFixture::record({{0, 1, 5}, {0, 1, -5}}, 4)});
    PlotView view(f.s);
    view.open();
    EXPECT_FALSE(view.addZoom({800, 3604, 4492, 4604}, Picture::None)); // no picture selected
    ASSERT_TRUE(view.addZoom({800, 3604, 4492, 4604}, Picture::Moment));
    const Rect w = view.zoom().window();

    ui::RecordingCanvas c(8784, 8208);
    const DrawResult r = view.draw(&c, moment());
    ASSERT_EQ(r.status, DrawStatus::Drawn);
    // Element 1: E1, Q1, Q2, E2 -> three lines; element 2 (node 3 outside) has none.
    EXPECT_EQ(colored(c, Kind::Line, palette::LightRed).size(), 3u);
    // Its geometry line is still drawn, cut at the window's right edge.
    const auto geometry = colored(c, Kind::Line, palette::Cyan);
    ASSERT_EQ(geometry.size(), 2u);
    EXPECT_NEAR(geometry[1].x2, w.right, 1e-6);
    EXPECT_TRUE(r.backEnabled);
    EXPECT_FALSE(r.nextEnabled);
    // The title goes below the window; the scale value is divided by the zoom factor.
    EXPECT_NEAR(r.titlePlace.y, w.bottom + 200, 1e-9);
    const double f1 = view.zoom().factor();
    EXPECT_NEAR(f1, 6984.0 / 3692, 1e-12);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2f M", 576.0 / 873 / f1);
    EXPECT_EQ(r.geometryScale, expected);
}

TEST(PlotView, DiagramsBeyondThePlottingStoreAreUnavailable)
{
    GridFixture f;
    f.nodes({{0, 0}, {4, 0}});
    f.elements({{1, 2, 1, 0, 49997}}); // S = 99998: 4N + 2S = 200004 > 200000
    PlotView view(f.s);
    view.open();
    EXPECT_TRUE(view.available(Picture::Torsion));
    EXPECT_FALSE(view.available(Picture::Shear));
    EXPECT_FALSE(view.available(Picture::Moment));
    EXPECT_EQ(view.capacityMessages().size(), 2u);
    ViewSettings v = moment();
    ui::RecordingCanvas c(8784, 8208);
    const DrawResult r = view.draw(&c, v);
    EXPECT_EQ(r.status, DrawStatus::Unavailable);
    EXPECT_EQ(r.message, "Problem too large !\nCan't plot Bending Moment Diagram");
    EXPECT_TRUE(c.ops().empty());
}

TEST(PlotView, DamagedModelFilesAreReportedByName)
{
    GridFixture f;
    f.nodes({{0, 0}, {4, 0}});
    f.elements({{1, 2, 1, 0, 0}});
    writeFile(f.path(".elem"), "garbage"); // 7 bytes: not whole integers
    PlotView view(f.s);
    try {
        view.open();
        FAIL() << "damaged element file accepted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("GRID.elem"), std::string::npos) << e.what();
    }
    // An element naming a node beyond the node count is left out, not a crash.
    f.elements({{1, 7, 1, 0, 0}});
    PlotView again(f.s);
    again.open();
    ui::RecordingCanvas c(8784, 8208);
    EXPECT_EQ(again.draw(&c, ViewSettings{}).status, DrawStatus::Drawn);
    EXPECT_TRUE(colored(c, Kind::Line, palette::Cyan).empty());
}

TEST(PlotView, ExtremeLabelsStandOnAWhiteGroundInsideThePictureAfterTheDiagram)
{
    // A unit long enough to run the tip's label past the picture's right edge.
    Cantilever f;
    f.s.Control.ForceUnit = "KILONEWTON";
    PlotView view(f.s);
    view.open();
    ViewSettings v = moment();
    v.showMax = true;
    ui::RecordingCanvas c(8784, 8208);
    ASSERT_EQ(view.draw(&c, v).status, DrawStatus::Drawn);

    const auto& ops = c.ops();
    std::size_t lastLine = 0;
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (ops[i].kind == Kind::Line && ops[i].color == palette::LightRed) lastLine = i;
    int labels = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Op& t = ops[i];
        if (t.kind != Kind::Text || t.text.find("KILONEWTON-M") == std::string::npos || t.color != palette::Black)
            continue;
        if (t.text.find("Offset") != std::string::npos || t.y1 > 6000) continue; // the legend
        ++labels;
        SCOPED_TRACE(t.text);
        EXPECT_GT(i, lastLine); // no line of the diagram crosses it
        const double w = static_cast<double>(t.text.size()) * t.fontSize * 20.0 * 0.6;
        EXPECT_LE(t.x1 + w, 8784 - 45 + 1e-6);
        ASSERT_GE(i, 1u);
        EXPECT_EQ(ops[i - 1].kind, Kind::FilledRect);
        EXPECT_EQ(ops[i - 1].fill, palette::White);
        EXPECT_LE(ops[i - 1].x1, t.x1);
        EXPECT_GE(ops[i - 1].x2, t.x1 + w);
    }
    EXPECT_EQ(labels, 2);
    // The tip's label (at X2 = 7884, 16 characters of 96 twips) moved in to end at the
    // margin; the support's stays at its point.
    const auto tip = findText(c, "0.0 KILONEWTON-M", palette::Black);
    ASSERT_TRUE(tip);
    EXPECT_NEAR(tip->x1, 8784 - 45 - 16 * 96.0, 1e-6);
    EXPECT_NEAR(tip->y1, Y0, 1e-2);
    const auto support = findText(c, "-40.0 KILONEWTON-M", palette::Black);
    ASSERT_TRUE(support);
    EXPECT_NEAR(support->x1, X1, 1e-2);
}
