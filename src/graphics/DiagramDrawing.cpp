/*
 * Draws the deflected shape and the force diagrams from the data DiagramData builds, over the
 * ScreenFrame the geometry uses. While drawing its lines, each drawing gathers its extreme-value
 * labels, then writes them last through writeResultLabels, which keeps them inside the picture and
 * blanks the ground behind them. The component helpers give each force diagram its colour, title
 * and unit text; drawForceDiagram uses the component's colour unless the caller passes another.
 */
#include "graphics/DiagramDrawing.h"

#include "common/Numbers.h"
#include "graphics/Palette.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vkr::graphics {

namespace {

// An extreme value at its point, on a white ground and written after the whole diagram, so
// no line of the diagram runs through it; a label that would run past the picture's edge
// is moved in until it ends there.
struct ResultLabel {
    XY at;
    std::string text;
};

void writeResultLabels(Plotter& p, const DiagramLabels& labels, const std::vector<ResultLabel>& texts)
{
    constexpr double Margin = 45;
    for (const ResultLabel& l : texts) {
        const double w = p.textWidth(l.text), h = p.textHeight(l.text);
        // Clamped to [Margin, right - w - Margin]: with right 8784, width 600 and x 8500, x
        // becomes 8139. A label wider than the space starts at Margin.
        const double x = std::max(Margin, std::min(l.at.x, labels.right - w - Margin));
        const double y = std::max(Margin, std::min(l.at.y, labels.bottom - h - Margin));
        p.setColor(palette::White);
        // The white box reaches 15 beyond the text on each side.
        p.filledRect(x - 15, y, x + w + 15, y + h, palette::White);
        p.setColor(palette::Black);
        p.text(x, y, l.text);
    }
}

} // namespace

void drawDeflection(Plotter& p, const GraphicsModel& model, const ScreenFrame& frame, const DeflectionData& data,
                    double enlarge, const DiagramLabels& labels, const std::string& lengthUnit, ui::Rgb color)
{
    // Only y is displaced; enlarge multiplies the stored twip offset.
    auto displaced = [&](int k) {
        XY q = frame.node(k);
        q.y += data.offset[static_cast<std::size_t>(k)] * enlarge;
        return q;
    };
    p.setWidth(1, 4);
    setLabelFont(p);
    const int n = std::min(model.nodeCount(), static_cast<int>(data.offset.size()) - 1);
    std::vector<ResultLabel> extremes;
    // The test uses the node's undisplaced point, while the label stands at its displaced point.
    if (labels.maxResult && data.maxNode >= 1 && data.maxNode <= n && frame.inside(frame.node(data.maxNode)))
        extremes.push_back(
            {displaced(data.maxNode), common::pictureFormatSingle(data.maxW, "###0.000") + " " + lengthUnit});
    p.setColor(color);
    for (int e = 1; e <= model.elementCount(); ++e) {
        if (!model.drawable(e)) continue;
        const ElementRecord& r = model.elements[static_cast<std::size_t>(e)];
        // An element is left out whole, not clipped, when either end lies past the data or either
        // undisplaced end point is outside the frame.
        if (r.first > n || r.second > n) continue;
        if (!frame.inside(frame.node(r.first)) || !frame.inside(frame.node(r.second))) continue;
        const XY a = displaced(r.first), b = displaced(r.second);
        p.line(a.x, a.y, b.x, b.y);
    }
    writeResultLabels(p, labels, extremes);
}

ui::Rgb componentColor(Component c)
{
    switch (c) {
    case Component::Torsion: return palette::LightBlue;
    case Component::Shear: return palette::ShearRed;
    case Component::Moment: return palette::LightRed;
    }
    // Reached only for a value outside the three enumerators.
    return palette::Black;
}

const char* componentTitle(Component c)
{
    switch (c) {
    case Component::Torsion: return "TORSION";
    case Component::Shear: return "SHEAR FORCE";
    case Component::Moment: return "MOMENT";
    }
    return "";
}

std::string componentUnit(Component c, const std::string& forceUnit, const std::string& lengthUnit)
{
    return c == Component::Shear ? forceUnit : forceUnit + "-" + lengthUnit;
}

void drawForceDiagram(Plotter& p, const GraphicsModel& model, const ScreenFrame& frame, const ForceDiagrams& data,
                      Component component, double enlarge, const DiagramLabels& labels, const std::string& unit,
                      std::optional<ui::Rgb> curveColor)
{
    const ComponentDiagram& d = data[component];
    if (!d.available) return;
    const ui::Rgb color = curveColor.value_or(componentColor(component));
    // Both sets both flags; Largest or Smallest clears the other one.
    const bool largest = labels.extremes != DiagramLabels::Extremes::Smallest;
    const bool smallest = labels.extremes != DiagramLabels::Extremes::Largest;
    p.setWidth(1, 4);
    setLabelFont(p);
    const int elements = std::min(model.elementCount(), static_cast<int>(data.first.size()) - 1);
    std::vector<ResultLabel> extremes;
    for (int e = 1; e <= elements; ++e) {
        if (!model.drawable(e)) continue;
        const ElementRecord& r = model.elements[static_cast<std::size_t>(e)];
        const XY e1 = frame.node(r.first), e2 = frame.node(r.second);
        if (!frame.inside(e1) || !frame.inside(e2)) continue;
        const int n = r.sections;
        const auto first = static_cast<std::size_t>(data.first[static_cast<std::size_t>(e)]);
        if (first + static_cast<std::size_t>(n) + 2 > d.value.size()) continue;

        // The polygon starts at the undisplaced first node and, after the loop, closes at the
        // undisplaced second node.
        XY prev = e1;
        // Section j lies at t = (j - 1) / (n + 1) along the element, so section 1 is over the
        // first node and section n + 2 over the second: n = 2 gives t = 0, 1/3, 2/3 and 1.
        for (int j = 1; j <= n + 2; ++j) {
            const std::size_t i = first + static_cast<std::size_t>(j - 1);
            const double t = static_cast<double>(j - 1) / (n + 1);
            const XY q{e1.x + t * (e2.x - e1.x) + d.offsetX[i] * enlarge,
                       e1.y + t * (e2.y - e1.y) + d.offsetY[i] * enlarge};
            p.setColor(color);
            if (!labels.labelsOnly) p.line(prev.x, prev.y, q.x, q.y);
            if (labels.stressValue && !labels.labelsOnly) {
                // For an element of nonzero drawn length, the offset's length over the scale gives
                // back |value|, because the direction is a unit vector; enlarge does not enter.
                const float magnitude = std::sqrt(d.offsetX[i] * d.offsetX[i] + d.offsetY[i] * d.offsetY[i]) / d.scale;
                p.setColor(palette::LightBlue);
                p.text(q.x, q.y, common::pictureFormatSingle(magnitude, "###0"));
            }
            // Extremes are still gathered when labelsOnly is set, so an envelope can write its
            // labels in a separate pass.
            if (labels.maxResult && frame.inside(q)) {
                const auto global = static_cast<std::int64_t>(i) + 1;
                if (largest && global == d.largestIndex)
                    extremes.push_back({q, common::pictureFormatSingle(d.largest, "###0.0") + " " + unit});
                // When both extremes are labelled and one section holds both, as when all values
                // are equal, only the largest is written.
                if (smallest && global == d.smallestIndex && (!largest || d.smallestIndex != d.largestIndex))
                    extremes.push_back({q, common::pictureFormatSingle(d.smallest, "###0.0") + " " + unit});
            }
            prev = q;
        }
        p.setColor(color);
        if (!labels.labelsOnly) p.line(prev.x, prev.y, e2.x, e2.y);
    }
    writeResultLabels(p, labels, extremes);
}

} // namespace vkr::graphics
