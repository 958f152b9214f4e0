#pragma once
#include "store/AppState.h"

#include <string>
#include <vector>

// The lists of the load-factor and additional-section panels.
namespace vkr::engine {

inline constexpr const char* LoadFactorHeading = " Load_case   Load_factor";
inline constexpr const char* SectionHeading = " Elem   Additional_Sections";

// One line per load case in table order (the factor ends at column 21), then an empty line.
std::vector<std::string> loadFactorLines(const store::AppState& s);

// One line per element with additional sections, read from the element records in
// IntStore (positions 1..ElementCount*5), then an empty line.
std::vector<std::string> additionalSectionLines(const store::AppState& s);

} // namespace vkr::engine
