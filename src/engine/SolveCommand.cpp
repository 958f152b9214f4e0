#include "engine/SolveCommand.h"

#include "common/Error.h"
#include "engine/SolutionDriver.h"
#include "engine/WorkLimit.h"
#include "store/ProjectFiles.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

namespace vkr::engine {

SolveCommand parseSolveCommand(const std::vector<std::string>& args)
{
    SolveCommand c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--stress-only") {
            c.stressOnly = true;
        } else if (a == "--work-limit" || a.rfind("--work-limit=", 0) == 0) {
            std::string value;
            if (a == "--work-limit") {
                if (i + 1 >= args.size()) throw UsageError("--work-limit needs a number of cells.");
                value = args[++i];
            } else {
                value = a.substr(13);
            }
            c.workLimit = parseWorkLimit(value);
            if (!c.workLimit)
                throw UsageError("the work limit \"" + value + "\" is not a whole number of cells from 1 to " +
                                 std::to_string(MaxWorkLimit) + ".");
        } else if (a.rfind("--", 0) == 0 || !c.project.empty()) {
            throw UsageError("unexpected argument \"" + a + "\".");
        } else {
            c.project = a;
        }
    }
    if (c.project.empty()) throw UsageError("");
    return c;
}

int solveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    SolveCommand command;
    try {
        command = parseSolveCommand(args);
    } catch (const UsageError& e) {
        if (*e.what()) err << "vkrq5 solve: " << e.what() << "\n";
        err << SolveUsage;
        return 2;
    }
    const std::string& project = command.project;
    std::optional<std::int64_t> limit = command.workLimit;

    store::AppState state;
    try {
        if (!limit) limit = workLimitFromEnvironment();
    } catch (const Error& e) {
        err << "vkrq5 solve: " << e.what() << "\n";
        return 2;
    }
    if (limit) state.WorkLimit = *limit;
    try {
        store::openProject(state, project);
    } catch (const Error& e) {
        err << "Cannot read the project " << project << ":\n" << e.what() << "\n";
        return 1;
    }

    SolutionDriver driver(state);
    const bool ok = command.stressOnly ? driver.runStressOnly() : driver.runComplete();
    for (const std::string& line : driver.logLines()) out << line << "\n";
    for (const std::string& w : driver.warnings()) out << "Warning: " << w << "\n";
    out.flush();
    if (!ok) {
        const SolutionFailure& f = *driver.failure();
        err << f.title << "\n" << f.message << "\n";
        return 1;
    }
    for (const CaseResidual& r : driver.residuals()) {
        char value[32];
        std::snprintf(value, sizeof value, "%.1e", r.value);
        out << "Equilibrium residual, load case " << r.loadCase << ": " << value << "\n";
    }
    out.flush();
    return 0;
}

} // namespace vkr::engine
