#include "shell/Emblem.h"

#include <cmath>
#include <numbers>

namespace vkr::shell {

namespace {

constexpr int Main = 4, Cross = 5; // main beams along X, cross beams along Y

struct Point {
    double x, y;
};

// The grid's point (i along X from 0 to 1, j along Y from 0 to 1) lifted by `z` twips, in
// an oblique view that fits the emblem's frame.
Point at(double i, double j, double z = 0)
{
    const double x0 = 0.12 * EmblemWidth, y0 = 0.8 * EmblemHeight;
    return {x0 + i * 0.62 * EmblemWidth + j * 0.22 * EmblemWidth, y0 - j * 0.45 * EmblemHeight - z};
}

// The sag of a simply supported plate strip: largest at the middle.
double sag(double i, double j)
{
    return -0.16 * EmblemHeight * std::sin(std::numbers::pi * i) * std::sin(std::numbers::pi * (0.15 + 0.7 * j));
}

void polyline(ui::Canvas& c, bool alongX, double fixed, bool deflected)
{
    constexpr int Steps = 16;
    Point p{};
    for (int k = 0; k <= Steps; ++k) {
        const double t = static_cast<double>(k) / Steps;
        const double i = alongX ? t : fixed, j = alongX ? fixed : t;
        const Point q = at(i, j, deflected ? sag(i, j) : 0);
        if (k > 0) c.line(p.x, p.y, q.x, q.y);
        p = q;
    }
}

} // namespace

void drawEmblem(ui::Canvas& c)
{
    c.filledRect(0, 0, EmblemWidth, EmblemHeight, 0xF2F6FB);
    // The grid as built.
    c.setColor(0x1F4E79);
    c.setLineWidth(2);
    for (int m = 0; m < Main; ++m) polyline(c, true, static_cast<double>(m) / (Main - 1), false);
    c.setLineWidth(1);
    for (int n = 0; n < Cross; ++n) polyline(c, false, static_cast<double>(n) / (Cross - 1), false);
    // The supports: small triangles under both ends of every main beam.
    c.setColor(0x404040);
    for (int m = 0; m < Main; ++m)
        for (const double i : {0.0, 1.0}) {
            const Point p = at(i, static_cast<double>(m) / (Main - 1));
            const double s = 0.028 * EmblemWidth;
            c.line(p.x, p.y, p.x - s, p.y + 1.5 * s);
            c.line(p.x, p.y, p.x + s, p.y + 1.5 * s);
            c.line(p.x - s, p.y + 1.5 * s, p.x + s, p.y + 1.5 * s);
        }
    // The deflected shape.
    c.setColor(0xC00060);
    for (int m = 0; m < Main; ++m) polyline(c, true, static_cast<double>(m) / (Main - 1), true);
    // The load at the middle.
    c.setColor(0xB00000);
    c.setLineWidth(2);
    const Point tip = at(0.5, 0.5, 0.05 * EmblemHeight);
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
    auto at = [S](double i, double j, double z) {
        return Point{0.14 * S + i * 0.5 * S + j * 0.22 * S, 0.64 * S - j * 0.36 * S - z};
    };
    auto polyline = [&](bool alongX, double fixed, bool deflected) {
        Point p{};
        for (int k = 0; k <= 12; ++k) {
            const double t = k / 12.0, i = alongX ? t : fixed, j = alongX ? fixed : t;
            const double z =
                deflected ? -0.16 * S * std::sin(std::numbers::pi * i) * std::sin(std::numbers::pi * (0.2 + 0.6 * j))
                          : 0;
            const Point q = at(i, j, z);
            if (k > 0) c.line(p.x, p.y, q.x, q.y);
            p = q;
        }
    };
    c.setColor(0x1F4E79);
    c.setLineWidth(3);
    for (int m = 0; m < 3; ++m) polyline(true, m / 2.0, false);
    c.setLineWidth(2);
    for (int n = 0; n < 3; ++n) polyline(false, n / 2.0, false);
    c.setColor(0xC00060);
    c.setLineWidth(3);
    for (int m = 0; m < 3; ++m) polyline(true, m / 2.0, true);
}

} // namespace vkr::shell
