#include "graphics/GraphicsModel.h"

#include "common/Error.h"
#include "store/ArrayFiles.h"
#include "store/ProjectFiles.h"

#include <algorithm>
#include <cmath>

namespace vkr::graphics {

namespace {

// A project file can never hold more than a work store does.
constexpr std::size_t MaxItems = static_cast<std::size_t>(store::StoreTop) + 1;
// More additional sections than the plotting store could ever hold mark a damaged file.
constexpr int MaxSections = 1000000;

[[noreturn]] void damaged(const store::AppState& s, const std::string& name, const std::string& why)
{
    throw Error("The file " + name + " is damaged: " + why + ".", store::projectPath(s, name));
}

// Items of a named file; `strict` requires at least `want` of them.
template <class Reader>
auto readItems(const store::AppState& s, const std::string& name, std::size_t want, bool strict, Reader read)
{
    if (!store::projectFileExists(s, name)) {
        if (strict) throw Error("File not found: " + name, s.pathOf(name));
        return decltype(read(std::string{}, MaxItems)){};
    }
    decltype(read(std::string{}, MaxItems)) items;
    try {
        items = read(store::projectPath(s, name), MaxItems);
    } catch (const Error&) {
        if (strict) throw;
        return items; // the preview goes on without this file
    }
    if (strict && items.size() < want)
        throw Error("The file " + name + " is incomplete: it holds fewer items than the project needs.",
                    store::projectPath(s, name));
    return items;
}

GraphicsModel readModel(const store::AppState& s, bool strict)
{
    GraphicsModel m;
    const int n = std::max(0, s.NodeCount);
    const int e = std::max(0, s.ElementCount);
    auto reals = [](const std::string& p, std::size_t max) { return store::readReals(p, max); };
    auto ints = [](const std::string& p, std::size_t max) { return store::readInts(p, max); };

    m.coords.assign(static_cast<std::size_t>(n) + 1, Point{});
    if (!s.FileTable[1].empty()) {
        auto items = readItems(s, s.FileTable[1], static_cast<std::size_t>(n) * 2, strict, reals);
        for (int k = 1; k <= n && static_cast<std::size_t>(2 * k) <= items.size(); ++k) {
            const double x = items[static_cast<std::size_t>(2 * k - 2)], y = items[static_cast<std::size_t>(2 * k - 1)];
            if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e30 || std::fabs(y) > 1e30) {
                if (strict) damaged(s, s.FileTable[1], "node " + std::to_string(k) + " has no valid coordinates");
                continue;
            }
            m.coords[static_cast<std::size_t>(k)] = {static_cast<float>(x), static_cast<float>(y)};
        }
    }

    if (!s.FileTable[2].empty()) {
        auto items = readItems(s, s.FileTable[2], static_cast<std::size_t>(e) * 5, strict, ints);
        m.hasElementFile = true;
        m.elements.assign(1, ElementRecord{});
        for (int k = 1; k <= e && static_cast<std::size_t>(5 * k) <= items.size(); ++k) {
            const auto* r = items.data() + 5 * (k - 1);
            ElementRecord rec{r[0], r[1], r[2], r[3], r[4]};
            if (rec.sections < 0 || rec.sections > MaxSections) {
                if (strict) damaged(s, s.FileTable[2], "element " + std::to_string(k) + " has an impossible number of sections");
                rec.sections = 0;
            }
            m.elements.push_back(rec);
        }
    }

    if (!s.FileTable[4].empty()) {
        auto items = readItems(s, s.FileTable[4], static_cast<std::size_t>(n) * 3, strict, ints);
        m.boundary.assign(static_cast<std::size_t>(n) + 1, std::array<int, 3>{});
        for (int k = 1; k <= n && static_cast<std::size_t>(3 * k) <= items.size(); ++k)
            for (int d = 0; d < 3; ++d) m.boundary[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)] = items[static_cast<std::size_t>(3 * (k - 1) + d)];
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

GraphicsModel readGraphicsModel(const store::AppState& s) { return readModel(s, true); }

GraphicsModel readPreviewModel(const store::AppState& s) noexcept
{
    try {
        return readModel(s, false);
    } catch (...) {
        return GraphicsModel{}; // out of memory or the like: no preview at all
    }
}

} // namespace vkr::graphics
