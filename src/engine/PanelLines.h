#pragma once
#include "store/AppState.h"

#include <optional>
#include <string>
#include <string_view>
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

// The number typed into the additional-sections box, as a count (a minus sign is
// ignored); nothing when it is beyond what an element can carry.
std::optional<int> additionalSectionCount(std::string_view text);
inline constexpr const char* AdditionalSectionsTooMany = "The number of additional sections must be 0 to 999.";

} // namespace vkr::engine
