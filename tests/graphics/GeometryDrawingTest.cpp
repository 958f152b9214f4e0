#include "graphics/GeometryDrawing.h"
#include "graphics/Palette.h"

#include "GraphicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vkr;
using namespace vkr::graphics;
using namespace vkr::test;

namespace {

// A model given directly with its screen points (no files).
struct Scene {
    GraphicsModel model;
    std::vector<Point> base{Point{}};

    Scene()
    {
        model.coords.assign(1, Point{});
        model.boundary.assign(1, std::array<int, 3>{});
        model.elements.assign(1, ElementRecord{});
    }
    // The screen point is the model point: the drawing is tested apart from the fit.
    int node(float x, float y, std::array<int, 3> codes = {0, 0, 0})
    {
        model.coords.push_back({x, y});
        model.boundary.push_back(codes);
        base.push_back({x, y});
        return static_cast<int>(base.size()) - 1;
    }
    void element(int a, int b, int set = 1, int hinge = 0)
    {
        model.hasElementFile = true;
        model.elements.push_back({a, b, set, hinge, 0});
    }
};

void draw(const Scene& sc, ui::RecordingCanvas& c, const GeometryOptions& o, const ZoomStack* zoom = nullptr)
{
    Plotter p(&c);
    drawGeometry(p, sc.model, ScreenFrame(sc.base, zoom), o);
}

bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

std::vector<Op> ofColor(const ui::RecordingCanvas& c, Kind k, ui::Rgb color)
{
    std::vector<Op> out;
    for (const auto& op : c.opsOf(k))
        if (op.color == color) out.push_back(op);
    return out;
}

} // namespace

TEST(GeometryDrawing, NodeSymbolsShowEachRestraint)
{
    Scene sc;
    sc.node(1000, 2000, {1, 1, 1}); // all three restrained
    sc.node(3000, 2000, {0, 0, 0}); // free
    sc.node(5000, 2000, {0, 1, 0}); // rotation about X only
    ui::RecordingCanvas c(8784, 8208);
    draw(sc, c, GeometryOptions{});

    const auto squares = ofColor(c, Kind::Rect, palette::Blue);
    ASSERT_EQ(squares.size(), 3u);
    EXPECT_DOUBLE_EQ(squares[0].x1, 950);
    EXPECT_DOUBLE_EQ(squares[0].y1, 1950);
    EXPECT_DOUBLE_EQ(squares[0].x2, 1050);
    EXPECT_DOUBLE_EQ(squares[0].y2, 2050);

    const auto fills = c.opsOf(Kind::FilledRect);
    ASSERT_EQ(fills.size(), 1u); // only node 1 is restrained along Z
    EXPECT_EQ(fills[0].fill, palette::Red);
    EXPECT_DOUBLE_EQ(fills[0].x1, 950);
    EXPECT_DOUBLE_EQ(fills[0].y2, 2050);

    const auto bars = ofColor(c, Kind::Line, palette::Red);
    ASSERT_EQ(bars.size(), 3u);
    // Node 1: horizontal bar 100 below, vertical bar 100 left.
    EXPECT_TRUE(near(bars[0].x1, 950) && near(bars[0].y1, 2100) && near(bars[0].x2, 1050) && near(bars[0].y2, 2100));
    EXPECT_TRUE(near(bars[1].x1, 900) && near(bars[1].y1, 1950) && near(bars[1].x2, 900) && near(bars[1].y2, 2050));
    // Node 3: the horizontal bar only.
    EXPECT_TRUE(near(bars[2].x1, 4950) && near(bars[2].y1, 2100) && near(bars[2].y2, 2100));

    ui::RecordingCanvas none(8784, 8208);
    GeometryOptions noSymbols;
    noSymbols.symbols = false;
    draw(sc, none, noSymbols);
    EXPECT_TRUE(none.ops().empty());
}

TEST(GeometryDrawing, ElementsHingesAndLabels)
{
    Scene sc;
    sc.node(1000, 1000);
    sc.node(4000, 5000); // element 1 is 3000 across and 4000 down: length 5000
    sc.node(7000, 1000);
    sc.element(1, 2, 7, 1); // hinge at the start node
    sc.element(2, 3, 8, 3); // hinges at both ends
    GeometryOptions o;
    o.nodeNumbers = o.elementNumbers = o.setNumbers = true;
    ui::RecordingCanvas c(8784, 8208);
    draw(sc, c, o);

    const auto lines = ofColor(c, Kind::Line, palette::Cyan);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 2);
    EXPECT_TRUE(near(lines[0].x1, 1000) && near(lines[0].y1, 1000) && near(lines[0].x2, 4000) &&
                near(lines[0].y2, 5000));

    const auto hinges = c.opsOf(Kind::Circle);
    ASSERT_EQ(hinges.size(), 3u);
    for (const auto& h : hinges) {
        EXPECT_TRUE(h.filled);
        EXPECT_EQ(h.fill, palette::Yellow);
        EXPECT_EQ(h.color, palette::Red);
        EXPECT_DOUBLE_EQ(h.x2, 45);
    }
    // 100 twips from node 1 along (3, 4)/5.
    EXPECT_NEAR(hinges[0].x1, 1060, 1e-9);
    EXPECT_NEAR(hinges[0].y1, 1080, 1e-9);
    // Element 2 runs (3000, -4000): 100 from node 2 and 100 from node 3 back towards node 2.
    EXPECT_NEAR(hinges[1].x1, 4060, 1e-9);
    EXPECT_NEAR(hinges[1].y1, 4920, 1e-9);
    EXPECT_NEAR(hinges[2].x1, 6940, 1e-9);
    EXPECT_NEAR(hinges[2].y1, 1080, 1e-9);

    const auto e1 = findText(c, " 1", palette::Red);
    const auto set7 = findText(c, " 7");
    ASSERT_TRUE(e1);
    EXPECT_DOUBLE_EQ(e1->x1, 2500 - 30); // midpoint (2500, 3000)
    EXPECT_DOUBLE_EQ(e1->y1, 3000 - 180);
    ASSERT_TRUE(set7);
    EXPECT_EQ(set7->color, palette::LightBlue);
    EXPECT_DOUBLE_EQ(set7->x1, 2470);
    EXPECT_DOUBLE_EQ(set7->y1, 3000);
    // Node 2's number is black, 20 right of and 200 above the node.
    std::vector<Op> node2;
    for (const auto& op : c.opsOf(Kind::Text))
        if (op.text == " 2" && op.color == palette::Black) node2.push_back(op);
    ASSERT_EQ(node2.size(), 1u);
    EXPECT_DOUBLE_EQ(node2[0].x1, 4020);
    EXPECT_DOUBLE_EQ(node2[0].y1, 4800);

    // Without node symbols the graphics window hides the hinges; the preview always shows them.
    o.symbols = false;
    ui::RecordingCanvas bare(8784, 8208);
    draw(sc, bare, o);
    EXPECT_TRUE(bare.opsOf(Kind::Circle).empty());
    o.hingesAlways = true;
    ui::RecordingCanvas preview(8784, 8208);
    draw(sc, preview, o);
    EXPECT_EQ(preview.opsOf(Kind::Circle).size(), 3u);
    EXPECT_TRUE(preview.opsOf(Kind::Rect).empty());
}

TEST(GeometryDrawing, ZoomedViewClipsLinesAndLeavesOutsideNodes)
{
    Scene sc;
    // Zoom factor 1 around a window: rectangle (900, 900)-(7884, 7308) maps onto itself.
    sc.node(500, 3000);     // 1: left of the window
    sc.node(8200, 3000);    // 2: right of it
    sc.node(300, 5000);     // 3: left
    sc.node(600, 6000);     // 4: left
    sc.node(3000, 5000);    // 5: inside
    sc.element(1, 2, 1, 3); // crosses from outside to outside
    sc.element(3, 4, 1, 0); // entirely left: skipped
    sc.element(3, 5, 1, 1); // enters the window; hinge at the outside start node
    ZoomStack z;
    ASSERT_TRUE(z.add({900, 900, 7884, 7308}, 8784, 8208));
    ASSERT_DOUBLE_EQ(z.level(1).factor, 1);
    const Rect w = z.window();

    GeometryOptions o;
    o.elementNumbers = true;
    o.nodeNumbers = true;
    ui::RecordingCanvas c(8784, 8208);
    draw(sc, c, o, &z);

    const auto lines = ofColor(c, Kind::Line, palette::Cyan);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].x1, w.left, 1e-9);
    EXPECT_NEAR(lines[0].x2, w.right, 1e-9);
    EXPECT_NEAR(lines[0].y1, 3000, 1e-9);
    EXPECT_NEAR(lines[1].x1, w.left, 1e-9); // element 3 starts at the left edge
    EXPECT_NEAR(lines[1].x2, 3000, 1e-9);

    // Only node 5 is inside: one square, one node number.
    EXPECT_EQ(ofColor(c, Kind::Rect, palette::Blue).size(), 1u);
    // Element 1 has both ends outside: no hinges; element 3 has one end inside: its start
    // hinge stands 100 twips along the cut line from the window's edge.
    const auto hinges = c.opsOf(Kind::Circle);
    ASSERT_EQ(hinges.size(), 1u);
    EXPECT_NEAR(hinges[0].x1, w.left + 100, 1e-6);
    EXPECT_NEAR(hinges[0].y1, 5000, 1e-6);
    // Element 1's number stands over the middle of the cut line.
    const auto e1 = findText(c, " 1", palette::Red);
    ASSERT_TRUE(e1);
    EXPECT_NEAR(e1->x1, (w.left + w.right) / 2 - 30, 1e-6);
}

TEST(GeometryDrawing, SymbolsKeepTheirSizeWhenZoomed)
{
    Scene sc;
    sc.node(1000, 1000, {1, 0, 0});
    sc.node(1400, 1200);
    sc.element(1, 2, 1, 1);
    ZoomStack z;
    z.add({900, 900, 1600, 1600}, 8784, 8208); // factor 6408/700
    ui::RecordingCanvas c(8784, 8208);
    draw(sc, c, GeometryOptions{}, &z);
    for (const auto& r : c.opsOf(Kind::Rect)) {
        EXPECT_NEAR(r.x2 - r.x1, 100, 1e-6);
        EXPECT_NEAR(r.y2 - r.y1, 100, 1e-6);
    }
    ASSERT_EQ(c.opsOf(Kind::Circle).size(), 1u);
    EXPECT_DOUBLE_EQ(c.opsOf(Kind::Circle)[0].x2, 45);
    const XY n1 = z.WindowCoor({1000, 1000});
    const auto sq = c.opsOf(Kind::Rect)[0];
    EXPECT_NEAR(sq.x1, n1.x - 50, 1e-6);
    EXPECT_NEAR(sq.y1, n1.y - 50, 1e-6);
}

TEST(GeometryDrawing, PaperGetsHeavierLinesShiftedByThePageOrigin)
{
    Scene sc;
    sc.node(1000, 1000, {1, 0, 0});
    sc.node(3000, 1000);
    sc.element(1, 2, 1, 2);
    ui::RecordingCanvas screen(8784, 8208), paper(12240, 15840);
    Plotter p(&screen, &paper, 1584, 4320);
    drawGeometry(p, sc.model, ScreenFrame(sc.base, nullptr), GeometryOptions{});

    const auto line = ofColor(paper, Kind::Line, palette::Cyan);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].width, 7);
    EXPECT_DOUBLE_EQ(line[0].x1, 1000 + 1584);
    EXPECT_DOUBLE_EQ(line[0].y1, 1000 + 4320);
    EXPECT_EQ(ofColor(screen, Kind::Line, palette::Cyan)[0].width, 2);
    for (const auto& r : paper.opsOf(Kind::Rect)) EXPECT_EQ(r.width, 4);
    for (const auto& r : screen.opsOf(Kind::Rect)) EXPECT_EQ(r.width, 1);
    ASSERT_EQ(paper.opsOf(Kind::Circle).size(), 1u);
    EXPECT_EQ(paper.opsOf(Kind::Circle)[0].width, 4);
    EXPECT_DOUBLE_EQ(paper.opsOf(Kind::Circle)[0].x1, 2900 + 1584);
    EXPECT_EQ(screen.ops().size(), paper.ops().size());
}
