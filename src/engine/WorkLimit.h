#pragma once
#include "common/Error.h"

#include <cstdint>
#include <optional>
#include <string>

// The work limit: how many store cells the solution allows itself for one equation block
// and one element-result block. A setting, so that large models solve and tests can force
// the out-of-core paths with small limits.
namespace vkr::engine {

inline constexpr const char* WorkLimitVariable = "VKRQ5_WORK_LIMIT";
// Block column tables hold 32-bit addresses, so no limit beyond this is usable.
inline constexpr std::int64_t MaxWorkLimit = 2147483647;

// A limit typed as a whole positive number of cells (1..MaxWorkLimit); nothing otherwise.
std::optional<std::int64_t> parseWorkLimit(const std::string& text);

// The limit set in the environment: nothing when the variable is unset; throws vkr::Error
// when it is set to something that is not a valid limit.
std::optional<std::int64_t> workLimitFromEnvironment();

// The message of a model that does not fit the limit, saying why and how to go on.
Error modelTooLarge(std::int64_t workLimit, const std::string& why);

} // namespace vkr::engine
