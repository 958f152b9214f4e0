#include "shell/Emblem.h"

#include <cmath>
#include <numbers>

namespace vkr::shell {

namespace {

struct Point {
    double x, y;
};

// A plane grid seen obliquely: main beams along i, cross beams along j (both from 0 to 1),
// and the sag of a plate strip held at both ends of its main beams.
struct GridView {
    double x0, y0;              // twips: where i = j = 0 is drawn
    double along, across, rise; // twips per unit of i, of j sideways and of j upwards
    double sag;                 // the largest deflection, twips
    int mains, crosses;         // beams of each kind
    int mainWidth, crossWidth;  // line widths of the grid as built and of its deflection
    int steps;                  // segments of each drawn beam

    Point at(double i, double j, double z = 0) const { return {x0 + i * along + j * across, y0 - j * rise - z}; }
    double deflection(double i, double j) const
    {
        return -sag * std::sin(std::numbers::pi * i) * std::sin(std::numbers::pi * (0.15 + 0.7 * j));
    }
    void beam(ui::Canvas& c, bool alongI, double fixed, bool deflected) const
    {
        Point p{};
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps, i = alongI ? t : fixed, j = alongI ? fixed : t;
            const Point q = at(i, j, deflected ? deflection(i, j) : 0);
            if (k > 0) c.line(p.x, p.y, q.x, q.y);
            p = q;
        }
    }
    double mainAt(int m) const { return static_cast<double>(m) / (mains - 1); }
    // The grid as built, then its deflected main beams.
    void draw(ui::Canvas& c) const
    {
        c.setColor(0x1F4E79);
        c.setLineWidth(mainWidth);
        for (int m = 0; m < mains; ++m) beam(c, true, mainAt(m), false);
        c.setLineWidth(crossWidth);
        for (int n = 0; n < crosses; ++n) beam(c, false, static_cast<double>(n) / (crosses - 1), false);
        c.setColor(0xC00060);
        c.setLineWidth(mainWidth);
        for (int m = 0; m < mains; ++m) beam(c, true, mainAt(m), true);
    }
};

constexpr GridView EmblemGrid{0.12 * EmblemWidth,
                              0.8 * EmblemHeight,
                              0.62 * EmblemWidth,
                              0.22 * EmblemWidth,
                              0.45 * EmblemHeight,
                              0.16 * EmblemHeight,
                              4,
                              5,
                              2,
                              1,
                              16};
constexpr GridView IconGrid{0.14 * IconSide,
                            0.64 * IconSide,
                            0.5 * IconSide,
                            0.22 * IconSide,
                            0.36 * IconSide,
                            0.16 * IconSide,
                            3,
                            3,
                            3,
                            2,
                            12};

} // namespace

void drawEmblem(ui::Canvas& c)
{
    const GridView& g = EmblemGrid;
    c.filledRect(0, 0, EmblemWidth, EmblemHeight, 0xF2F6FB);
    g.draw(c);
    // The supports: small triangles under both ends of every main beam.
    c.setColor(0x404040);
    c.setLineWidth(1);
    for (int m = 0; m < g.mains; ++m)
        for (const double i : {0.0, 1.0}) {
            const Point p = g.at(i, g.mainAt(m));
            const double s = 0.028 * EmblemWidth;
            c.line(p.x, p.y, p.x - s, p.y + 1.5 * s);
            c.line(p.x, p.y, p.x + s, p.y + 1.5 * s);
            c.line(p.x - s, p.y + 1.5 * s, p.x + s, p.y + 1.5 * s);
        }
    // The load at the middle.
    c.setColor(0xB00000);
    c.setLineWidth(2);
    const Point tip = g.at(0.5, 0.5, 0.05 * EmblemHeight);
    const double top = 0.08 * EmblemHeight, head = 0.035 * EmblemWidth;
    c.line(tip.x, top, tip.x, tip.y);
    c.line(tip.x, tip.y, tip.x - head * 0.6, tip.y - head);
    c.line(tip.x, tip.y, tip.x + head * 0.6, tip.y - head);
}

void drawIcon(ui::Canvas& c)
{
    const double S = IconSide;
    c.setColor(0x1F4E79);
    c.filledRect(0.04 * S, 0.04 * S, 0.96 * S, 0.96 * S, 0xEAF1FA);
    IconGrid.draw(c);
}

} // namespace vkr::shell
