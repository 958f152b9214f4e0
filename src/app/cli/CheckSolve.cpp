#include "app/cli/Options.h"

#include "engine/CheckCommand.h"
#include "engine/WorkLimit.h"

namespace vkr::cli {

std::string parseProjectOnly(const Args& args)
{
    if (args.size() != 1 || args[0].rfind("--", 0) == 0)
        throw UsageError(args.empty() ? "" : "unexpected argument \"" + args.back() + "\".");
    return args[0];
}

engine::SolveCommand parseSolveCommand(const Args& args)
{
    engine::SolveCommand c;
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
            c.workLimit = engine::parseWorkLimit(value);
            if (!c.workLimit)
                throw UsageError("the work limit \"" + value + "\" is not a whole number of cells from 1 to " +
                                 std::to_string(engine::MaxWorkLimit) + ".");
        } else if (a.rfind("--", 0) == 0 || !c.project.empty()) {
            throw UsageError("unexpected argument \"" + a + "\".");
        } else {
            c.project = a;
        }
    }
    if (c.project.empty()) throw UsageError("");
    return c;
}

int checkCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    return withUsage(
        "check", CheckUsage, err, [&] { return parseProjectOnly(args); },
        [&](const std::string& project) { return engine::checkCommand(project, out, err); });
}

int solveCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    return withUsage(
        "solve", SolveUsage, err, [&] { return parseSolveCommand(args); },
        [&](const engine::SolveCommand& c) { return engine::solveCommand(c, out, err); });
}

} // namespace vkr::cli
