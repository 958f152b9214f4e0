#include "graphics/Legend.h"

#include "graphics/Palette.h"

#include <cmath>

namespace vkr::graphics {

namespace {

constexpr double BarLength = 576;
constexpr double TickHalf = 50;
constexpr double ArmLength = 288;
constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

void scaleBar(Plotter& p, double x0, double t)
{
    p.line(x0, t, x0 + BarLength, t);
    p.line(x0, t - TickHalf, x0, t + TickHalf);
    p.line(x0 + BarLength, t - TickHalf, x0 + BarLength, t + TickHalf);
}

} // namespace

TitlePlace PrintScale(Plotter& p, const LegendSpec& legend)
{
    TitlePlace place;
    p.setFont("Arial", 10, true);
    place.x = (legend.pictureWidth - p.textWidth(legend.title)) / 2;
    place.y = legend.titleTop;
    p.setColor(palette::Black);
    p.text(place.x, place.y, legend.title);

    const double t = legend.titleTop + 450;
    const double x0 = legend.diagram ? 2638 : 4088;
    p.setFont("Arial", 8);

    // Axis triad: X and Y along their drawn directions, Z straight up.
    const double cx = x0 - 1400;
    p.setColor(palette::Grey);
    p.setWidth(2, 4);
    auto arm = [&](double degrees, const char* label, double labelDx) {
        const double ex = cx + ArmLength * std::cos(degrees * DegreesToRadians);
        const double ey = t - ArmLength * std::sin(degrees * DegreesToRadians);
        p.line(cx, t, ex, ey);
        p.text(ex + labelDx, ey - 100, label);
    };
    arm(legend.rotateX, "X", 70);
    arm(legend.rotateY, "Y", 70);
    arm(90, "Z", -170);

    p.setColor(palette::Black);
    p.setWidth(1, 2);
    scaleBar(p, x0, t);
    p.text(x0 - 600, t - 110, "Scale:");
    p.text(x0, t - 220, "0");
    p.text(x0 + BarLength, t - 220, legend.geometryScale);
    if (legend.diagram) {
        p.text(x0 - 50, t + 60, "Geometry");
        scaleBar(p, x0 + 2600, t);
        p.text(x0 + 2600, t - 220, "0");
        p.text(x0 + 2600 + BarLength, t - 220, legend.diagramValue);
        p.text(x0 + 2640, t + 60, "Offset");
    }
    return place;
}

} // namespace vkr::graphics
