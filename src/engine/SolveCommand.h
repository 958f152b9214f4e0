#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace vkr::engine {

struct SolveCommand {
    std::string project;
    bool stressOnly = false;
    std::optional<std::int64_t> workLimit; // nothing: VKRQ5_WORK_LIMIT, else the default
};

// `vkrq5 solve PATH/NAME.dirc [--stress-only] [--work-limit N]`: runs the COMPLETE (or the
// stress-only) solution on a project's files, printing the log lines, any warnings and,
// after a solution, the equilibrium residual of every load case.
// Returns 0 on success, 1 when the solution failed (the reason on `err`), 2 when the
// VKRQ5_WORK_LIMIT setting is unusable. The work limit comes from the command, else that
// setting, else the default.
int solveCommand(const SolveCommand& command, std::ostream& out, std::ostream& err);

} // namespace vkr::engine
