#pragma once
#include "store/AppState.h"
#include "store/ModelFiles.h"

#include <array>
#include <string>
#include <vector>

// The model check run before a solution: every problem of the model and its loads in one
// list, each naming the node, element, material set, load record or file it concerns, so
// that the engineer can mend them all at once instead of one per solution attempt.
namespace vkr::store {

enum class Severity {
    Error,       // the solution cannot give a meaningful result: it does not start
    Warning,     // worth a look, but the solution goes on
    Information, // as intended, but worth knowing (members left out of the analysis)
};

// What a problem is about, for readers that name it their own way (the JSON import names
// "materials[2].E" where the check names "material set 3").
enum class Place {
    Model,       // the model as a whole
    Node,        // `number`; `field` "x", "y" or "support" with `dof`
    Element,     // `number`; `field` "nodes", "material", "hinge", "sections" or "length"
    MaterialSet, // `number`; `field` "E", "A", "I", "G" or "J" (empty: the whole set)
    LoadCase,    // `loadCase`, the case as a whole (a file that cannot be read); `field` "factor"
    NodalValue,  // `loadCase`, node `number`, `dof`
    LoadRecord,  // `loadCase`, `loadKind`, `record` (1-based); `field` "element", "value" or "distance"
    File,        // the project's files
};

// Most problems are told as they are; a zero-length element keeps the message and stage
// the solution has always given it. An incomplete model (no supports, no material sets
// yet) cannot be solved, but a drawing imported to be completed in the editors may be one.
enum class ProblemKind { General, ZeroLength, Incomplete };

struct ModelProblem {
    Severity severity = Severity::Error;
    ProblemKind kind = ProblemKind::General;
    std::string item;    // "node 7", "element 3", "material set 2", "load case 1, point load 2", a file name
    std::string message; // a whole sentence that starts with the item
    Place place = Place::Model;
    std::int32_t number = 0;   // node, element or material set
    std::string field;         // see Place
    int dof = 0;               // 1..3
    std::int32_t loadCase = 0; // the load case's number
    LoadKind loadKind = LoadKind::Point;
    std::int64_t record = 0; // 1-based
};

// Beyond this magnitude (in the project's units) a coordinate, material value or load can
// only be a slip of the keyboard or damage, and its squares and products would overflow.
inline constexpr double AbsurdMagnitude = 1e15;

// The loads of one case as the readers return them.
struct CaseLoads {
    int number = 0;
    double factor = 1.0;  // its load factor
    Array1<double> nodal; // DofPerNode · nodes items, or empty
    std::array<std::vector<ElementLoad>, LoadKindCount> loads;
};

// Problems of the model arrays alone: references out of range, hinge and boundary codes,
// material values, zero-length elements, unusable numbers, unconnected nodes, supports.
// `springs`: the spring stiffness of each dof (store::springStiffness), empty for none; a
// spring along Z supports the grid, and a node without members is held by its springs.
std::vector<ModelProblem> checkModel(const ModelArrays& m, const std::vector<double>& springs = {});
// Problems of one load case against the model: missing elements, point-load distances
// outside their element, unusable values.
void checkCaseLoads(const ModelArrays& m, const CaseLoads& loads, std::vector<ModelProblem>& out);

// Reads the project's model and load files (the master and control files already read
// into the state) and its springs, and checks them. A file that cannot be read is itself a
// problem.
std::vector<ModelProblem> checkProject(const AppState& s);

bool hasErrors(const std::vector<ModelProblem>& problems);
// How many problems a message lists before it says how many more there are.
inline constexpr std::size_t ProblemsShown = 20;
// One line per problem: "Error: ..." / "Warning: ..." / "Information: ...", errors first;
// at most `limit` lines (0: all), then "... and N more.".
std::string problemLines(const std::vector<ModelProblem>& problems, std::size_t limit = 0);
// The problems of one severity.
std::vector<ModelProblem> ofSeverity(const std::vector<ModelProblem>& problems, Severity severity);

} // namespace vkr::store
