#include "engine/MovingCommand.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "common/Numbers.h"
#include "engine/EngineFiles.h"
#include "engine/MovingLoads.h"
#include "store/ModelCheck.h"
#include "store/ProjectFiles.h"
#include "store/VehiclePresets.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

namespace vkr::engine {

namespace {

std::string names(const auto& items)
{
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "\"" : ", \"") + item.name + "\"";
    return text.empty() ? "none" : text;
}

std::string positionText(const MovingEnvelope& env, const StationExtreme& x)
{
    if (x.position < 0) return "-";
    const VehiclePosition& p = env.positions[static_cast<std::size_t>(x.position)];
    return (p.reversed ? "back " : "fwd ") + common::shortestDecimal(x.refined ? x.refinedDistance : p.distance, 6);
}

// The first axle's distance of an extreme's position: the one found between the steps
// when it was refined.
double distanceOf(const MovingEnvelope& env, const StationExtreme& x)
{
    return x.refined ? x.refinedDistance : env.positions[static_cast<std::size_t>(x.position)].distance;
}

std::string fixed(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::fabs(v) < 5e-4 ? 0.0 : v); // no "-0.000"
    return text;
}

// Six significant digits: displacements and rotations are small numbers.
std::string general(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v == 0.0 ? 0.0 : v);
    return text;
}

std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

struct NodeResult {
    const char* name;
    const std::vector<std::array<StationExtreme, 3>>* max;
    const std::vector<std::array<StationExtreme, 3>>* min;
    std::size_t component;
};

// The nodes' extremes after the stations': the displacements of every node, then the
// reactions of the supported ones, each part under a header of its own.
void nodeCsv(const Model& m, const MovingEnvelope& env, std::ostream& text)
{
    for (const bool reactions : {false, true}) {
        const auto* max = reactions ? &env.reactionMax : &env.displacementMax;
        const auto* min = reactions ? &env.reactionMin : &env.displacementMin;
        static const char* const names[2][3] = {{"w", "rx", "ry"}, {"Rz", "Mx", "My"}};
        const auto& name = names[reactions ? 1 : 0];
        text << "\nnode,result,extreme,value,direction,distance," << name[0] << "," << name[1] << "," << name[2]
             << "\n";
        for (int n = 1; n <= m.nodes; ++n) {
            if (reactions && !m.supported(n)) continue;
            for (std::size_t f = 0; f < 3; ++f)
                for (const auto& [kind, extreme] : {std::pair{"max", &(*max)[static_cast<std::size_t>(n)][f]},
                                                    {"min", &(*min)[static_cast<std::size_t>(n)][f]}}) {
                    if (extreme->position < 0) continue;
                    const VehiclePosition& p = env.positions[static_cast<std::size_t>(extreme->position)];
                    text << n << "," << name[f] << "," << kind << "," << common::shortestDecimal(extreme->value, 10)
                         << "," << (p.reversed ? "back" : "fwd") << ","
                         << common::shortestDecimal(distanceOf(env, *extreme), 10);
                    for (double v : extreme->concurrent) text << "," << common::shortestDecimal(v, 10);
                    text << "\n";
                }
        }
    }
}

void nodeTables(const Model& m, const MovingEnvelope& env, std::ostream& text)
{
    for (const bool reactions : {false, true}) {
        const auto& max = reactions ? env.reactionMax : env.displacementMax;
        const auto& min = reactions ? env.reactionMin : env.displacementMin;
        static const char* const names[2][3] = {{"w", "rx", "ry"}, {"Rz", "Mx", "My"}};
        text << "\n" << padded("Node", 7);
        for (const char* name : names[reactions ? 1 : 0])
            text << padded(std::string(name) + " max", 13) << padded("at", 13) << padded(std::string(name) + " min", 13)
                 << padded("at", 13);
        text << "\n";
        for (int n = 1; n <= m.nodes; ++n) {
            if (reactions && !m.supported(n)) continue;
            text << padded(std::to_string(n), 7);
            for (std::size_t f = 0; f < 3; ++f)
                for (const StationExtreme* ext :
                     {&max[static_cast<std::size_t>(n)][f], &min[static_cast<std::size_t>(n)][f]})
                    text << padded(reactions ? fixed(ext->value) : general(ext->value), 13)
                         << padded(positionText(env, *ext), 13);
            text << "\n";
        }
    }
}

} // namespace

namespace {

// Whether the model check finds no error; the first few on `err` otherwise.
bool modelUsable(const store::AppState& state, std::ostream& err)
{
    const std::string errors = modelErrorText(state);
    err << errors;
    return errors.empty();
}

// Opens the project for a command, or says why it cannot.
bool opened(store::AppState& state, const std::string& project, std::ostream& err)
{
    try {
        store::openProject(state, project);
        return true;
    } catch (const Error& e) {
        err << "Cannot read the project " << project << ":\n" << e.what() << "\n";
        return false;
    }
}

} // namespace

std::string modelErrorText(const store::AppState& state)
{
    int errors = 0;
    std::string text;
    for (const store::ModelProblem& p : store::checkProject(state))
        if (p.severity == store::Severity::Error) {
            if (errors++ == 0) text += "The model has errors (vkrq5 check lists them all):\n";
            if (errors <= 5) text += "  " + p.message + "\n";
        }
    return text;
}

int influenceCommand(const InfluenceCommand& c, std::ostream& out, std::ostream& err)
{
    store::AppState state;
    if (!opened(state, c.project, err)) return 1;
    if (!modelUsable(state, err)) return 1;
    try {
        const Model m = readModel(state);
        InfluenceResult r;
        r.atNode = c.atNode, r.element = c.element, r.station = c.station, r.force = c.force;
        r.node = c.node, r.dof = c.dof, r.reaction = c.reaction;
        if (const std::string why = influenceResultProblem(m, r); !why.empty()) {
            err << why << "\n";
            return 1;
        }
        GridSolver solver(m, store::projectPath(state, state.file(store::FileSlot::Coordinates)),
                          state.Solution.WorkLimit);
        const std::vector<double> value = influenceSurface(solver, r);
        static const char* const forces[] = {"T", "V", "M"};
        static const char* const dofs[] = {"", "Z displacement", "rotation about X", "rotation about Y"};
        static const char* const reactions[] = {"", "Z reaction", "reaction moment about X", "reaction moment about Y"};
        const std::string what =
            c.atNode ? std::string(c.reaction ? reactions[c.dof] : dofs[c.dof]) + " of node " + std::to_string(c.node)
                     : std::string(forces[c.force]) + " at element " + std::to_string(c.element) + ", station " +
                           std::to_string(c.station);
        std::ostringstream text;
        if (!c.csv.empty()) text << "node,x,y,value\n";
        else text << padded("Node", 6) << padded("x", 12) << padded("y", 12) << padded("value", 16) << "\n";
        for (int n = 1; n <= m.nodes; ++n) {
            const double v = value[static_cast<std::size_t>(n)];
            if (!c.csv.empty())
                text << n << "," << common::shortestDecimal(m.x(n), 10) << "," << common::shortestDecimal(m.y(n), 10)
                     << "," << common::shortestDecimal(v, 10) << "\n";
            else
                text << padded(std::to_string(n), 6) << padded(fixed(m.x(n)), 12) << padded(fixed(m.y(n)), 12)
                     << padded(common::shortestDecimal(v, 6), 16) << "\n";
        }
        if (!c.png.empty()) {
            if (!c.picture) {
                err << "No picture: this program cannot draw (--png needs vkrq5-gui).\n";
                return 1;
            }
            if (!c.picture(value, what, err)) return 1;
        }
        if (!c.csv.empty()) common::writeFileAtomically(c.csv, text.str());
        out << "Influence of " << what << " for a unit load acting downward at each node (" << m.nodes
            << " nodes, one solution).\n";
        if (c.csv.empty()) out << text.str();
        else out << "Written " << c.csv << ".\n";
        if (!c.png.empty()) out << "Written " << c.png << ".\n";
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}

store::Vehicle movingVehicle(const store::AppState& state, const store::ProjectExtensions& x, const std::string& name)
{
    if (const store::Vehicle* vehicle = x.vehicle(name)) return *vehicle;
    // The published vehicles, in the units they are published in.
    const store::VehiclePreset* preset = store::vehiclePreset(name);
    if (!preset) {
        std::vector<store::Vehicle> presets;
        for (const store::VehiclePreset& p : store::vehiclePresets()) presets.push_back(p.vehicle);
        throw Error("The project has no vehicle \"" + name + "\" (its vehicles: " + names(x.vehicles) +
                    "; the published ones: " + names(presets) + ").");
    }
    if (!store::presetUnits(state.Control.ForceUnit, state.Control.LengthUnit))
        throw Error("The vehicle \"" + name + "\" is given in kN and m; the project's units are " +
                    state.Control.ForceUnit + " and " + state.Control.LengthUnit +
                    ". Define it in the project's units as a vehicle of its own.");
    return preset->vehicle;
}

int movingCommand(const MovingCommand& c, std::ostream& out, std::ostream& err)
{
    store::AppState state;
    if (!opened(state, c.project, err)) return 1;
    try {
        const store::ProjectExtensions x = store::readExtensions(state);
        const std::vector<std::string> problems = store::movingLoadProblems(x);
        if (!problems.empty()) {
            err << "The vehicles and lanes cannot be used:\n";
            for (const std::string& p : problems) err << "  " << p << "\n";
            return 1;
        }
        const store::Vehicle ownVehicle = movingVehicle(state, x, c.vehicle);
        const store::Vehicle* vehicle = &ownVehicle;
        const store::Lane* lane = x.lane(c.lane);
        if (!lane) {
            err << "The project has no lane \"" << c.lane << "\" (its lanes: " << names(x.lanes) << ").\n";
            return 1;
        }
        if (!modelUsable(state, err)) return 1;

        const Model m = readModel(state);
        const double step = c.step.value_or(lane->step);
        MovingOptions options;
        options.refine = c.refine;
        const MovingEnvelope env = movingLoadEnvelope(
            m, *vehicle, *lane, step, store::AreaRule::TwoWay,
            store::projectPath(state, state.file(store::FileSlot::Coordinates)), state.Solution.WorkLimit, {}, options);
        std::size_t wheels = 0;
        for (const VehiclePosition& p : env.positions) wheels += p.wheels.size();
        if (static_cast<std::size_t>(env.offGridWheels) == wheels) {
            err << "No wheel of the vehicle \"" << vehicle->name << "\" stands on the grid anywhere along the lane \""
                << lane->name << "\": the lane misses the members and cells that can carry load.\n";
            return 1;
        }
        std::ostringstream text;
        if (!c.csv.empty()) {
            text << "element,station,x,force,extreme,value,direction,distance,T,V,M\n";
            static const char* const forces[] = {"T", "V", "M"};
            for (int e = 1; e <= m.elements; ++e)
                for (int l = 0; l < env.stations(e); ++l) {
                    const std::size_t st = env.station(e, l);
                    const double at = env.lengths[static_cast<std::size_t>(e)] * l / (env.stations(e) - 1);
                    for (std::size_t f = 0; f < 3; ++f)
                        for (const auto& [kind, extreme] :
                             {std::pair{"max", &env.max[st][f]}, {"min", &env.min[st][f]}}) {
                            const VehiclePosition& p = env.positions[static_cast<std::size_t>(extreme->position)];
                            text << e << "," << l << "," << common::shortestDecimal(at, 10) << "," << forces[f] << ","
                                 << kind << "," << common::shortestDecimal(extreme->value, 10) << ","
                                 << (p.reversed ? "back" : "fwd") << ","
                                 << common::shortestDecimal(distanceOf(env, *extreme), 10);
                            for (double v : extreme->concurrent) text << "," << common::shortestDecimal(v, 10);
                            text << "\n";
                        }
                }
            nodeCsv(m, env, text);
            common::writeFileAtomically(c.csv, text.str());
        } else {
            text << padded("Element", 7) << padded("Station", 8) << padded("x", 10) << padded("M max", 13)
                 << padded("at", 13) << padded("M min", 13) << padded("at", 13) << padded("V max", 13)
                 << padded("at", 13) << padded("V min", 13) << padded("at", 13) << "\n";
            for (int e = 1; e <= m.elements; ++e)
                for (int l = 0; l < env.stations(e); ++l) {
                    const std::size_t st = env.station(e, l);
                    const double at = env.lengths[static_cast<std::size_t>(e)] * l / (env.stations(e) - 1);
                    text << padded(std::to_string(e), 7) << padded(std::to_string(l), 8) << padded(fixed(at), 10);
                    for (const StationExtreme* ext :
                         {&env.max[st][2], &env.min[st][2], &env.max[st][1], &env.min[st][1]})
                        text << padded(fixed(ext->value), 13) << padded(positionText(env, *ext), 13);
                    text << "\n";
                }
            nodeTables(m, env, text);
        }
        out << "Moving load: vehicle \"" << vehicle->name << "\" on lane \"" << lane->name
            << "\", both directions, step " << common::shortestDecimal(step) << ": " << env.positions.size()
            << " positions, " << env.equations << " equations.\n";
        if (env.laneSegments > 0)
            out << "With its lane load " << common::shortestDecimal(vehicle->laneLoad) << " per length over a width of "
                << common::shortestDecimal(vehicle->laneWidth) << ", in " << env.laneSegments
                << " parts of the lane, each where it makes the result worse.\n";
        if (env.refinedExtremes > 0)
            out << "The " << env.refinedExtremes
                << " governing extremes (each force's largest and smallest over the stations, each displacement's and "
                   "reaction's over the nodes) are found between the steps; their positions are given to the distance "
                   "found.\n";
        if (env.offGridLanePoints > 0)
            out << "Warning: " << env.offGridLanePoints
                << " parts of the lane load stood on no part of the grid that can carry them and load nothing.\n";
        if (env.offGridWheels > 0)
            out << "Warning: " << env.offGridWheels
                << " wheel positions stood on no part of the grid that can carry them and load nothing.\n";
        if (c.csv.empty()) out << text.str();
        else out << "Written " << c.csv << ".\n";
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace vkr::engine
