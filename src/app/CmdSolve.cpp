#include "app/Commands.h"

#include "engine/SolveCommand.h"

namespace vkr::app {

int runSolve(const Args& args, std::ostream& out, std::ostream& err) { return engine::solveCommand(args, out, err); }

} // namespace vkr::app
