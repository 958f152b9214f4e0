#pragma once
#include "store/AppState.h"
#include "store/Array1.h"
#include "store/ModelViews.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The one reader of each model and load file of a project. Every window, stage and
// command reads these files through here; every failure throws vkr::Error naming the file.
namespace vkr::store {

// What a reader does with an array file shorter than the counts ask for.
enum class ShortFile {
    Refuse,   // an error: the file is incomplete (what the solution needs)
    ZeroFill, // items past the end read as 0 (a count raised after the file was written)
};

// `count` items of a named array file, 1-based. An empty name gives zeros; a named file
// that does not exist is an error. Items past `count` are ignored.
Array1<double> readRealArray(const AppState& s, const std::string& name, std::int64_t count, ShortFile shortFile);
Array1<std::int32_t> readIntArray(const AppState& s, const std::string& name, std::int64_t count, ShortFile shortFile);

// The four model arrays for the counts of the control file, each 1-based.
struct ModelArrays {
    std::int32_t nodes = 0, elements = 0, materialSets = 0;
    Array1<double> coordinates;          // CoordsPerNode · nodes
    Array1<std::int32_t> elementRecords; // IntsPerElement · elements
    Array1<double> materials;            // RealsPerMaterialSet · sets
    Array1<std::int32_t> boundary;       // DofPerNode · nodes; all free without a boundary file
    bool hasBoundaryFile = false;

    CoordinatesView<> coords() const { return {coordinates.beforeFirst(), nodes}; }
    ElementsView<> elems() const { return {elementRecords.beforeFirst(), elements}; }
    MaterialsView<> sets() const { return {materials.beforeFirst(), materialSets}; }
    NodeDofView<const std::int32_t> codes() const { return {boundary.beforeFirst(), nodes}; }
};

enum class ModelReading {
    // The solution and the diagrams: the coordinate, element and material files must be
    // named and whole; values must be finite and every reference must exist.
    Analysis,
    // The model check: files as the analysis needs them (named and whole), values as
    // stored, for the check to list every problem rather than stop at the first.
    Unchecked,
    // The drawings: each file only when the file table names it, then whole; coordinates
    // must be usable numbers and section counts possible.
    Drawing,
    // The listings: whatever the files hold, zeros for what they do not.
    AsStored,
    // The main window's preview: as stored, and a file that cannot be read is left out.
    Preview,
};
ModelArrays readModelArrays(const AppState& s, ModelReading how);

// A model array file named in the file table, 1-based, for the count the control file
// gives (zeros when the slot is empty).
Array1<std::int32_t> readElementRecords(const AppState& s, ShortFile shortFile);

// The load-case file of one case: title, the four load files and their record counts.
struct LoadCaseRecord {
    std::array<std::string, 6> files;     // 0 title, 1 nodal values, 2..4 element loads, 5 reserved
    std::array<std::int32_t, 5> counts{}; // 1..3 element-load records, 4 reserved
    const std::string& title() const { return files[0]; }
    const std::string& nodalFile() const { return files[NodalFileSlot]; }
    const std::string& loadFile(LoadKind k) const { return files[static_cast<std::size_t>(loadFileSlot(k))]; }
    std::int32_t count(LoadKind k) const { return counts[static_cast<std::size_t>(loadCountSlot(k))]; }
};
// Refuses a load file named with a directory (it would reach outside the project).
LoadCaseRecord readLoadCaseFile(const AppState& s, const std::string& name);

// The title of a load case from its load-case file; "" when the case has none. Changes
// nothing in the state.
std::string loadCaseTitle(const AppState& s, int caseNumber);

// The nodal values of a case (forces at free dofs, prescribed displacements at locked
// ones), DofPerNode · nodes items; zeros for an empty name.
Array1<double> readNodalValues(const AppState& s, const std::string& name, std::int32_t nodes, ShortFile shortFile);

// One record of an element-load file. `element` is 1..E or AllElements; `distance` is the
// point load's distance from the start node (0 for the other kinds).
struct ElementLoad {
    int element = 0;
    double value = 0.0;
    double distance = 0.0;
};
// The records of an element-load file. With `listed`, the file may hold no more records
// than its load-case file lists; with `elements` > 0, every element number must exist.
std::vector<ElementLoad> readElementLoads(const AppState& s, const std::string& name, LoadKind kind,
                                          std::optional<std::int32_t> listed, std::int32_t elements);

} // namespace vkr::store
