#include "graphics/GraphicsModel.h"

#include "common/Error.h"
#include "store/Extensions.h"
#include "store/ModelFiles.h"

#include <algorithm>
#include <cmath>

namespace vkr::graphics {

namespace {

GraphicsModel fromArrays(const store::AppState& s, const store::ModelArrays& a)
{
    GraphicsModel m;
    const auto coords = a.coords();
    m.coords.assign(static_cast<std::size_t>(a.nodes) + 1, Point{});
    for (int k = 1; k <= a.nodes; ++k) {
        const double x = coords.x(k), y = coords.y(k);
        // The preview reads files as they are: a node it cannot place stays at the origin.
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e30 || std::fabs(y) > 1e30) continue;
        m.coords[static_cast<std::size_t>(k)] = {static_cast<float>(x), static_cast<float>(y)};
    }
    if (!s.file(store::FileSlot::Elements).empty()) {
        const auto el = a.elems();
        m.hasElementFile = true;
        m.elements.assign(1, ElementRecord{});
        for (int k = 1; k <= a.elements; ++k) {
            ElementRecord rec{el.startNode(k), el.endNode(k), el.materialSet(k), el.hinge(k), el.sections(k)};
            if (rec.sections < 0 || rec.sections > store::MaxStoredSections) rec.sections = 0;
            m.elements.push_back(rec);
        }
    }
    if (!s.file(store::FileSlot::Boundary).empty()) {
        const auto codes = a.codes();
        m.boundary.assign(static_cast<std::size_t>(a.nodes) + 1, std::array<int, 3>{});
        for (int k = 1; k <= a.nodes; ++k)
            for (int d = 1; d <= store::DofPerNode; ++d)
                m.boundary[static_cast<std::size_t>(k)][static_cast<std::size_t>(d - 1)] = codes(k, d);
    }
    // The springs beside the described files: a drawing never stops for a damaged file
    // (the solution and the check name it).
    const store::ProjectExtensions x = store::readExtensionsOrEmpty(s);
    for (const store::EndSpring& k : x.endSprings)
        if (k.element >= 1 && k.element < static_cast<int>(m.elements.size())) {
            // Any spring given at an end, 0 (a hinge by spring) included.
            auto springy = [](const std::optional<double>& b, const std::optional<double>& t) {
                return b.has_value() || t.has_value();
            };
            int& mark = m.elements[static_cast<std::size_t>(k.element)].semiRigid;
            if (springy(k.start, k.startTorsion)) mark |= 1;
            if (springy(k.end, k.endTorsion)) mark |= 2;
        }
    for (const store::NodalSpring& k : x.springs)
        if (k.node >= 1 && k.node <= a.nodes && (k.kz != 0 || k.krx != 0 || k.kry != 0)) {
            m.springs.resize(static_cast<std::size_t>(a.nodes) + 1, false);
            m.springs[static_cast<std::size_t>(k.node)] = true;
        }
    return m;
}

} // namespace

bool GraphicsModel::drawable(int e) const
{
    if (e < 1 || e > elementCount()) return false;
    const ElementRecord& r = elements[static_cast<std::size_t>(e)];
    const int n = nodeCount();
    return r.first >= 1 && r.first <= n && r.second >= 1 && r.second <= n;
}

bool GraphicsModel::restrained(int node, int dof) const
{
    if (node < 1 || static_cast<std::size_t>(node) >= boundary.size() || dof < 1 || dof > 3) return false;
    return boundary[static_cast<std::size_t>(node)][static_cast<std::size_t>(dof - 1)] != 0;
}

GraphicsModel readGraphicsModel(const store::AppState& s)
{
    return fromArrays(s, store::readModelArrays(s, store::ModelReading::Drawing));
}

GraphicsModel readPreviewModel(const store::AppState& s) noexcept
{
    try {
        return fromArrays(s, store::readModelArrays(s, store::ModelReading::Preview));
    } catch (...) {
        return GraphicsModel{}; // out of memory or the like: no preview at all
    }
}

} // namespace vkr::graphics
