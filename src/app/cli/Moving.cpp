#include "app/cli/OptionValues.h"
#include "app/cli/Options.h"

#include <cmath>

namespace vkr::cli {

engine::MovingCommand parseMovingCommand(const Args& args)
{
    engine::MovingCommand c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs " + what + ".");
            return args[++i];
        };
        if (a == "--vehicle") {
            c.vehicle = value("a vehicle's name");
        } else if (a == "--lane") {
            c.lane = value("a lane's name");
        } else if (a == "--step") {
            const double step = numberOption(a, value("a distance"));
            if (!(step > 0)) throw UsageError("--step must be a distance greater than 0.");
            c.step = step;
        } else if (a == "--csv") {
            c.csv = value("a file name");
        } else if (a == "--refine") {
            c.refine = true;
        } else if (a.rfind("--", 0) == 0 || !c.project.empty()) {
            throw UsageError("unexpected argument \"" + a + "\".");
        } else {
            c.project = a;
        }
    }
    if (c.project.empty()) throw UsageError("");
    if (c.vehicle.empty()) throw UsageError("--vehicle NAME is missing.");
    if (c.lane.empty()) throw UsageError("--lane NAME is missing.");
    return c;
}

int movingCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    return withUsage(
        "moving", MovingUsage, err, [&] { return parseMovingCommand(args); },
        [&](const engine::MovingCommand& c) { return engine::movingCommand(c, out, err); });
}

engine::InfluenceCommand parseInfluenceCommand(const Args& args)
{
    engine::InfluenceCommand c;
    bool element = false, station = false, force = false, node = false, dof = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs " + what + ".");
            return args[++i];
        };
        auto whole = [&](const char* what) {
            int v = 0;
            if (!wholeNumber(value(what), v)) throw UsageError(a + " needs " + what + ", not \"" + args[i] + "\".");
            return v;
        };
        if (a == "--element") {
            c.element = whole("an element's number"), element = true;
        } else if (a == "--station") {
            c.station = whole("a station's number from 0"), station = true;
        } else if (a == "--force") {
            const std::string& f = value("M, V or T");
            if (f != "M" && f != "V" && f != "T") throw UsageError("--force must be M, V or T.");
            c.force = f == "T" ? 0 : f == "V" ? 1 : 2, force = true;
        } else if (a == "--node") {
            c.node = whole("a node's number"), node = true;
        } else if (a == "--dof") {
            c.dof = whole("a dof, 1, 2 or 3"), dof = true;
            if (c.dof < 1 || c.dof > 3) throw UsageError("--dof must be 1, 2 or 3.");
        } else if (a == "--reaction") {
            c.reaction = true;
        } else if (a == "--csv") {
            c.csv = value("a file name");
        } else if (a == "--png") {
            c.png = value("a file name");
        } else if (a.rfind("--", 0) == 0 || !c.project.empty()) {
            throw UsageError("unexpected argument \"" + a + "\".");
        } else {
            c.project = a;
        }
    }
    if (c.project.empty()) throw UsageError("");
    c.atNode = node || dof;
    if (c.atNode && (element || station || force))
        throw UsageError("give either a station (--element, --station, --force) or a node (--node, --dof).");
    if (c.atNode && !node) throw UsageError("--node N is missing.");
    if (c.reaction && !c.atNode) throw UsageError("--reaction goes with --node and --dof.");
    if (!c.atNode && !(element && station && force))
        throw UsageError("give --element, --station and --force, or --node and --dof.");
    return c;
}

int influenceCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    return withUsage(
        "influence", InfluenceUsage, err, [&] { return parseInfluenceCommand(args); },
        [&](const engine::InfluenceCommand& c) { return engine::influenceCommand(c, out, err); });
}

} // namespace vkr::cli
