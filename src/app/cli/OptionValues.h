#pragma once
#include "reports/ReportCommon.h"

#include <optional>
#include <string>
#include <vector>

// Reading option values: the command line is stricter than a text box ("20x" is a slip
// here, not 20).
namespace vkr::cli {

// The whole text one finite number (strtod syntax), nothing before or after it.
bool finiteNumber(const std::string& text, double& value);
// The value of `option` as a number; UsageError naming the option otherwise.
double numberOption(const std::string& option, const std::string& text);
// The whole text digits, at most six of them.
bool wholeNumber(const std::string& text, int& value);
// The results a command shows, from --case, --combination or --combo: a later one of the
// same option replaces the earlier, a different one is a usage error.
void chooseResults(std::optional<reports::LoadSelection>& chosen, const reports::LoadSelection& selection);
// The value of --combo: a combination's name (the project's extensions are read later).
reports::LoadSelection comboOption(const std::string& text);
reports::LoadSelection envelopeOption(const std::string& text);

// "a,b,,c" as its items; a trailing separator ends with an empty item.
std::vector<std::string> splitList(const std::string& text, char separator);

} // namespace vkr::cli
