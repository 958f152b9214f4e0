#pragma once
#include "common/Numbers.h"
#include "exchange/ProjectModel.h"

#include <string>
#include <string_view>
#include <vector>

// Every rule a model must meet before a single file of it is written. Each problem names
// its place as a JSON path ("elements[12].nodes[1]: ...") with list indexes from 0, so
// the same messages serve the JSON import, the generator and the DXF import.
namespace vkr::exchange {

// The JSON-specific rules (syntax aside: numbering, duplicates, texts, how loads are
// listed) and then the store's model rules, the same ones `vkrq5 check` and the solution
// apply, each problem prefixed by its JSON path. Warnings of the model rules do not stop
// an import.
// With `incompleteAllowed` (a drawing to be completed in the editors) a model without
// supports or material values yet passes; a value that breaks a rule never does.
std::vector<std::string> checkModel(const ProjectModel& m, bool incompleteAllowed = false);
struct ModelCheckResult {
    std::vector<std::string> errors, warnings;
};
ModelCheckResult checkModelWithWarnings(const ProjectModel& m, bool incompleteAllowed = false);

// Why a text cannot be stored in the project's text-record files, or "" when it can.
std::string textProblem(std::string_view text);
// "10,000 nodes are more than the 9,999 a project can hold".
std::string capacityProblem(long long count, long long capacity, const std::string& things);

// Why a name cannot be a project's base name, or "" when it can.
std::string projectNameProblem(std::string_view name);
// The longest project name: it begins every file of the project and its temporaries'
// names, which the file system limits.
inline constexpr std::size_t MaxProjectNameLength = 64;

// "1,234": counts in messages are read by people.
using common::withThousands;

} // namespace vkr::exchange
