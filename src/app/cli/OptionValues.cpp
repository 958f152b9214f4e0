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
