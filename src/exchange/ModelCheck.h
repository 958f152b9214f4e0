#pragma once
#include "exchange/ProjectModel.h"

#include <string>
#include <string_view>
#include <vector>

// Every rule a model must meet before a single file of it is written. Each problem names
// its place as a JSON path ("elements[12].nodes[1]: ...") with list indexes from 0, so
// the same messages serve the JSON import, the generator and the DXF import.
namespace vkr::exchange {

std::vector<std::string> checkModel(const ProjectModel& m);

// Why a text cannot be stored in the project's text-record files, or "" when it can.
std::string textProblem(std::string_view text);
// Why a name cannot be a project's base name, or "" when it can.
std::string projectNameProblem(std::string_view name);

// "1,234": counts in messages are read by people.
std::string withThousands(long long n);

} // namespace vkr::exchange
