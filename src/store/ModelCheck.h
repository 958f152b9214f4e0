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
    Error,   // the solution cannot give a meaningful result: it does not start
    Warning, // worth a look, but the solution goes on
};

// Most problems are told as they are; a zero-length element keeps the message and stage
// the solution has always given it.
enum class ProblemKind { General, ZeroLength };

struct ModelProblem {
    Severity severity = Severity::Error;
    ProblemKind kind = ProblemKind::General;
    std::string item;    // "node 7", "element 3", "material set 2", "load case 1, point load 2", a file name
    std::string message; // a whole sentence that starts with the item
};

// Beyond this magnitude (in the project's units) a coordinate, material value or load can
// only be a slip of the keyboard or damage, and its squares and products would overflow.
inline constexpr double AbsurdMagnitude = 1e15;

// The loads of one case as the readers return them.
struct CaseLoads {
    int number = 0;
    Array1<double> nodal; // DofPerNode · nodes items, or empty
    std::array<std::vector<ElementLoad>, LoadKindCount> loads;
};

// Problems of the model arrays alone: references out of range, hinge and boundary codes,
// material values, zero-length elements, unusable numbers, unconnected nodes, supports.
std::vector<ModelProblem> checkModel(const ModelArrays& m);
// Problems of one load case against the model: missing elements, point-load distances
// outside their element, unusable values.
void checkCaseLoads(const ModelArrays& m, const CaseLoads& loads, std::vector<ModelProblem>& out);

// Reads the project's model and load files (the master and control files already read
// into the state) and checks them. A file that cannot be read is itself a problem.
std::vector<ModelProblem> checkProject(const AppState& s);

bool hasErrors(const std::vector<ModelProblem>& problems);
// One line per problem: "Error: ..." / "Warning: ...", errors first.
std::string problemLines(const std::vector<ModelProblem>& problems);

} // namespace vkr::store
