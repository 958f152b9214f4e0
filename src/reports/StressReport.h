#pragma once
#include "reports/ReportCommon.h"
#include "reports/ResultTable.h"
#include "store/AppState.h"

#include <cstdint>
#include <vector>

namespace vkr::reports {

// The element-force table (torsion, shear, moment at both ends and at every additional
// section) of one load case or of the combination for the listed elements (ascending),
// reading the element-result blocks through the block table. `elementRecords` are the
// project's element records from position 1 (readElementRecords). The saved lines follow
// the project's structural system type. Throws vkr::Error when there are no load cases
// (StressLoadDataNotComplete) or no usable results.
ResultTable stressReport(store::AppState& s, const LoadSelection& sel, const std::vector<int>& elements,
                         const std::vector<std::int32_t>& elementRecords);

// The column title and unit lines of the table.
std::string stressColumnLine();
std::string stressUnitLine(const store::AppState& s);

} // namespace vkr::reports
