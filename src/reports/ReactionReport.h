#pragma once
#include "reports/ReportCommon.h"
#include "reports/ResultTable.h"
#include "store/AppState.h"

namespace vkr::reports {

// The support reactions of one load case (times its factor) or of the combination, one
// line per supported node in file order, with summary, printout and saved lines. Throws
// vkr::Error when there are no load cases (LoadDataNotComplete) or no usable results.
ResultTable reactionReport(store::AppState& s, const LoadSelection& sel);

// ".R" + NN of a case, ".reac" for the combination.
std::string reactionFileName(const store::AppState& s, const LoadSelection& sel);

// The number of supported nodes at the head of a reaction file, checked against the
// file's length (`volumes` more reals must follow the records).
int supportedNodeCount(const store::AppState& s, const std::string& name, const std::vector<double>& items, int volumes);

} // namespace vkr::reports
