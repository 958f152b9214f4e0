#include "graphics/MovingDrawing.h"

#include "common/Numbers.h"
#include "graphics/Palette.h"
#include "graphics/PlanToScreen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>

namespace vkr::graphics {

namespace {

// Twips on the picture: a wheel's radius, a lane arrow's half width and length, a legend
// band's width and height.
constexpr double WheelRadius = 55, ArrowHalf = 70, ArrowLength = 140, LegendWidth = 600, LegendHeight = 180;
constexpr ui::Rgb LaneColour = 0xB05A00, WheelColour = 0xB00060, MarkColour = 0x000000;

std::string figure(double v) { return common::shortestDecimal(std::fabs(v) < 1e-12 ? 0.0 : v, 3); }

store::GridPlan planOf(const GraphicsModel& model)
{
    store::GridPlan plan;
    plan.nodes.resize(model.coords.size());
    for (std::size_t k = 1; k < model.coords.size(); ++k) plan.nodes[k] = {model.coords[k].x, model.coords[k].y};
    const int elements = model.elementCount();
    plan.elements.assign(static_cast<std::size_t>(elements) + 1, {0, 0});
    plan.carries.assign(static_cast<std::size_t>(elements) + 1, 0);
    for (int e = 1; e <= elements; ++e) {
        if (!model.drawable(e)) continue;
        const ElementRecord& r = model.elements[static_cast<std::size_t>(e)];
        plan.elements[static_cast<std::size_t>(e)] = {r.first, r.second};
        plan.carries[static_cast<std::size_t>(e)] = 1;
    }
    return plan;
}

double valueAt(const InfluenceShading& s, int node)
{
    return node >= 1 && static_cast<std::size_t>(node) < s.values.size() ? s.values[static_cast<std::size_t>(node)]
                                                                         : 0.0;
}

// The blocks of the picture's lattice filled so far, by their indices: a block whose centre
// lies on an edge two triangles (or two cells) share is filled once.
using Filled = std::set<std::pair<long long, long long>>;

// Fills the blocks of the lattice whose centres lie in the triangle, each in the colour of
// the value there: neighbouring triangles neither overlap nor leave gaps.
void shadeTriangle(Plotter& p, const ScreenFrame& frame, const InfluenceScale& scale, std::array<XY, 3> v,
                   std::array<double, 3> value, double block, Filled& filled)
{
    const double det = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
    if (std::fabs(det) < 1e-9) return;
    const double left = std::min({v[0].x, v[1].x, v[2].x}), right = std::max({v[0].x, v[1].x, v[2].x});
    const double top = std::min({v[0].y, v[1].y, v[2].y}), bottom = std::max({v[0].y, v[1].y, v[2].y});
    for (auto j = static_cast<long long>(std::floor(top / block)); j * block < bottom; ++j)
        for (auto i = static_cast<long long>(std::floor(left / block)); i * block < right; ++i) {
            const double x = static_cast<double>(i) * block, y = static_cast<double>(j) * block;
            const double cx = x + block / 2, cy = y + block / 2;
            const double a = ((v[1].x - cx) * (v[2].y - cy) - (v[2].x - cx) * (v[1].y - cy)) / det;
            const double b = ((v[2].x - cx) * (v[0].y - cy) - (v[0].x - cx) * (v[2].y - cy)) / det;
            const double c = 1 - a - b;
            constexpr double Edge = -1e-9; // a centre on an edge counts as inside
            if (a < Edge || b < Edge || c < Edge) continue;
            if (!frame.inside({cx, cy}) || !filled.insert({i, j}).second) continue;
            const ui::Rgb colour = scale.colour(a * value[0] + b * value[1] + c * value[2]);
            // The outline in the fill's own colour: no seams between the blocks.
            p.setColor(colour);
            p.filledRect(x, y, x + block, y + block, colour);
        }
}

void chevron(Plotter& p, XY at, double ux, double uy)
{
    // Two strokes meeting at the head, pointing along (ux, uy).
    const XY head{at.x + ux * ArrowLength / 2, at.y + uy * ArrowLength / 2};
    const XY back{at.x - ux * ArrowLength / 2, at.y - uy * ArrowLength / 2};
    p.line(back.x - uy * ArrowHalf, back.y + ux * ArrowHalf, head.x, head.y);
    p.line(back.x + uy * ArrowHalf, back.y - ux * ArrowHalf, head.x, head.y);
}

} // namespace

InfluenceScale InfluenceScale::of(const std::vector<double>& values)
{
    InfluenceScale s;
    bool any = false;
    for (std::size_t k = 1; k < values.size(); ++k) {
        if (!std::isfinite(values[k])) continue;
        s.low = any ? std::min(s.low, values[k]) : values[k];
        s.high = any ? std::max(s.high, values[k]) : values[k];
        any = true;
    }
    return s;
}

int InfluenceScale::band(double value) const
{
    if (!(high > low)) return count / 2;
    const int b = static_cast<int>(std::floor((value - low) / (high - low) * count));
    return std::clamp(b, 0, count - 1);
}

ui::Rgb InfluenceScale::bandColour(int band)
{
    // Blue through cyan, green and yellow to red: ten shades told apart on screen and paper.
    static constexpr std::array<ui::Rgb, 10> shades = {0x2040C0, 0x3070E0, 0x40A0F0, 0x60D0E0, 0x80E0A0,
                                                       0xB0E070, 0xF0E050, 0xF8B040, 0xF07830, 0xD83020};
    return shades[static_cast<std::size_t>(std::clamp(band, 0, 9))];
}

InfluenceShading influenceShading(const GraphicsModel& model, std::vector<double> values, const std::string& title,
                                  bool atNode, int node, int element, int station)
{
    InfluenceShading s;
    s.values = std::move(values);
    s.title = title;
    if (atNode) s.node = node;
    else if (element >= 1 && element <= model.elementCount()) {
        s.element = element;
        s.at = std::clamp(double(station) / (model.elements[static_cast<std::size_t>(element)].sections + 1), 0.0, 1.0);
    }
    return s;
}

void drawLanes(Plotter& p, const GraphicsModel& model, const ScreenFrame& frame, const std::vector<store::Lane>& lanes,
               int chosen)
{
    const PlanToScreen toScreen(model, frame);
    if (!toScreen.ok()) return;
    setLabelFont(p);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const store::Lane& lane = lanes[i];
        if (lane.points.size() < 2) continue;
        const bool heavy = static_cast<int>(i) == chosen;
        p.setColor(LaneColour);
        p.setWidth(heavy ? 3 : 1, heavy ? 8 : 4);
        std::vector<XY> s;
        for (const auto& [x, y] : lane.points) s.push_back(toScreen({x, y}));
        for (std::size_t k = 0; k + 1 < s.size(); ++k) {
            clippedLine(p, frame, s[k], s[k + 1]);
            const double dx = s[k + 1].x - s[k].x, dy = s[k + 1].y - s[k].y, len = std::hypot(dx, dy);
            const XY mid{(s[k].x + s[k + 1].x) / 2, (s[k].y + s[k + 1].y) / 2};
            if (len > 2 * ArrowLength && frame.inside(mid)) chevron(p, mid, dx / len, dy / len);
        }
        if (frame.inside(s[0])) p.text(s[0].x + 60, s[0].y - 240, lane.name);
    }
}

void drawWheels(Plotter& p, const GraphicsModel& model, const ScreenFrame& frame, const std::vector<WheelMark>& wheels,
                const std::string& forceUnit)
{
    const PlanToScreen toScreen(model, frame);
    if (!toScreen.ok()) return;
    setLabelFont(p);
    p.setColor(WheelColour);
    p.setWidth(1, 3);
    for (const WheelMark& w : wheels) {
        const XY at = toScreen(w.at);
        if (!frame.inside(at)) continue;
        p.circle(at.x, at.y, WheelRadius, true, WheelColour);
        p.text(at.x + WheelRadius + 20, at.y + 20, figure(w.load) + (forceUnit.empty() ? "" : " " + forceUnit));
    }
}

void drawInfluence(Plotter& p, const GraphicsModel& model, const ScreenFrame& frame, const InfluenceShading& shading,
                   double block)
{
    const InfluenceScale scale = InfluenceScale::of(shading.values);
    const store::GridPlan plan = planOf(model);
    const std::vector<store::GridCell> cells = store::gridCells(plan);
    std::vector<char> inCell(plan.elements.size(), 0);
    Filled filled;
    for (const store::GridCell& cell : cells) {
        for (int e : cell.elements)
            if (e >= 1 && static_cast<std::size_t>(e) < inCell.size()) inCell[static_cast<std::size_t>(e)] = 1;
        // A fan about the cell's centre, valued at the mean of its corners: the same on every
        // side, where a fan from one corner would lean the surface along one diagonal.
        const std::size_t k = cell.nodes.size();
        if (k < 3) continue;
        if (k == 3) {
            shadeTriangle(
                p, frame, scale, {frame.node(cell.nodes[0]), frame.node(cell.nodes[1]), frame.node(cell.nodes[2])},
                {valueAt(shading, cell.nodes[0]), valueAt(shading, cell.nodes[1]), valueAt(shading, cell.nodes[2])},
                block, filled);
            continue;
        }
        XY centre{0, 0};
        double mean = 0;
        for (int n : cell.nodes) {
            const XY at = frame.node(n);
            centre.x += at.x / double(k), centre.y += at.y / double(k);
            mean += valueAt(shading, n) / double(k);
        }
        for (std::size_t i = 0; i < k; ++i) {
            const int a = cell.nodes[i], b = cell.nodes[(i + 1) % k];
            shadeTriangle(p, frame, scale, {frame.node(a), frame.node(b), centre},
                          {valueAt(shading, a), valueAt(shading, b), mean}, block, filled);
        }
    }
    // Members that bound no cell (a beam, a cantilever) carry the surface along their length.
    p.setWidth(6, 12);
    constexpr int Pieces = 12;
    for (int e = 1; e <= model.elementCount(); ++e) {
        if (!model.drawable(e) || inCell[static_cast<std::size_t>(e)]) continue;
        const ElementRecord& r = model.elements[static_cast<std::size_t>(e)];
        const XY a = frame.node(r.first), b = frame.node(r.second);
        const double va = valueAt(shading, r.first), vb = valueAt(shading, r.second);
        for (int i = 0; i < Pieces; ++i) {
            const double t0 = double(i) / Pieces, t1 = double(i + 1) / Pieces, tm = (t0 + t1) / 2;
            p.setColor(scale.colour(va + tm * (vb - va)));
            clippedLine(p, frame, {a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y)},
                        {a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y)});
        }
    }
    // The result's place: a ring around the node or the station.
    std::optional<XY> place;
    if (shading.node >= 1 && shading.node <= model.nodeCount()) place = frame.node(shading.node);
    else if (shading.element >= 1 && shading.element <= model.elementCount() && model.drawable(shading.element)) {
        const ElementRecord& r = model.elements[static_cast<std::size_t>(shading.element)];
        const XY a = frame.node(r.first), b = frame.node(r.second);
        place = XY{a.x + shading.at * (b.x - a.x), a.y + shading.at * (b.y - a.y)};
    }
    if (place && frame.inside(*place)) {
        p.setColor(MarkColour);
        p.setWidth(2, 6);
        p.circle(place->x, place->y, 110, false, palette::White);
        p.line(place->x - 170, place->y, place->x - 60, place->y);
        p.line(place->x + 60, place->y, place->x + 170, place->y);
        p.line(place->x, place->y - 170, place->x, place->y - 60);
        p.line(place->x, place->y + 60, place->x, place->y + 170);
    }
}

void drawInfluenceLegend(Plotter& p, const InfluenceScale& scale, double centre, double top)
{
    // Values far from 1 are written as multiples of a power of ten told after the bar, so
    // that the bounds stay short enough to stand under the bands' edges.
    const double largest = std::max(std::fabs(scale.low), std::fabs(scale.high));
    const int power = largest > 0 ? static_cast<int>(std::floor(std::log10(largest))) : 0;
    const double unit = power < -2 || power > 3 ? std::pow(10.0, power) : 1.0;
    // A bar of the bands from the smallest values on the left, each band's lower bound under
    // its left edge and the largest value under the right end.
    const double left = centre - scale.count * LegendWidth / 2;
    setLabelFont(p);
    p.setWidth(1, 2);
    for (int band = 0; band < scale.count; ++band) {
        const double x = left + band * LegendWidth;
        const ui::Rgb colour = InfluenceScale::bandColour(band);
        p.setColor(colour);
        p.filledRect(x, top, x + LegendWidth, top + LegendHeight, colour);
    }
    p.setColor(palette::Black);
    const double right = left + scale.count * LegendWidth;
    p.rect(left, top, right, top + LegendHeight);
    for (int i = 0; i <= scale.count; ++i) {
        const double x = left + i * LegendWidth;
        const std::string label = figure(scale.bound(i) / unit);
        p.line(x, top + LegendHeight, x, top + LegendHeight + 50);
        p.text(x - p.textWidth(label) / 2, top + LegendHeight + 70, label);
    }
    if (unit != 1.0) p.text(right + 300, top + LegendHeight + 70, "x 1E" + std::to_string(power));
}

void drawMovingScene(ui::Canvas& canvas, const GraphicsModel& model, const std::vector<Point>& base, double baseLine,
                     const MovingScene& scene)
{
    Plotter p(&canvas);
    const ScreenFrame frame(base, nullptr);
    if (scene.influence) drawInfluence(p, model, frame, *scene.influence);
    drawGeometry(p, model, frame, GeometryOptions{});
    drawLanes(p, model, frame, scene.lanes, scene.chosenLane);
    drawWheels(p, model, frame, scene.wheels, scene.forceUnit);
    std::string title = "MOVING LOADS";
    if (scene.influence) {
        title = "INFLUENCE OF " + scene.influence->title;
        std::transform(title.begin(), title.end(), title.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    // The title under the drawing, the legend under the title (both in the plot's bottom margin).
    const double titleTop = std::min(baseLine + 200, canvas.innerHeight() - 1000);
    p.setColor(palette::Black);
    p.setFont("Arial", 10, true);
    p.text((canvas.innerWidth() - p.textWidth(title)) / 2, titleTop, title);
    if (scene.influence)
        drawInfluenceLegend(p, InfluenceScale::of(scene.influence->values), canvas.innerWidth() / 2, titleTop + 400);
}

} // namespace vkr::graphics
