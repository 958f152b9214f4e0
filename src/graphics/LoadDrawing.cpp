#include "graphics/LoadDrawing.h"

#include "common/Numbers.h"
#include "graphics/Palette.h"
#include "graphics/PlanToScreen.h"
#include "store/Extensions.h"
#include "store/ModelFiles.h"
#include "store/ProjectFiles.h"

#include <algorithm>
#include <cmath>

namespace vkr::graphics {

namespace {

// Twips on the picture: the tallest strip, the arrow's length and head, the hatch spacing.
constexpr double StripHeight = 300, ArrowLength = 260, ArrowHead = 60, HatchStep = 140;

XY along(const ScreenFrame& frame, const GraphicsModel& model, int e, double t)
{
    const ElementRecord& r = model.elements[static_cast<std::size_t>(e)];
    const XY a = frame.node(r.first), b = frame.node(r.second);
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// A downward arrow onto the point (the loads act along Z, seen from above).
void arrow(Plotter& p, const ScreenFrame& frame, XY at)
{
    if (!frame.inside(at)) return;
    p.line(at.x, at.y - ArrowLength, at.x, at.y);
    p.line(at.x - ArrowHead / 2, at.y - ArrowHead, at.x, at.y);
    p.line(at.x + ArrowHead / 2, at.y - ArrowHead, at.x, at.y);
}

} // namespace

LoadPicture readLoadPicture(const store::AppState& s, int number, double factor)
{
    LoadPicture out;
    const store::ModelArrays a = store::readModelArrays(s, store::ModelReading::Drawing);
    const store::GridPlan plan = store::gridPlan(a);
    auto length = [&](int e) {
        if (e < 1 || e > plan.elementCount() || plan.elements[static_cast<std::size_t>(e)][0] == 0) return 0.0;
        const auto [n1, n2] = plan.elements[static_cast<std::size_t>(e)];
        const store::PlanPoint p = plan.nodes[static_cast<std::size_t>(n1)],
                               q = plan.nodes[static_cast<std::size_t>(n2)];
        return std::hypot(q.x - p.x, q.y - p.y);
    };
    auto strip = [&](const store::MemberLoad& l) {
        const double L = length(l.element);
        if (L > 0) out.strips.push_back({l.element, l.start / L, l.end / L, factor * l.wStart, factor * l.wEnd});
    };
    const std::string& name = s.loadCaseFile(number);
    if (!name.empty() && store::projectFileExists(s, name)) {
        const store::LoadCaseRecord record = store::readLoadCaseFile(s, name);
        const store::Array1<double> nodal =
            store::readNodalValues(s, record.nodalFile(), a.nodes, store::ShortFile::ZeroFill);
        for (int n = 1; n <= a.nodes; ++n)
            if (nodal[std::int64_t{n - 1} * store::DofPerNode + 1] != 0.0 && a.codes()(n, 1) == 0)
                out.arrows.push_back({0, n, 0});
        for (store::LoadKind kind : store::AllLoadKinds) {
            for (const store::ElementLoad& l :
                 store::readElementLoads(s, record.loadFile(kind), kind, record.count(kind), a.elements)) {
                const int first = l.element == store::AllElements ? 1 : l.element;
                const int last = l.element == store::AllElements ? a.elements : l.element;
                for (int e = first; e <= last; ++e) {
                    const double L = length(e);
                    if (L <= 0) continue;
                    if (kind == store::LoadKind::Point) {
                        out.arrows.push_back({e, 0, std::clamp(l.distance / L, 0.0, 1.0)});
                        continue;
                    }
                    const int set = a.elems().materialSet(e);
                    const double w =
                        kind == store::LoadKind::Volume
                            ? (set >= 1 && set <= a.materialSets ? l.value * a.sets()(set, store::Area) : 0.0)
                            : l.value;
                    strip({number, e, 0, L, w, w});
                }
            }
        }
    }
    const store::ProjectExtensions x = store::readExtensionsOrEmpty(s);
    if (!x.loadsCase(number)) return out;
    for (const store::MemberLoad& l : x.memberLoads)
        if (l.loadCase == number) strip(l);
    for (const store::CaseAreaLoad& c : store::caseAreaLoads(x, plan, store::gridCells(plan), number)) {
        AreaOutline o;
        for (const auto& [px, py] : c.load.polygon) o.points.push_back({px, py});
        o.q = factor * c.load.q;
        out.areas.push_back(std::move(o));
        for (const store::MemberLoad& l : c.spread.members) strip(l);
        for (const auto& [node, f] : c.spread.nodes)
            if (f != 0.0) out.arrows.push_back({0, node, 0});
    }
    return out;
}

LoadPicture readLoadPicture(const store::AppState& s, const reports::LoadSelection& load)
{
    std::vector<std::pair<int, double>> factors;
    if (load.isEnvelope()) return {};
    if (load.isNamed()) {
        const store::ProjectExtensions x = store::readExtensions(s);
        if (const store::NamedCombination* c = x.combination(load.name)) factors = store::tableOrderFactors(s, *c);
    } else if (load.combination) {
        for (int i = 1; i <= s.Control.LoadCaseCount; ++i)
            factors.emplace_back(s.Cases.LoadCaseNumbers[static_cast<std::size_t>(i)],
                                 s.Cases.LoadFactors[static_cast<std::size_t>(i)]);
    } else {
        factors.emplace_back(load.caseNumber, 1.0);
    }
    LoadPicture out;
    for (const auto& [number, factor] : factors) {
        if (factor == 0.0) continue;
        LoadPicture one = readLoadPicture(s, number, factor);
        out.areas.insert(out.areas.end(), one.areas.begin(), one.areas.end());
        out.strips.insert(out.strips.end(), one.strips.begin(), one.strips.end());
        out.arrows.insert(out.arrows.end(), one.arrows.begin(), one.arrows.end());
    }
    return out;
}

void drawAreaOutlines(Plotter& p, const GraphicsModel& model, const ScreenFrame& frame, const LoadPicture& loads,
                      const std::string& pressureUnit)
{
    const PlanToScreen toScreen(model, frame);
    if (!toScreen.ok()) return;
    setLabelFont(p);
    for (const AreaOutline& area : loads.areas) {
        std::vector<XY> poly;
        for (const store::PlanPoint& q : area.points) poly.push_back(toScreen(q));
        if (poly.size() < 3) continue;
        p.setColor(palette::AreaOrange);
        p.setWidth(1, 3);
        // Hatching at 45 degrees, clipped to the outline: lines x - y = c meet its sides.
        double lo = INFINITY, hi = -INFINITY;
        for (const XY& v : poly) lo = std::min(lo, v.x - v.y), hi = std::max(hi, v.x - v.y);
        for (double c = std::ceil(lo / HatchStep) * HatchStep; c <= hi; c += HatchStep) {
            std::vector<XY> cuts;
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const XY a = poly[i], b = poly[(i + 1) % poly.size()];
                const double da = a.x - a.y - c, db = b.x - b.y - c;
                if ((da > 0) == (db > 0)) continue;
                const double t = da / (da - db);
                cuts.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
            }
            std::sort(cuts.begin(), cuts.end(), [](XY u, XY v) { return u.x < v.x; });
            for (std::size_t i = 0; i + 1 < cuts.size(); i += 2) clippedLine(p, frame, cuts[i], cuts[i + 1]);
        }
        p.setWidth(2, 6);
        for (std::size_t i = 0; i < poly.size(); ++i) clippedLine(p, frame, poly[i], poly[(i + 1) % poly.size()]);
        XY centre{0, 0};
        for (const XY& v : poly)
            centre.x += v.x / static_cast<double>(poly.size()), centre.y += v.y / static_cast<double>(poly.size());
        // The pressure by the outline's first corner, a quarter of the way in, so that the
        // labels of outlines sharing a centre stay apart.
        const XY at{poly[0].x + (centre.x - poly[0].x) / 4, poly[0].y + (centre.y - poly[0].y) / 4};
        if (frame.inside(at)) {
            p.setColor(palette::Black);
            p.text(at.x - 200, at.y - 100, "q = " + common::shortestDecimal(area.q, 6) + " " + pressureUnit);
        }
    }
}

void drawMemberLoads(Plotter& p, const GraphicsModel& model, const ScreenFrame& frame, const LoadPicture& loads)
{
    double largest = 0;
    for (const LoadStrip& s : loads.strips) largest = std::max({largest, std::fabs(s.wFrom), std::fabs(s.wTo)});
    p.setColor(palette::LoadPurple);
    p.setWidth(1, 4);
    for (const LoadStrip& s : loads.strips) {
        if (!model.drawable(s.element) || largest == 0) continue;
        const XY a = along(frame, model, s.element, s.from), b = along(frame, model, s.element, s.to);
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len <= 0) continue;
        // Across the member, towards the top of the picture: a load along -Z stands above
        // its member, one along +Z below.
        XY n{-dy / len, dx / len};
        if (n.y > 0 || (n.y == 0 && n.x < 0)) n = {-n.x, -n.y};
        auto top = [&](double t) {
            const double w = s.wFrom + t * (s.wTo - s.wFrom);
            const double h = -w / largest * StripHeight;
            return XY{a.x + t * dx + n.x * h, a.y + t * dy + n.y * h};
        };
        const XY ta = top(0), tb = top(1);
        clippedLine(p, frame, a, ta);
        clippedLine(p, frame, ta, tb);
        clippedLine(p, frame, tb, b);
        // Ticks across the strip, so that it reads as a load rather than a line.
        const int ticks = static_cast<int>(len / 120);
        for (int k = 1; k < ticks; ++k) {
            const double t = static_cast<double>(k) / ticks;
            clippedLine(p, frame, {a.x + t * dx, a.y + t * dy}, top(t));
        }
    }
    for (const LoadArrow& a : loads.arrows) {
        if (a.element ? !model.drawable(a.element) : a.node < 1 || a.node > model.nodeCount()) continue;
        arrow(p, frame, a.element ? along(frame, model, a.element, a.at) : frame.node(a.node));
    }
}

} // namespace vkr::graphics
