#include "graphics/Legend.h"
#include "graphics/Palette.h"
#include "graphics/PlotView.h"

#include "GraphicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vkr;
using namespace vkr::graphics;
using namespace vkr::test;

namespace {

struct Bar {
    double x1, x2, y;
};

// The horizontal black lines of the legend (the scale bars).
std::vector<Bar> bars(const ui::RecordingCanvas& c)
{
    std::vector<Bar> out;
    for (const auto& op : c.opsOf(Kind::Line))
        if (op.color == palette::Black && op.y1 == op.y2) out.push_back({op.x1, op.x2, op.y1});
    return out;
}

void expectAt(const ui::RecordingCanvas& c, const std::string& text, double x, double y)
{
    const auto op = findText(c, text);
    ASSERT_TRUE(op) << text;
    EXPECT_NEAR(op->x1, x, 1e-6) << text;
    EXPECT_NEAR(op->y1, y, 1e-6) << text;
}

} // namespace

TEST(Legend, GeometryLegendHasTitleTriadAndOneScaleBar)
{
    LegendSpec legend;
    legend.title = "GEOMETRY";
    legend.rotateX = 30, legend.rotateY = 150;
    legend.geometryScale = "0.50 M";
    legend.titleTop = 6000;
    legend.pictureWidth = 8784;
    ui::RecordingCanvas c(8784, 8208);
    Plotter p(&c);
    const TitlePlace place = PrintScale(p, legend);

    // Centred: the recording canvas measures 8 characters of a 10-point font as 960.
    EXPECT_NEAR(place.x, (8784 - 960) / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(place.y, 6000);
    expectAt(c, "GEOMETRY", place.x, 6000);

    const double t = 6450, x0 = 4088;
    const auto b = bars(c);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_DOUBLE_EQ(b[0].x1, x0);
    EXPECT_DOUBLE_EQ(b[0].x2, x0 + 576);
    EXPECT_DOUBLE_EQ(b[0].y, t);
    expectAt(c, "Scale:", x0 - 600, t - 110);
    expectAt(c, "0", x0, t - 220);
    expectAt(c, "0.50 M", x0 + 576, t - 220);
    EXPECT_FALSE(findText(c, "Offset"));
    EXPECT_FALSE(findText(c, "Geometry"));

    // Triad at (x0 - 1400, t): arms of 288 at 30 and 150 degrees and straight up.
    const double cx = x0 - 1400, r = std::acos(-1.0) / 180;
    std::vector<Op> arms;
    for (const auto& op : c.opsOf(Kind::Line))
        if (op.color == palette::Grey) arms.push_back(op);
    ASSERT_EQ(arms.size(), 3u);
    EXPECT_EQ(arms[0].width, 2);
    EXPECT_NEAR(arms[0].x2, cx + 288 * std::cos(30 * r), 1e-9);
    EXPECT_NEAR(arms[0].y2, t - 144, 1e-9);
    EXPECT_NEAR(arms[1].x2, cx - 288 * std::cos(30 * r), 1e-9);
    EXPECT_NEAR(arms[2].x2, cx, 1e-9);
    EXPECT_NEAR(arms[2].y2, t - 288, 1e-9);
    expectAt(c, "X", cx + 288 * std::cos(30 * r) + 70, t - 144 - 100);
    expectAt(c, "Y", cx - 288 * std::cos(30 * r) + 70, t - 144 - 100);
    expectAt(c, "Z", cx - 170, t - 288 - 100);
}

TEST(Legend, DiagramLegendAddsTheOffsetBar)
{
    LegendSpec legend;
    legend.title = "SHEAR FORCE";
    legend.diagram = true;
    legend.geometryScale = "1.25 M";
    legend.diagramValue = "12.50 KG";
    legend.titleTop = 5000;
    legend.pictureWidth = 8784;
    ui::RecordingCanvas screen(8784, 8208), paper(12240, 15840);
    Plotter p(&screen, &paper, 1584, 4320);
    PrintScale(p, legend);

    const double t = 5450, x0 = 2638;
    const auto b = bars(screen);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_DOUBLE_EQ(b[0].x1, x0);
    EXPECT_DOUBLE_EQ(b[1].x1, x0 + 2600);
    EXPECT_DOUBLE_EQ(b[1].x2, x0 + 3176);
    expectAt(screen, "Geometry", x0 - 50, t + 60);
    expectAt(screen, "Offset", x0 + 2640, t + 60);
    expectAt(screen, "12.50 KG", x0 + 3176, t - 220);
    expectAt(screen, "1.25 M", x0 + 576, t - 220);
    // Ticks of 100 at both ends of both bars.
    int ticks = 0;
    for (const auto& op : screen.opsOf(Kind::Line))
        if (op.color == palette::Black && op.x1 == op.x2 && op.y1 == t - 50 && op.y2 == t + 50) ++ticks;
    EXPECT_EQ(ticks, 4);
    // On paper: the same at the page origin, bars 2 wide and the triad 4.
    expectAt(paper, "Offset", x0 + 2640 + 1584, t + 60 + 4320);
    for (const auto& op : paper.opsOf(Kind::Line)) EXPECT_EQ(op.width, op.color == palette::Grey ? 4 : 2);
}

TEST(Legend, TitleSitsBelowTheFigureBaseLine)
{
    GridFixture f;
    f.nodes({{0, 0}, {4, 0}, {4, 3}});
    PlotView view(f.s);
    view.open();
    ui::RecordingCanvas c(8784, 8208);
    const DrawResult r = view.draw(&c, ViewSettings{});
    EXPECT_NEAR(r.titlePlace.y, view.fit().baseLine + 200, 1e-3);
    expectAt(c, "GEOMETRY", r.titlePlace.x, r.titlePlace.y);
}
