#pragma once
#include "reports/ResultTable.h"
#include "store/AppState.h"

#include <string_view>

namespace vkr::reports {

// The volume of material of every material set (from the combination's reaction file),
// their total, and the total weight for the unit weight typed in `unitWeightText` (its
// leading number; no number counts as 0). Throws vkr::Error when there are no load cases
// (LoadDataNotComplete) or no usable results.
ResultTable volumeReport(store::AppState& s, std::string_view unitWeightText);

} // namespace vkr::reports
