#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vkr::engine {

struct SolveCommand {
    std::string project;
    bool stressOnly = false;
    std::optional<std::int64_t> workLimit; // nothing: VKRQ5_WORK_LIMIT, else the default
};

inline constexpr const char* SolveUsage = "usage: vkrq5 solve PATH/NAME.dirc [--stress-only] [--work-limit N]\n";

// Throws UsageError; its message is empty when no project is named, since the usage text
// alone says what is missing.
SolveCommand parseSolveCommand(const std::vector<std::string>& args);

// `vkrq5 solve PATH/NAME.dirc [--stress-only] [--work-limit N]`: runs the COMPLETE (or the
// stress-only) solution on a project's files, printing the log lines, any warnings and,
// after a solution, the equilibrium residual of every load case.
// Returns 0 on success, 1 when the solution failed (the reason on `err`), 2 on a usage
// error. The work limit comes from --work-limit, else VKRQ5_WORK_LIMIT, else the default.
int solveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace vkr::engine
