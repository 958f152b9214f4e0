#include "graphics/ZoomStack.h"

#include <algorithm>

namespace vkr::graphics {

Rect rubberBand(double pressX, double pressY, double x, double y, int sw, int sh)
{
    auto limit = [](double v, int size) { return std::clamp(v, 0.0, static_cast<double>(size)); };
    Rect r;
    r.left = limit(std::min(pressX, x), sw);
    r.right = limit(std::max(pressX, x), sw);
    r.top = limit(std::min(pressY, y), sh);
    r.bottom = limit(std::max(pressY, y), sh);
    return r;
}

bool ZoomStack::add(const Rect& rectangle, int sw, int sh, int margin)
{
    double w = rectangle.right - rectangle.left, h = rectangle.bottom - rectangle.top;
    if (w <= 0 && h <= 0) return false;
    if (w <= 0) w = 1;
    if (h <= 0) h = 1;
    const double usableW = sw - margin, usableH = sh - margin;
    double f = usableW / w;
    if (usableH / h < f) f = usableH / h;

    if (m_count < MaxLevels) ++m_count;
    Level& lv = m_levels[static_cast<std::size_t>(m_count)];
    lv.factor = f;
    lv.window.left = (sw - w * f) / 2;
    lv.window.top = (sh - h * f) / 2;
    lv.window.right = lv.window.left + w * f;
    lv.window.bottom = lv.window.top + h * f;
    lv.xOffset = lv.window.left - rectangle.left * f;
    lv.yOffset = lv.window.top - rectangle.top * f;
    m_highest = m_count; // a new rectangle leaves nothing for "Next >"
    return true;
}

bool ZoomStack::back()
{
    if (m_count == 0) return false;
    --m_count;
    return true;
}

bool ZoomStack::next()
{
    if (m_count >= m_highest) return false;
    ++m_count;
    return true;
}

void ZoomStack::clear()
{
    m_count = m_highest = 0;
    m_levels.fill(Level{});
}

Rect ZoomStack::window() const { return m_levels[static_cast<std::size_t>(m_count)].window; }

double ZoomStack::factor() const
{
    double f = 1;
    for (int i = 1; i <= m_count; ++i) f *= m_levels[static_cast<std::size_t>(i)].factor;
    return f;
}

XY ZoomStack::WindowCoor(XY p) const
{
    for (int i = 1; i <= m_count; ++i) {
        const Level& lv = m_levels[static_cast<std::size_t>(i)];
        p = {lv.xOffset + p.x * lv.factor, lv.yOffset + p.y * lv.factor};
    }
    return p;
}

// Liang-Barsky: the parameter range of the segment inside each pair of window edges.
bool clipLine(const Rect& window, double& x1, double& y1, double& x2, double& y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - window.left, window.right - x1, y1 - window.top, window.bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false; // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
    const double nx2 = x1 + t1 * dx, ny2 = y1 + t1 * dy;
    x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
    return true;
}

} // namespace vkr::graphics
