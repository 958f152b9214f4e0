// The moving-load drawing: lanes and wheels where the plan puts them, and an influence
// surface whose colours at the nodes are the legend's bands of the values there.
#include "graphics/MovingDrawing.h"

#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vkr;
using namespace vkr::graphics;
using Op = ui::RecordingCanvas::Op;
using Kind = ui::RecordingCanvas::Kind;

namespace {

// Plan to picture: 500 twips a unit, the plan's Y upward on the picture.
constexpr double Scale = 500, Left = 1000, Bottom = 5000;
XY screen(double x, double y) { return {Left + Scale * x, Bottom - Scale * y}; }

struct Grid {
    GraphicsModel model;
    std::vector<Point> base{Point{}};
    Grid()
    {
        model.coords.assign(1, Point{});
        model.elements.assign(1, ElementRecord{});
        model.hasElementFile = true;
    }
    int node(double x, double y)
    {
        model.coords.push_back({static_cast<float>(x), static_cast<float>(y)});
        const XY s = screen(x, y);
        base.push_back({static_cast<float>(s.x), static_cast<float>(s.y)});
        return model.nodeCount();
    }
    void element(int a, int b, int sections = 0) { model.elements.push_back({a, b, 1, 0, sections, 0}); }
};

bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// The simply supported span of 10 with the moment's station at a = 4: the influence line
// of the moment there is x (L - a) / L up to a and a (L - x) / L beyond (any text on
// structural analysis, e.g. Hibbeler, Structural Analysis, 6.1). At x = 0, 1, 4, 6, 10:
const double Xs[] = {0, 1, 4, 6, 10};
double eta(double x) { return x <= 4 ? x * 6 / 10 : 4 * (10 - x) / 10; } // 0, 0.6, 2.4, 1.6, 0

} // namespace

TEST(MovingDrawing, LanesAndWheelsStandWhereThePlanPutsThem)
{
    Grid g;
    const int a = g.node(0, 0), b = g.node(10, 0), c = g.node(10, 4), d = g.node(0, 4);
    g.element(a, b), g.element(b, c), g.element(c, d), g.element(d, a);
    ui::RecordingCanvas canvas(9000, 7000);
    Plotter p(&canvas);
    const ScreenFrame frame(g.base, nullptr);
    store::Lane lane{"LANE1", {{0, 2}, {10, 2}}, 0.5};
    drawLanes(p, g.model, frame, {lane}, 0);
    drawWheels(p, g.model, frame, {{{3, 1}, 50}, {{3, 3}, 50}}, "kN");

    const XY from = screen(0, 2), to = screen(10, 2), mid = screen(5, 2);
    const auto lines = canvas.opsOf(Kind::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Op& o) {
        return near(o.x1, from.x) && near(o.y1, from.y) && near(o.x2, to.x) && near(o.y2, to.y) && o.width == 3;
    })) << "the chosen lane, heavier";
    // The arrow at the middle of the leg points along it (+x on the picture): both strokes
    // end at its head, ahead of the middle.
    const long heads = std::count_if(lines.begin(), lines.end(), [&](const Op& o) {
        return near(o.y2, mid.y) && o.x2 > mid.x && o.x1 < o.x2 && !near(o.y1, mid.y);
    });
    EXPECT_EQ(heads, 2);
    const auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "LANE1"), texts.end());
    const auto circles = canvas.opsOf(Kind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const XY w = screen(3, i == 0 ? 1 : 3);
        EXPECT_TRUE(near(circles[i].x1, w.x) && near(circles[i].y1, w.y)) << i;
        EXPECT_TRUE(circles[i].filled);
    }
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "50 kN"), 2);
}

TEST(MovingDrawing, ShadingTakesTheLegendsColourOfTheValueAtEachNode)
{
    // Two rows of nodes 2 apart, the same line of values on both: four cells.
    Grid g;
    std::vector<double> values{0};
    for (double y : {0.0, 2.0})
        for (double x : Xs) g.node(x, y), values.push_back(eta(x));
    for (int row = 0; row < 2; ++row)
        for (int i = 1; i < 5; ++i) g.element(row * 5 + i, row * 5 + i + 1, 2);
    for (int i = 1; i <= 5; ++i) g.element(i, i + 5);
    ui::RecordingCanvas canvas(9000, 7000);
    Plotter p(&canvas);
    const ScreenFrame frame(g.base, nullptr);
    // The station at the end of element 2 (x = 4, its sections 2: stations 0 to 3).
    const InfluenceShading shading = influenceShading(g.model, values, "M at element 2, station 3", false, 0, 2, 3);
    drawInfluence(p, g.model, frame, shading);

    // Ten bands of 0.24 from 0 to 2.4: the values 0, 0.6, 2.4, 1.6, 0 lie in bands 0, 2, 9, 6, 0.
    const InfluenceScale scale = InfluenceScale::of(values);
    EXPECT_DOUBLE_EQ(scale.low, 0.0);
    EXPECT_DOUBLE_EQ(scale.high, 2.4);
    const int bands[] = {0, 2, 9, 6, 0};
    const auto fills = canvas.opsOf(Kind::FilledRect);
    for (int i = 0; i < 5; ++i) {
        // Just inside the cells, above the lower row's node: the block there (30 twips, its
        // centre inside the cell) is at most 55 twips, 0.11 of the plan, from the node along X.
        const XY at = screen(Xs[i], 0);
        const double x = at.x + (i == 4 ? -40 : 40), y = at.y - 40;
        const auto hit = std::find_if(fills.begin(), fills.end(),
                                      [&](const Op& o) { return o.x1 <= x && x < o.x2 && o.y1 <= y && y < o.y2; });
        ASSERT_NE(hit, fills.end()) << "x = " << Xs[i];
        EXPECT_EQ(hit->fill, InfluenceScale::bandColour(bands[i])) << "x = " << Xs[i];
    }
    // Blocks of a lattice: none overlaps another.
    std::vector<std::pair<double, double>> corners;
    for (const Op& o : fills) corners.emplace_back(o.x1, o.y1);
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(std::adjacent_find(corners.begin(), corners.end()), corners.end());
    // The station marked by a ring around x = 4 of the lower row.
    const XY station = screen(4, 0);
    const auto rings = canvas.opsOf(Kind::Circle);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_TRUE(near(rings[0].x1, station.x) && near(rings[0].y1, station.y) && !rings[0].filled);

    // The legend: the bands from the smallest on the left, each in its colour, the bounds under
    // their edges.
    ui::RecordingCanvas legend;
    Plotter lp(&legend);
    drawInfluenceLegend(lp, scale, 4500, 100);
    const auto boxes = legend.opsOf(Kind::FilledRect);
    ASSERT_EQ(boxes.size(), 10u);
    for (std::size_t band = 0; band < 10; ++band) {
        EXPECT_EQ(boxes[band].fill, InfluenceScale::bandColour(static_cast<int>(band)));
        if (band > 0) {
            EXPECT_GT(boxes[band].x1, boxes[band - 1].x1);
        }
    }
    const auto labels = legend.texts();
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels.front(), "0");
    EXPECT_EQ(labels[1], "0.24");
    EXPECT_EQ(labels.back(), "2.4");

    // Small values in a power of ten told after the bar.
    InfluenceScale small;
    small.low = 0, small.high = 2.4e-5;
    ui::RecordingCanvas scaled;
    Plotter sp(&scaled);
    drawInfluenceLegend(sp, small, 4500, 100);
    const auto smallLabels = scaled.texts();
    ASSERT_EQ(smallLabels.size(), 12u);
    EXPECT_EQ(smallLabels[1], "0.24");
    EXPECT_EQ(smallLabels[10], "2.4");
    EXPECT_EQ(smallLabels.back(), "x 1E-5");
}

TEST(MovingDrawing, AMemberThatBoundsNoCellCarriesTheSurfaceAlongItsLength)
{
    Grid g;
    std::vector<double> values{0};
    for (double x : Xs) g.node(x, 0), values.push_back(eta(x));
    for (int i = 1; i < 5; ++i) g.element(i, i + 1);
    ui::RecordingCanvas canvas(9000, 7000);
    Plotter p(&canvas);
    const ScreenFrame frame(g.base, nullptr);
    drawInfluence(p, g.model, frame, influenceShading(g.model, values, "M", true, 3, 0, 0));
    EXPECT_TRUE(canvas.opsOf(Kind::FilledRect).empty());
    const auto lines = canvas.opsOf(Kind::Line);
    // The first piece of each member, a twelfth of it, coloured by the value at its middle
    // (a 24th of the way): 0.025, 0.675, 2.367, 1.533, in bands 0, 2, 9 and 6.
    const int bands[] = {0, 2, 9, 6};
    for (int e = 0; e < 4; ++e) {
        const XY start = screen(Xs[e], 0);
        const auto piece =
            std::find_if(lines.begin(), lines.end(), [&](const Op& o) { return near(o.x1, start.x) && o.x2 > o.x1; });
        ASSERT_NE(piece, lines.end()) << e;
        EXPECT_EQ(piece->color, InfluenceScale::bandColour(bands[e])) << e;
    }
    // The result at node 3 (x = 4) is marked there.
    const auto rings = canvas.opsOf(Kind::Circle);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_TRUE(near(rings[0].x1, screen(4, 0).x));
}
