#include "app/cli/OptionValues.h"

#include "common/Error.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace vkr::cli {

bool finiteNumber(const std::string& text, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(value);
}

double numberOption(const std::string& option, const std::string& text)
{
    double v = 0;
    if (!finiteNumber(text, v)) throw UsageError(option + " needs a number, not \"" + text + "\".");
    return v;
}

bool wholeNumber(const std::string& text, int& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return false;
    value = std::atoi(text.c_str());
    return true;
}

namespace {

int kindOf(const reports::LoadSelection& s) { return s.isEnvelope() ? 3 : s.isNamed() ? 2 : s.combination ? 1 : 0; }

} // namespace

void chooseResults(std::optional<reports::LoadSelection>& chosen, const reports::LoadSelection& selection)
{
    if (chosen && kindOf(*chosen) != kindOf(selection))
        throw UsageError(kindOf(*chosen) + kindOf(selection) == 1 ? "--case and --combination exclude each other"
                         : kindOf(*chosen) == 3 || kindOf(selection) == 3
                             ? "--envelope excludes --case, --combination and --combo"
                             : "--combo excludes --case and --combination");
    chosen = selection;
}

reports::LoadSelection comboOption(const std::string& text)
{
    if (text.empty()) throw UsageError("--combo needs the name of a combination.");
    return reports::LoadSelection::namedCombination(text);
}

reports::LoadSelection envelopeOption(const std::string& text)
{
    if (text.empty()) throw UsageError("--envelope needs the name of an envelope.");
    return reports::LoadSelection::envelopeOf(text);
}

std::vector<std::string> splitList(const std::string& text, char separator)
{
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, separator)) out.push_back(item);
    if (!text.empty() && text.back() == separator) out.emplace_back();
    return out;
}

} // namespace vkr::cli
