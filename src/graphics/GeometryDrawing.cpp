/*
 * Draws the model's geometry: elements as lines with hinge and semi-rigid end marks, then nodes
 * with restraint and spring symbols and optional numbers. Each point comes from ScreenFrame::node,
 * which maps a node's base point through the zoom window when the frame is zoomed. drawGeometry
 * draws elements before nodes, and setLabelFont sets the font that the diagram drawings also use.
 */
#include "graphics/GeometryDrawing.h"

#include "common/Numbers.h"
#include "graphics/Palette.h"

#include <cmath>

namespace vkr::graphics {

namespace {

constexpr double NodeHalf = 50;       // half side of a node square
constexpr double RestraintGap = 100;  // distance of the rotation bars from the node
constexpr double HingeDistance = 100; // hinge circle centre from its node, along the element
constexpr double HingeRadius = 45;

// Example: from (0, 0) towards (300, 400) the length is 500 and the point is (60, 80). When the
// two points coincide, the result is from itself.
XY hingePoint(XY from, XY towards)
{
    const double dx = towards.x - from.x, dy = towards.y - from.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) return {from.x + dx / len * HingeDistance, from.y + dy / len * HingeDistance};
    return from;
}

void drawHinge(Plotter& p, XY from, XY towards)
{
    const XY c = hingePoint(from, towards);
    p.setColor(palette::Red);
    p.circle(c.x, c.y, HingeRadius, true, palette::Yellow);
}

// A semi-rigid end: an open circle in the springs' colour where a hinge would stand.
void drawSemiRigidEnd(Plotter& p, XY from, XY towards)
{
    const XY c = hingePoint(from, towards);
    p.setColor(palette::SpringGreen);
    p.circle(c.x, c.y, HingeRadius, false, palette::White);
}

// An elastic support: a zigzag hanging below the node.
void drawSpring(Plotter& p, XY n)
{
    constexpr double Top = NodeHalf + 20, Step = 40, Width = 45;
    p.setColor(palette::SpringGreen);
    XY from{n.x, n.y + Top};
    for (int i = 1; i <= 5; ++i) {
        const XY to{n.x + (i == 5 ? 0.0 : (i % 2 ? Width : -Width)), n.y + Top + i * Step};
        p.line(from.x, from.y, to.x, to.y);
        from = to;
    }
    p.line(n.x - Width, from.y, n.x + Width, from.y);
}

void drawElements(Plotter& p, const GraphicsModel& model, const ScreenFrame& frame, const GeometryOptions& o)
{
    const bool hinges = o.hingesAlways || o.symbols;
    for (int e = 1; e <= model.elementCount(); ++e) {
        if (!model.drawable(e)) continue;
        const ElementRecord& r = model.elements[static_cast<std::size_t>(e)];
        XY a = frame.node(r.first), b = frame.node(r.second);
        // Tested on the ends as they stand before the clipping step; end marks are drawn only when
        // one of these ends is inside the frame.
        const bool anyEndInside = frame.inside(a) || frame.inside(b);
        if (frame.zoomed() && !clipLine(frame.window(), a.x, a.y, b.x, b.y)) continue;

        p.setColor(palette::Cyan);
        p.setWidth(2, 7);
        p.line(a.x, a.y, b.x, b.y);

        if (hinges && anyEndInside) {
            p.setWidth(1, 4);
            // A hinge value of 1 marks the first end, 2 the second and 3 both; semiRigid is a bit
            // set, with bit 1 for the first end and bit 2 for the second.
            if (r.hinge == 1 || r.hinge == 3) drawHinge(p, a, b);
            if (r.hinge == 2 || r.hinge == 3) drawHinge(p, b, a);
            if (r.semiRigid & 1) drawSemiRigidEnd(p, a, b);
            if (r.semiRigid & 2) drawSemiRigidEnd(p, b, a);
        }
        const XY mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        if (o.elementNumbers) {
            p.setColor(palette::Red);
            // Element numbers stand 180 above the midpoint and set numbers at it, so the two do
            // not overlap.
            p.text(mid.x - 30, mid.y - 180, common::blankLed(static_cast<std::int64_t>(e)));
        }
        if (o.setNumbers) {
            p.setColor(palette::LightBlue);
            p.text(mid.x - 30, mid.y, common::blankLed(static_cast<std::int64_t>(r.set)));
        }
    }
}

void drawNodes(Plotter& p, const GraphicsModel& model, const ScreenFrame& frame, const GeometryOptions& o)
{
    for (int k = 1; k <= model.nodeCount(); ++k) {
        const XY n = frame.node(k);
        if (!frame.inside(n)) continue;
        if (o.symbols) {
            p.setWidth(1, 4);
            p.setColor(palette::Blue);
            p.rect(n.x - NodeHalf, n.y - NodeHalf, n.x + NodeHalf, n.y + NodeHalf);
            p.setColor(palette::Red);
            // Dof 1 fills the node square red, dof 2 draws a bar below the node and dof 3 a bar to
            // its left, each RestraintGap away.
            if (model.restrained(k, 1))
                p.filledRect(n.x - NodeHalf, n.y - NodeHalf, n.x + NodeHalf, n.y + NodeHalf, palette::Red);
            if (model.restrained(k, 2)) p.line(n.x - NodeHalf, n.y + RestraintGap, n.x + NodeHalf, n.y + RestraintGap);
            if (model.restrained(k, 3)) p.line(n.x - RestraintGap, n.y - NodeHalf, n.x - RestraintGap, n.y + NodeHalf);
            if (model.sprung(k)) drawSpring(p, n);
        }
        if (o.nodeNumbers) {
            p.setColor(palette::Black);
            p.text(n.x + 20, n.y - 200, common::blankLed(static_cast<std::int64_t>(k)));
        }
    }
}

} // namespace

XY ScreenFrame::node(int k) const
{
    // m_base is indexed by node number, which the 1-based node loops rely on.
    const XY p = toXY(m_base[static_cast<std::size_t>(k)]);
    return zoomed() ? m_zoom->WindowCoor(p) : p;
}

void setLabelFont(Plotter& plotter) { plotter.setFont("Arial", 8); }

void drawGeometry(Plotter& plotter, const GraphicsModel& model, const ScreenFrame& frame,
                  const GeometryOptions& options)
{
    setLabelFont(plotter);
    // Lines first, so node symbols and labels stay readable on top of them.
    if (model.hasElementFile) drawElements(plotter, model, frame, options);
    drawNodes(plotter, model, frame, options);
}

} // namespace vkr::graphics
