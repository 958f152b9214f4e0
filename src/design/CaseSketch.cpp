#include "design/CaseSketch.h"

#include <cmath>
#include <numbers>

namespace vkr::design {

namespace {

constexpr ui::Rgb Section = 0x000080, Tension = 0x0000FF, Dimension = 0x606060, Moment = 0xB00000;
constexpr double Tick = 60;

// A dimension line from a to b (horizontal or vertical) with short ticks across each end.
void dimension(ui::Canvas& c, double x1, double y1, double x2, double y2)
{
    c.line(x1, y1, x2, y2);
    if (y1 == y2) {
        c.line(x1, y1 - Tick, x1, y1 + Tick);
        c.line(x2, y2 - Tick, x2, y2 + Tick);
    } else {
        c.line(x1 - Tick, y1, x1 + Tick, y1);
        c.line(x2 - Tick, y2, x2 + Tick, y2);
    }
}

void arrowHead(ui::Canvas& c, double x, double y, double angle, double size)
{
    for (const double side : {-0.45, 0.45}) {
        const double a = angle + std::numbers::pi + side;
        c.line(x, y, x + size * std::cos(a), y + size * std::sin(a));
    }
}

} // namespace

namespace {

struct Geometry {
    double left, right, top, bottom, face, bars, dimB, dimD, dimDpi, cx, cy, R;
};

Geometry geometry(bool tensionTop)
{
    const double W = CaseSketchWidth, H = CaseSketchHeight;
    Geometry g{};
    g.left = 0.40 * W, g.right = 0.62 * W, g.top = 0.29 * H, g.bottom = 0.95 * H;
    g.face = tensionTop ? g.top : g.bottom;
    const double cover = 0.16 * (g.bottom - g.top);
    g.bars = tensionTop ? g.top + cover : g.bottom - cover;
    g.dimB = 0.21 * H, g.dimD = 0.70 * W, g.dimDpi = 0.80 * W;
    g.cx = 0.27 * W, g.cy = 0.62 * H, g.R = 0.065 * W;
    return g;
}

} // namespace

CaseSketchPlaces caseSketchPlaces(bool tensionTop)
{
    const Geometry g = geometry(tensionTop);
    return {(g.left + g.right) / 2, g.dimB - 2 * Tick,     g.dimD + 2 * Tick,     (g.top + g.bottom) / 2,
            g.dimDpi + 2 * Tick,    (g.face + g.bars) / 2, g.cx - g.R - 2 * Tick, g.cy};
}

void drawCaseSketch(ui::Canvas& c, bool tensionTop)
{
    const Geometry g = geometry(tensionTop);

    c.setColor(Section);
    c.setLineWidth(2);
    c.filledRect(g.left, g.top, g.right, g.bottom, 0xE8E8F0);
    c.rect(g.left, g.top, g.right, g.bottom);

    // The tension face and its bars, d' in from the face.
    c.setColor(Tension);
    c.setLineWidth(4);
    c.line(g.left, g.face, g.right, g.face);
    c.setLineWidth(1);
    const double r = 0.022 * CaseSketchWidth;
    for (int k = 0; k < 3; ++k) c.circle(g.left + (g.right - g.left) * (0.22 + 0.28 * k), g.bars, r, true, Tension);

    c.setColor(Dimension);
    c.setLineWidth(1);
    dimension(c, g.left, g.dimB, g.right, g.dimB);
    dimension(c, g.dimD, g.top, g.dimD, g.bottom);
    dimension(c, g.dimDpi, g.face, g.dimDpi, g.bars);
    // Extension lines from the section to the dimension lines.
    c.line(g.left, g.top - 40, g.left, g.dimB - Tick);
    c.line(g.right, g.top - 40, g.right, g.dimB - Tick);
    c.line(g.right + 40, g.top, g.dimD + Tick, g.top);
    c.line(g.right + 40, g.bottom, g.dimD + Tick, g.bottom);
    c.line(g.right + 40, g.bars, g.dimDpi + Tick, g.bars);
    c.line(g.dimD + Tick, g.face, g.dimDpi + Tick, g.face);

    // The moment: three quarters of a circle with its head.
    c.setColor(Moment);
    c.setLineWidth(2);
    const double sweep = 1.5 * std::numbers::pi, start = tensionTop ? 0.25 * std::numbers::pi : 0.75 * std::numbers::pi;
    const double turn = tensionTop ? -1.0 : 1.0; // screen Y points down: -1 turns counter-clockwise
    constexpr int Steps = 24;
    double px = g.cx + g.R * std::cos(start), py = g.cy + g.R * std::sin(start);
    for (int i = 1; i <= Steps; ++i) {
        const double a = start + turn * sweep * i / Steps;
        const double x = g.cx + g.R * std::cos(a), y = g.cy + g.R * std::sin(a);
        c.line(px, py, x, y);
        px = x, py = y;
    }
    const double end = start + turn * sweep;
    arrowHead(c, px, py, end + turn * std::numbers::pi / 2, 0.05 * CaseSketchWidth);
}

} // namespace vkr::design
