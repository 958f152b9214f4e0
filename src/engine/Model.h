#pragma once
#include "store/AppState.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

// The structural model and the loads as the solution stages hold them: typed, 1-based
// copies of the project's array files, checked once when read so the stages never index
// outside them.
namespace vkr::engine {

// Element-load kinds in the order the stages apply them, with their load-case file slot
// and record size.
enum class LoadKind { Point = 0, Uniform = 1, Volume = 2 };
inline constexpr int LoadKindCount = 3;
inline constexpr int loadSlot(LoadKind k) { return static_cast<int>(k) + 2; }
inline constexpr int loadRecordSize(LoadKind k) { return k == LoadKind::Point ? 3 : 2; }

struct Model {
    int nodes = 0, elements = 0, materialSets = 0;
    std::vector<double> coords;        // 1..2N
    std::vector<double> materials;     // 1..8M
    std::vector<std::int32_t> records; // 1..5E
    std::vector<std::int32_t> codes;   // 1..3N boundary codes (all 0 when the project has none)
    bool hasBoundaryFile = false;

    double x(int node) const { return coords[idx(2 * (node - 1) + 1)]; }
    double y(int node) const { return coords[idx(2 * (node - 1) + 2)]; }
    int node1(int e) const { return field(e, 1); }
    int node2(int e) const { return field(e, 2); }
    int materialSet(int e) const { return field(e, 3); }
    int hinge(int e) const { return field(e, 4); }
    int sections(int e) const { return field(e, 5); }
    double material(int set, int f) const
    {
        assert(set >= 1 && set <= materialSets && f >= 1 && f <= 8);
        return materials[idx(8 * (set - 1) + f)];
    }
    int code(int node, int dof) const { return codes[idx(3 * (node - 1) + dof)]; }
    bool locked(int node, int dof) const { return code(node, dof) != 0; }
    bool supported(int node) const { return locked(node, 1) || locked(node, 2) || locked(node, 3); }
    // An element without a material set, or whose set has E = 0, takes no part in the
    // analysis.
    bool hasStiffness(int e) const
    {
        const int m = materialSet(e);
        return m != 0 && material(m, 1) != 0.0;
    }
    // Reals in the force record of element e: ends and sections, three values each, and L.
    std::int64_t recordSize(int e) const { return (static_cast<std::int64_t>(sections(e)) + 2) * 3 + 1; }

private:
    static std::size_t idx(int i) { return static_cast<std::size_t>(i); }
    int field(int e, int f) const
    {
        assert(e >= 1 && e <= elements);
        return records[idx(5 * (e - 1) + f)];
    }
};

// One record of an element-load file. `value` is Pz, Wz or Vz; `distance` the point
// load's distance from the start node (0 for the other kinds). `element` is 1..E or
// store::AllElements.
struct ElementLoad {
    int element = 0;
    double value = 0.0;
    double distance = 0.0;
};

struct LoadCaseData {
    int index = 0;  // position in the load-case table, 1..LoadCaseCount
    int number = 0; // load-case number, 1..20
    std::string title;
    bool hasNodalFile = false;
    std::vector<double> nodal; // 1..3N, zeros without a nodal-values file
    std::array<std::vector<ElementLoad>, LoadKindCount> loads;
    const std::vector<ElementLoad>& of(LoadKind k) const { return loads[static_cast<std::size_t>(k)]; }
};

// Calls f(kind, element, load) for every element load of the case in the order the stages
// apply them: point, uniform, volume; within a kind in file order, an all-elements record
// expanded to elements 1..E in turn.
template <class F>
void forEachElementLoad(const Model& m, const LoadCaseData& lc, F&& f)
{
    for (LoadKind kind : {LoadKind::Point, LoadKind::Uniform, LoadKind::Volume})
        for (const ElementLoad& load : lc.of(kind)) {
            if (load.element == store::AllElements)
                for (int e = 1; e <= m.elements; ++e) f(kind, e, load);
            else
                f(kind, load.element, load);
        }
}

} // namespace vkr::engine
