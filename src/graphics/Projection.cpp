#include "graphics/Projection.h"

#include <cmath>

namespace vkr::graphics {

namespace {
// Degrees to radians as the view has always converted them (single precision).
constexpr float DegreesToRadians = 0.017453294f;
} // namespace

std::vector<Point> CoorRotateAxis(const std::vector<Point>& model, double rotateX, double rotateY)
{
    const float a = static_cast<float>(rotateX) * DegreesToRadians;
    const float b = static_cast<float>(rotateY) * DegreesToRadians;
    const double ca = std::cos(static_cast<double>(a)), sa = std::sin(static_cast<double>(a));
    const double cb = std::cos(static_cast<double>(b)), sb = std::sin(static_cast<double>(b));
    std::vector<Point> out(model.size());
    for (std::size_t k = 1; k < model.size(); ++k) {
        const double x = model[k].x, y = model[k].y;
        out[k].x = static_cast<float>(x * ca + y * cb);
        out[k].y = static_cast<float>(x * sa + y * sb);
    }
    return out;
}

Fit FindMaxMinCoor(const std::vector<Point>& projected, int sw, int sh, int margin)
{
    Fit fit;
    fit.base.assign(projected.size(), Point{});
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (projected.size() > 1) {
        minX = maxX = projected[1].x;
        minY = maxY = projected[1].y;
        for (std::size_t k = 2; k < projected.size(); ++k) {
            const Point& p = projected[k];
            if (p.x < minX) minX = p.x;
            if (p.x > maxX) maxX = p.x;
            if (p.y < minY) minY = p.y;
            if (p.y > maxY) maxY = p.y;
        }
    }
    // A zero extent counts as 1 for the scale only: centring uses the true extent, so a
    // single node or a line of nodes stands in the middle of the picture.
    const float trueW = maxX - minX, trueH = maxY - minY;
    const float w = trueW == 0 ? 1.0f : trueW, h = trueH == 0 ? 1.0f : trueH;
    fit.width = w, fit.height = h;

    const float usableW = static_cast<float>(sw - margin), usableH = static_cast<float>(sh - margin);
    float s = usableW / w;
    fit.widthLimited = true;
    if (usableH / h < s) {
        s = usableH / h;
        fit.widthLimited = false;
    }
    fit.scale = s;

    const float left = (static_cast<float>(sw) - trueW * s) / 2;
    const float top = (static_cast<float>(sh) - trueH * s) / 2;
    for (std::size_t k = 1; k < projected.size(); ++k) {
        fit.base[k].x = left + (projected[k].x - minX) * s;
        fit.base[k].y = top + (maxY - projected[k].y) * s;
    }
    // Below the lowest point; a wide, flat drawing leaves room, so the title moves down
    // towards the bottom margin.
    fit.baseLine = top + trueH * s;
    if (fit.widthLimited) fit.baseLine = 0.53f * (fit.baseLine + usableH);
    return fit;
}

} // namespace vkr::graphics
