#pragma once
#include "graphics/GeometryDrawing.h"
#include "store/AreaLoads.h"

#include <cmath>

// Points given in plan (load outlines, lanes, wheels) onto the picture of the grid.
namespace vkr::graphics {

// The plan's affine map onto the picture, found from three nodes that are not in line (the
// projection of the plane and the zoom are both affine).
class PlanToScreen {
public:
    PlanToScreen(const GraphicsModel& model, const ScreenFrame& frame)
    {
        const int n = model.nodeCount();
        if (n < 3) return;
        // The first node, the farthest from it, and the farthest from their line.
        auto plan = [&](int k) { return model.coords[static_cast<std::size_t>(k)]; };
        int far = 1, off = 0;
        double best = 0;
        for (int k = 2; k <= n; ++k) {
            const double d = std::hypot(plan(k).x - plan(1).x, plan(k).y - plan(1).y);
            if (d > best) best = d, far = k;
        }
        best = 0;
        for (int k = 2; k <= n; ++k) {
            const double a = std::fabs((plan(far).x - plan(1).x) * (plan(k).y - plan(1).y) -
                                       (plan(far).y - plan(1).y) * (plan(k).x - plan(1).x));
            if (a > best) best = a, off = k;
        }
        if (off == 0) return;
        const double x1 = plan(1).x, y1 = plan(1).y, x2 = plan(far).x, y2 = plan(far).y, x3 = plan(off).x,
                     y3 = plan(off).y;
        const XY s1 = frame.node(1), s2 = frame.node(far), s3 = frame.node(off);
        const double det = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
        // screen = s1 + M (p - p1), M from the two other nodes.
        m_a = ((s2.x - s1.x) * (y3 - y1) - (s3.x - s1.x) * (y2 - y1)) / det;
        m_b = ((s3.x - s1.x) * (x2 - x1) - (s2.x - s1.x) * (x3 - x1)) / det;
        m_c = ((s2.y - s1.y) * (y3 - y1) - (s3.y - s1.y) * (y2 - y1)) / det;
        m_d = ((s3.y - s1.y) * (x2 - x1) - (s2.y - s1.y) * (x3 - x1)) / det;
        m_origin = {x1, y1}, m_s1 = s1;
        m_ok = true;
    }
    bool ok() const { return m_ok; }
    XY operator()(store::PlanPoint p) const
    {
        const double dx = p.x - m_origin.x, dy = p.y - m_origin.y;
        return {m_s1.x + m_a * dx + m_b * dy, m_s1.y + m_c * dx + m_d * dy};
    }

private:
    bool m_ok = false;
    double m_a = 0, m_b = 0, m_c = 0, m_d = 0;
    store::PlanPoint m_origin;
    XY m_s1;
};

inline void clippedLine(Plotter& p, const ScreenFrame& frame, XY a, XY b)
{
    if (frame.zoomed() && !clipLine(frame.window(), a.x, a.y, b.x, b.y)) return;
    p.line(a.x, a.y, b.x, b.y);
}

} // namespace vkr::graphics
