#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace vkr::engine {

// `vkrq5 solve PATH/NAME.dirc [--stress-only] [--work-limit N]`: runs the COMPLETE (or the
// stress-only) solution on a project's files, printing the log lines, any warnings and,
// after a solution, the equilibrium residual of every load case.
// Returns 0 on success, 1 when the solution failed (the reason on `err`), 2 on a usage
// error. The work limit comes from --work-limit, else VKRQ5_WORK_LIMIT, else the default.
int solveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace vkr::engine
