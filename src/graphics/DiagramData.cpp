/*
 * Sizes the plotting store's blocks and turns computed results into deflection and force-diagram
 * data ready to draw. plotCapacity decides which force components fit, buildForceDiagrams fills
 * only those, and capacityMessages reports the rest. Each builder maps its largest offset to
 * ReferenceLength twips and records that scale and the value the length stands for. shareScale
 * then gives an envelope's two curves the smaller of their two scales.
 */
#include "graphics/DiagramData.h"

#include <algorithm>
#include <cmath>

namespace vkr::graphics {

// Elements are indexed from 1. Example: 20 nodes and three elements of 8 sections each give
// nodeValues 80 and blockSize 3 x (8 + 2) x 2 = 60, so the moment block ends at 80 + 3 x 60 = 260.
PlotCapacity plotCapacity(const GraphicsModel& model)
{
    PlotCapacity c;
    c.nodeValues = 4 * static_cast<std::int64_t>(model.nodeCount());
    for (int e = 1; e <= model.elementCount(); ++e)
        c.blockSize += (static_cast<std::int64_t>(model.elements[static_cast<std::size_t>(e)].sections) + 2) * 2;
    return c;
}

std::string capacityMessage(Component c)
{
    // Indexed by the Component value, so the order must stay torsion, shear, moment.
    static const char* const names[] = {"Can't plot Torsion Diagram", "Can't plot Shear Force Diagram",
                                        "Can't plot Bending Moment Diagram"};
    return std::string("Problem too large !\n") + names[static_cast<int>(c)];
}

std::vector<std::string> capacityMessages(const PlotCapacity& capacity)
{
    std::vector<std::string> out;
    for (int c = 0; c < 3; ++c)
        if (!capacity.fits(static_cast<Component>(c))) out.push_back(capacityMessage(static_cast<Component>(c)));
    return out;
}

DeflectionData buildDeflection(const store::Array1<double>& displacements, int nodeCount)
{
    DeflectionData d;
    const auto n = static_cast<std::size_t>(std::max(nodeCount, 0));
    d.w.assign(n + 1, 0.0f);
    d.offset.assign(n + 1, 0.0f);
    float largest = 0;
    // The view covers at most n nodes, and only as many whole nodes as the array holds; any node
    // past that gets w = 0.
    const store::NodeDofView<const double> u(displacements.beforeFirst(),
                                             std::min<std::int64_t>(n, displacements.count() / store::DofPerNode));
    for (std::size_t k = 1; k <= n; ++k) {
        const auto node = static_cast<std::int64_t>(k);
        d.w[k] = node <= u.count() ? static_cast<float>(u(node, 1)) : 0.0f;
        if (std::fabs(d.w[k]) > largest) { // strictly greater: the first such node wins
            largest = std::fabs(d.w[k]);
            d.maxNode = static_cast<int>(k);
        }
    }
    d.maxW = n >= 1 ? d.w[static_cast<std::size_t>(d.maxNode)] : 0.0f;
    // The largest |w| maps to ReferenceLength: a largest |w| of 0.002 gives scale 576 / 0.002 =
    // 288000, so that node is offset 576 twips. An all-zero case uses 1, and every offset stays 0.
    const float a = largest == 0 ? 1.0f : largest;
    d.scale = ReferenceLength / a;
    d.reference = a;
    for (std::size_t k = 1; k <= n; ++k) d.offset[k] = -d.w[k] * d.scale; // positive w upward
    return d;
}

ForceDiagrams buildForceDiagrams(const SectionForces& forces, const GraphicsModel& model,
                                 const std::vector<Point>& base, const PlotCapacity& capacity)
{
    ForceDiagrams out;
    out.first = forces.first;
    // first is 1-based, so it covers size - 1 elements; model elements beyond that are left out.
    const int elements = std::min(model.elementCount(), static_cast<int>(forces.first.size()) - 1);
    const auto total = static_cast<std::size_t>(forces.sectionCount());

    for (std::size_t c = 0; c < 3; ++c) {
        ComponentDiagram& d = out.component[c];
        // A component that does not fit keeps available false and empty vectors, so the drawing
        // skips it.
        if (!capacity.fits(static_cast<Component>(c))) continue;
        d.available = true;
        d.value.assign(total, 0.0f);
        d.offsetX.assign(total, 0.0f);
        d.offsetY.assign(total, 0.0f);
        for (std::size_t i = 0; i < total; ++i) d.value[i] = static_cast<float>(forces.values[c][i]);

        if (total > 0) {
            d.largest = d.smallest = d.value[0];
            // Strict comparisons keep the first section with each extreme; indices are stored from
            // 1.
            d.largestIndex = d.smallestIndex = 1;
            for (std::size_t i = 1; i < total; ++i) {
                if (d.value[i] > d.largest) d.largest = d.value[i], d.largestIndex = static_cast<std::int64_t>(i) + 1;
                if (d.value[i] < d.smallest)
                    d.smallest = d.value[i], d.smallestIndex = static_cast<std::int64_t>(i) + 1;
            }
        }

        // Perpendicular to the element as drawn: positive values to the left of the
        // direction first node -> second node on the screen.
        float largestOffset = 0;
        for (int e = 1; e <= elements; ++e) {
            float dx = 0, dy = 0;
            // An element that is not drawable gets a zero direction, so its sections keep zero
            // offsets while their values still count for the extremes.
            if (model.drawable(e)) {
                const ElementRecord& r = model.elements[static_cast<std::size_t>(e)];
                dx = base[static_cast<std::size_t>(r.second)].x - base[static_cast<std::size_t>(r.first)].x;
                dy = base[static_cast<std::size_t>(r.second)].y - base[static_cast<std::size_t>(r.first)].y;
            }
            float ls = std::sqrt(dx * dx + dy * dy);
            if (ls == 0) ls = 1;
            const auto from = static_cast<std::size_t>(out.first[static_cast<std::size_t>(e)]);
            const int n = model.elements[static_cast<std::size_t>(e)].sections;
            // Sections first[e] to first[e] + n + 1, bounded by total. For a rightward element (dx
            // > 0, dy = 0), a value v gives offset (0, -v).
            for (std::size_t i = from; i < from + static_cast<std::size_t>(n) + 2 && i < total; ++i) {
                d.offsetX[i] = d.value[i] * dy / ls;
                d.offsetY[i] = -d.value[i] * dx / ls;
                largestOffset = std::max({largestOffset, std::fabs(d.offsetX[i]), std::fabs(d.offsetY[i])});
            }
        }
        // largestOffset is the largest single coordinate of any offset, not its length. Example: a
        // largest offset of 50 gives scale 11.52 and reference 50.
        const float m = largestOffset == 0 ? 1.0f : largestOffset;
        d.scale = ReferenceLength / m;
        d.reference = ReferenceLength / d.scale;
        for (std::size_t i = 0; i < total; ++i) {
            d.offsetX[i] *= d.scale;
            d.offsetY[i] *= d.scale;
        }
    }
    return out;
}

void shareScale(DeflectionData& a, DeflectionData& b)
{
    // The smaller scale belongs to the curve with the larger extreme. Example: scales 200 and 100
    // give 100, which halves the first curve's offsets and leaves the second curve's as they are.
    const float scale = std::min(a.scale, b.scale);
    for (DeflectionData* d : {&a, &b}) {
        for (float& o : d->offset) o *= scale / d->scale;
        d->scale = scale;
        d->reference = ReferenceLength / scale;
    }
}

void shareScale(ForceDiagrams& a, ForceDiagrams& b)
{
    for (std::size_t c = 0; c < 3; ++c) {
        ComponentDiagram &x = a.component[c], &y = b.component[c];
        if (!x.available || !y.available) continue;
        const float scale = std::min(x.scale, y.scale);
        for (ComponentDiagram* d : {&x, &y}) {
            const float by = scale / d->scale;
            for (float& o : d->offsetX) o *= by;
            for (float& o : d->offsetY) o *= by;
            d->scale = scale;
            d->reference = ReferenceLength / scale;
        }
    }
}

} // namespace vkr::graphics
