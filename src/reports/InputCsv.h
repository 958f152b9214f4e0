#pragma once
#include "store/AppState.h"

#include <string>

// The input data for spreadsheets: one section per table (nodes, elements, material sets,
// then each load case's nodal values and element loads), each a title line, its header
// row and its rows, sections apart by an empty line. Numbers are written as the files hold
// them, like the result tables' CSV.
namespace vkr::reports {

std::string inputCsvText(const store::AppState& s);

} // namespace vkr::reports
