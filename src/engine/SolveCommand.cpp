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

int solveCommand(const SolveCommand& command, std::ostream& out, std::ostream& err)
{
    const std::string& project = command.project;
    std::optional<std::int64_t> limit = command.workLimit;

    store::AppState state;
    try {
        if (!limit) limit = workLimitFromEnvironment();
    } catch (const Error& e) {
        err << "vkrq5 solve: " << e.what() << "\n";
        return 2;
    }
    if (limit) state.Solution.WorkLimit = *limit;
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
