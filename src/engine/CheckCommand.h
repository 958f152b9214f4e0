#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace vkr::engine {

inline constexpr const char* CheckUsage = "usage: vkrq5 check PATH/NAME.dirc\n";

// `vkrq5 check PATH/NAME.dirc`: the model check a solution runs first, on its own. Prints
// every problem, errors first, each naming its item; changes no file. Returns 0 when there
// is no error (warnings may have been printed), 1 when there is one or the project cannot
// be read, 2 on a usage error.
int checkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace vkr::engine
