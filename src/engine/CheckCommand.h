#pragma once
#include <iosfwd>
#include <string>

namespace vkr::engine {

// `vkrq5 check PATH/NAME.dirc`: the model check a solution runs first, on its own. Prints
// every problem, errors first, each naming its item; changes no file. Returns 0 when there
// is no error (warnings may have been printed), 1 when there is one or the project cannot
// be read.
int checkCommand(const std::string& project, std::ostream& out, std::ostream& err);

} // namespace vkr::engine
