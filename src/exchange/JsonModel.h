#pragma once
#include "exchange/JsonFields.h"
#include "exchange/ProjectModel.h"

#include <string>

// The documented JSON form of a project's model (docs/model-format.md,
// docs/model.schema.json): named fields, list indexes from 0 in every message.
namespace vkr::exchange {

inline constexpr const char* JsonFormatName = "vkrq5-model";
inline constexpr int JsonFormatVersion = 1;

// Reads a JSON model. Throws ModelProblems (ProjectTransfer.h) with every problem found,
// each naming its JSON path; the model rules themselves are checked by checkModel().
ProjectModel parseModelJson(const std::string& text);

// The JSON text of a model: every real in its shortest form that reads back to the same
// bits, values that are 0 by default left out.
std::string modelToJson(const ProjectModel& m);

// One material set as the JSON model writes it ("number" only when `numbered`).
MaterialData readMaterialJson(JsonFields& f, const Json& o, const std::string& path, bool numbered);

} // namespace vkr::exchange
