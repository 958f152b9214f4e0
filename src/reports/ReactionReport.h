#pragma once
#include "reports/ReportCommon.h"
#include "reports/ResultTable.h"
#include "store/AppState.h"

namespace vkr::reports {

// The support reactions of one load case (times its factor) or of the combination, one
// line per supported node in file order, with summary, printout and saved lines. Throws
// vkr::Error when there are no load cases (LoadDataNotComplete) or no usable results.
ResultTable reactionReport(store::AppState& s, const LoadSelection& sel);

} // namespace vkr::reports
