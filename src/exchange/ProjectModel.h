#pragma once
#include "store/Extensions.h"
#include "store/Layout.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A project's model as plain named values: what the JSON model holds, what the grillage
// generator and the DXF import build, and what an import writes through the store's own
// routines. Lists keep the order they were given in, so a problem found in one can be
// named by its place in the JSON document.
namespace vkr::exchange {

struct NodeData {
    int number = 0;
    double x = 0.0, y = 0.0;
    std::array<int, 3> codes{}; // Z, rotation about X, rotation about Y: 1 locked, 0 free
    bool operator==(const NodeData&) const = default;
};

struct ElementData {
    int number = 0;
    std::array<int, 2> nodes{}; // start, end
    int material = 0;           // 0: none assigned
    int hinge = 0;              // 0 none, 1 start, 2 end, 3 both
    int sections = 0;           // additional sections
    bool operator==(const ElementData&) const = default;
};

struct MaterialData {
    int number = 0;
    bool rectangular = false;
    double E = 0.0, A = 0.0, I = 0.0, G = 0.0, J = 0.0;
    double B = 0.0, D = 0.0; // rectangular sections only
    bool operator==(const MaterialData&) const = default;
    // A set whose five analysis values are all 0 has not been entered yet.
    bool entered() const { return E != 0.0 || A != 0.0 || I != 0.0 || G != 0.0 || J != 0.0; }
};

// A nodal force (free dofs) or a prescribed displacement (locked dofs) at one node; the
// three values in dof order, 0 where none is given.
struct NodalData {
    int node = 0;
    std::array<double, 3> values{};
    bool operator==(const NodalData&) const = default;
};

// One element-load record; element store::AllElements loads every element.
struct ElementLoadData {
    int element = 0;
    double value = 0.0;
    double distance = 0.0; // point loads: from the start node
    bool operator==(const ElementLoadData&) const = default;
};

struct LoadCaseData {
    int number = 0;
    std::string title;
    double factor = 1.0;
    std::vector<NodalData> forces;                                        // at free dofs
    std::vector<NodalData> displacements;                                 // at locked dofs
    std::array<std::vector<ElementLoadData>, store::LoadKindCount> loads; // point, uniform, volume
    std::vector<ElementLoadData>& of(store::LoadKind k) { return loads[static_cast<std::size_t>(k)]; }
    const std::vector<ElementLoadData>& of(store::LoadKind k) const { return loads[static_cast<std::size_t>(k)]; }
    bool operator==(const LoadCaseData&) const = default;
};

// Dates and times the project files carry: the control file's date of saving and the
// data-entry row of the status table (date, start, end). With them an import writes the
// same bytes the project had; without them it takes the clock.
struct Bookkeeping {
    std::string saved;                // mm-dd-yyyy
    std::string entryDate;            // mm-dd-yyyy
    std::string entryStart, entryEnd; // hh:mm:ss
    bool operator==(const Bookkeeping&) const = default;
};

struct ProjectModel {
    std::string name; // base name of the project files; may be empty
    std::string title, engineer;
    std::string forceUnit = "kN", lengthUnit = "m";
    int systemType = 1;
    std::vector<NodeData> nodes;
    std::vector<ElementData> elements;
    std::vector<MaterialData> materials;
    std::vector<LoadCaseData> loadCases; // in the order of the load-case table
    std::optional<Bookkeeping> bookkeeping;
    // Named combinations and envelopes: the project's extensions file.
    store::ProjectExtensions extensions;
    bool operator==(const ProjectModel&) const = default;
};

} // namespace vkr::exchange
