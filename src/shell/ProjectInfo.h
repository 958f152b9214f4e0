#pragma once
#include "store/AppState.h"

#include <string>

namespace vkr::shell {

// Plain-text account of an open project: control data, file table, load-case table with
// the title of every case (read from its load-case file; a damaged one throws vkr::Error
// naming it).
std::string projectInfoText(const store::AppState& s);

} // namespace vkr::shell
