#pragma once
#include "reports/ReportCommon.h"
#include "reports/ResultTable.h"
#include "store/AppState.h"

#include <vector>

namespace vkr::reports {

// The displacement table of one load case (stored values times its load factor) or of
// the combination, for the listed nodes (ascending, 1..Control.NodeCount), with its summary,
// printout and saved text lines. Throws vkr::Error when there are no load cases
// (LoadDataNotComplete) or no usable results.
ResultTable displacementReport(store::AppState& s, const LoadSelection& sel, const std::vector<int>& nodes);

} // namespace vkr::reports
