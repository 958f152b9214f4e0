#pragma once
#include "store/AppState.h"

#include <string>

namespace vkr::shell {

// Plain-text account of an open project: control data, file table, load-case table.
std::string projectInfoText(const store::AppState& s);

} // namespace vkr::shell
