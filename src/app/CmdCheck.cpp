#include "app/Commands.h"

#include "engine/CheckCommand.h"

namespace vkr::app {

int runCheck(const Args& args, std::ostream& out, std::ostream& err) { return engine::checkCommand(args, out, err); }

} // namespace vkr::app
