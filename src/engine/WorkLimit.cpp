/*
 * Reads the work limit, a count of cells, from text or from its environment variable, and builds
 * the error given when a model needs more than the limit. Parsing accepts plain decimal digits
 * only.
 */
#include "engine/WorkLimit.h"

#include <cstdlib>

namespace vkr::engine {

std::optional<std::int64_t> parseWorkLimit(const std::string& text)
{
    // Ten digits at most keep the value below 10^10, so the loop cannot overflow int64 before the
    // range check. An empty string, a sign or a space gives nothing.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    // Zero is refused, and so is 2147483648 or more.
    if (value < 1 || value > MaxWorkLimit) return std::nullopt;
    return value;
}

std::optional<std::int64_t> workLimitFromEnvironment()
{
    const char* text = std::getenv(WorkLimitVariable);
    if (!text) return std::nullopt;
    auto value = parseWorkLimit(text);
    // A variable set to bad text stops the run instead of being ignored.
    if (!value)
        throw Error(std::string("The environment variable ") + WorkLimitVariable + " is set to \"" + text +
                    "\"; it must be a whole number of cells from 1 to " + std::to_string(MaxWorkLimit) + ".");
    return value;
}

Error modelTooLarge(std::int64_t workLimit, const std::string& why)
{
    return Error("The model is too large for the work limit of " + std::to_string(workLimit) + " cells: " + why +
                 "\nRaise the work limit (" + WorkLimitVariable + " or --work-limit) and solve again.");
}

} // namespace vkr::engine
