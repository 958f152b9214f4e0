#include "engine/GridElement.h"

#include "common/Numbers.h"

#include <cmath>

namespace vkr::engine {

ElementGeometry elementGeometry(const Model& m, int element)
{
    const int a = m.node1(element), b = m.node2(element);
    const double dx = m.x(b) - m.x(a), dy = m.y(b) - m.y(a);
    ElementGeometry g;
    g.length = std::sqrt(dx * dx + dy * dy);
    if (g.length != 0.0) {
        g.c = dx / g.length;
        g.s = dy / g.length;
    }
    return g;
}

ZeroLengthError::ZeroLengthError(int element, std::string file)
    : Error("Element " + common::blankLed(static_cast<std::int64_t>(element)) +
                " has zero length.\n\nPlease check Coordinate & Element Data.",
            std::move(file)),
      m_element(element)
{}

ElementMatrix gridStiffness(const ElementGeometry& g, double E, double I, double G, double J, int hinge)
{
    ElementMatrix k{};
    if (hinge == 3) return k;
    const double f1 = hinge == 1 ? 1.0 : 0.0, f2 = hinge == 2 ? 1.0 : 0.0;
    const double L = g.length, c = g.c, s = g.s;
    const double EI = E * I;
    const double kww = (12.0 - 9.0 * f1 - 9.0 * f2) * EI / (L * L * L);
    const double ka = (6.0 - 6.0 * f1 - 3.0 * f2) * EI / (L * L);
    const double kb = (6.0 - 3.0 * f1 - 6.0 * f2) * EI / (L * L);
    const double m11 = (4.0 - 4.0 * f1 - f2) * EI / L;
    const double m12 = (2.0 - 2.0 * f1 - 2.0 * f2) * EI / L;
    const double m22 = (4.0 - f1 - 4.0 * f2) * EI / L;
    const double t = (1.0 - f1 - f2) * G * J / L;
    const double cc = c * c, ss = s * s, cs = c * s;

    const double lower[6][6] = {
        {kww},
        {ka * s, t * cc + m11 * ss},
        {-ka * c, cs * (t - m11), t * ss + m11 * cc},
        {-kww, -ka * s, ka * c, kww},
        {kb * s, -t * cc + m12 * ss, -cs * (t + m12), -kb * s, t * cc + m22 * ss},
        {-kb * c, -cs * (t + m12), -t * ss + m12 * cc, kb * c, cs * (t - m22), t * ss + m22 * cc},
    };
    for (int r = 0; r < 6; ++r)
        for (int col = 0; col <= r; ++col) {
            k[static_cast<std::size_t>(r * 6 + col)] = lower[r][col];
            k[static_cast<std::size_t>(col * 6 + r)] = lower[r][col];
        }
    return k;
}

const ElementMatrix& ElementMatrixCache::matrix(const Model& m, int element, const ElementGeometry& g)
{
    const int set = m.materialSet(element), hinge = m.hinge(element);
    if (m_formed == 0 || g.length != m_g.length || g.c != m_g.c || g.s != m_g.s || set != m_set || hinge != m_hinge) {
        m_k = gridStiffness(g, m.material(set, store::ModulusE), m.material(set, store::Inertia),
                            m.material(set, store::ModulusG), m.material(set, store::TorsionJ), hinge);
        m_g = g, m_set = set, m_hinge = hinge;
        ++m_formed;
    }
    return m_k;
}

FixedEndForces distributedFixedEnd(double w, double L, int hinge)
{
    const double W = w * L;
    switch (hinge) {
    case 1: return {3.0 * W / 8.0, 5.0 * W / 8.0, 0.0, W * L / 8.0};
    case 2: return {5.0 * W / 8.0, 3.0 * W / 8.0, W * L / 8.0, 0.0};
    case 3: return {W / 2.0, W / 2.0, 0.0, 0.0};
    default: return {W / 2.0, W / 2.0, W * L / 12.0, W * L / 12.0};
    }
}

FixedEndForces pointFixedEnd(double P, double d, double L, int hinge)
{
    const double xi = d / L;
    const double G = xi * xi * (1.0 - xi), H = xi * (1.0 - xi) * (1.0 - xi);
    switch (hinge) {
    case 1: return {P * (1.0 - xi - G - H / 2.0), P * (xi + G + H / 2.0), 0.0, P * (G + H / 2.0) * L};
    case 2: return {P * (1.0 - xi + H + G / 2.0), P * (xi - H - G / 2.0), P * (H + G / 2.0) * L, 0.0};
    case 3: return {P * (1.0 - xi), P * xi, 0.0, 0.0};
    default: return {P * (1.0 - xi + H - G), P * (xi - H + G), P * H * L, P * G * L};
    }
}

std::array<double, 6> equivalentNodalLoads(const FixedEndForces& f, double c, double s)
{
    return {f.V1, s * f.M1, -c * f.M1, f.V2, -s * f.M2, c * f.M2};
}

ElementLoadEffect elementLoadEffect(const Model& m, LoadKind kind, int element, const ElementLoad& load, double L)
{
    ElementLoadEffect out;
    if (kind == LoadKind::Point) {
        out.ends = pointFixedEnd(load.value, load.distance, L, m.hinge(element));
    } else {
        out.w = kind == LoadKind::Volume ? load.value * m.material(m.materialSet(element), store::Area) : load.value;
        out.ends = distributedFixedEnd(out.w, L, m.hinge(element));
    }
    return out;
}

SectionCorrection sectionCorrection(LoadKind kind, const ElementLoadEffect& e, const ElementLoad& load, double L,
                                    double x)
{
    return kind == LoadKind::Point ? pointSection(e.ends, load.distance, L, x) : distributedSection(e.ends, e.w, x);
}

SectionCorrection distributedSection(const FixedEndForces& f, double w, double x)
{
    return {f.V1 - w * x, -f.M1 + f.V1 * x - w * x * x / 2.0};
}

SectionCorrection pointSection(const FixedEndForces& f, double d, double L, double x)
{
    // A section exactly under the load counts on the end-2 side.
    if (x < d) return {f.V1, -f.M1 + f.V1 * x};
    return {-f.V2, -f.M2 + f.V2 * (L - x)};
}

} // namespace vkr::engine
