#pragma once
#include "store/AppState.h"

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// What the described files cannot hold lives in one optional file beside the master file,
// NAME.ext.json: named load combinations and envelopes, and the model's springs. It is versioned, written with the
// safe write, ignored when absent and never matched by a solution's clean-up; the JSON
// model carries the same objects under the same keys.
namespace vkr::store {

inline constexpr int ExtensionsVersion = 1;
inline constexpr std::size_t MaxExtensionNameLength = 32;

// A named load combination: a factor for each load case it takes, by case number, and for
// each moving load it takes, by name. One with a moving load is not one set of results but
// the extremes of the static part plus the moving load's.
struct NamedCombination {
    std::string name;
    std::map<int, double> factors;
    std::map<std::string, double> moving{}; // left out by the combinations of cases alone
    bool isMoving() const { return !moving.empty(); }
    bool operator==(const NamedCombination&) const = default;
};

// A named envelope of combinations and load cases: the largest and smallest of every
// result over its members.
struct Envelope {
    std::string name;
    std::vector<std::variant<std::string, int>> of; // a combination's name or a load case's number
    bool operator==(const Envelope&) const = default;
};

// An elastic support at a node: a stiffness along Z (force per length) and about X and Y
// (moment per radian), each on a dof the boundary codes leave free; 0 adds nothing.
struct NodalSpring {
    int node = 0;
    double kz = 0, krx = 0, kry = 0;
    double k(int dof) const { return dof == 1 ? kz : dof == 2 ? krx : kry; }
    bool operator==(const NodalSpring&) const = default;
};

// A semi-rigid connection of an element to its nodes: a rotational stiffness (moment per
// radian) in bending and in torsion at either end, in series with the member. An end left
// without one is rigid; 0 is a hinge.
struct EndSpring {
    int element = 0;
    std::optional<double> start, end;               // bending
    std::optional<double> startTorsion, endTorsion; // torsion
    bool operator==(const EndSpring&) const = default;
};

// A load along Z over part of an element, varying linearly from `wStart` at `start` to
// `wEnd` at `end` (distances from the element's start node, in the project's length
// unit; intensities per unit length, signed as a uniform load's value).
struct MemberLoad {
    int loadCase = 0; // the load case's number
    int element = 0;
    double start = 0, end = 0;
    double wStart = 0, wEnd = 0;
    double total() const { return (wStart + wEnd) / 2.0 * (end - start); }
    bool operator==(const MemberLoad&) const = default;
};

// How an area load reaches the grid. TwoWay gives each point of a cell to the nearest of
// the cell's members (the 45-degree tributary lines of a rectangular cell: triangles and
// trapezoids); OneWayX and OneWayY carry it along X or Y to the two members the strip
// through it meets, by the lever rule of a simply supported strip; Nodes spreads each
// cell's resultant to the cell's corner nodes by its shape functions.
enum class AreaRule { TwoWay, OneWayX, OneWayY, Nodes };
std::string_view areaRuleName(AreaRule rule); // "two-way", "one-way-x", "one-way-y", "nodes"
std::optional<AreaRule> areaRuleFromName(std::string_view name);

// A pressure `q` (force per unit area, signed as a uniform load's value) over a polygon in
// plan, in one load case.
struct AreaLoad {
    int loadCase = 0;
    std::vector<std::array<double, 2>> polygon; // x, y of each vertex, in order
    double q = 0;
    AreaRule rule = AreaRule::TwoWay;
    bool operator==(const AreaLoad&) const = default;
};

// A vehicle: its axles in order from the first, each a load (a magnitude, acting downward,
// shared equally by the axle's two wheels) at a distance behind the first axle, and the
// transverse distance between the two wheels of an axle (0: one wheel on the axis).
struct Axle {
    double load = 0, distance = 0;
    bool operator==(const Axle&) const = default;
};
// With a lane load the codes' uniform load goes with it: `laneLoad` per length of lane (0:
// none), spread evenly over `laneWidth` centred on the lane (0: on its axis), placed where
// it makes each result worse.
struct Vehicle {
    std::string name;
    std::vector<Axle> axles;
    double wheelSpacing = 0;
    double laneLoad = 0, laneWidth = 0;
    double length() const { return axles.empty() ? 0.0 : axles.back().distance; }
    bool operator==(const Vehicle&) const = default;
};

// A lane: the path in plan the vehicle's axis follows, and the step between the positions
// it takes along it.
struct Lane {
    std::string name;
    std::vector<std::array<double, 2>> points; // x, y of each vertex, in order
    double step = 0;
    bool operator==(const Lane&) const = default;
};

// A named moving load: a vehicle walked along a lane, its effect times 1 + `impact` (the
// dynamic allowance). Selected by name wherever a result is chosen, as the extremes over
// the positions.
struct MovingLoad {
    std::string name, vehicle, lane;
    std::optional<double> step; // nothing: the lane's own
    double impact = 0;
    double impactFactor() const { return 1.0 + impact; }
    bool operator==(const MovingLoad&) const = default;
};

struct ProjectExtensions {
    std::vector<NamedCombination> combinations;
    std::vector<Envelope> envelopes;
    std::vector<NodalSpring> springs;
    std::vector<EndSpring> endSprings;
    std::vector<MemberLoad> memberLoads;
    std::vector<AreaLoad> areaLoads;
    std::vector<Vehicle> vehicles;
    std::vector<Lane> lanes;
    std::vector<MovingLoad> movingLoads;
    bool operator==(const ProjectExtensions&) const = default;

    bool empty() const
    {
        return combinations.empty() && envelopes.empty() && springs.empty() && endSprings.empty() &&
               memberLoads.empty() && areaLoads.empty() && vehicles.empty() && lanes.empty() && movingLoads.empty();
    }
    // What the solution's results depend on: the springs at nodes and element ends and the
    // loads beyond the load files.
    bool changesTheModel() const
    {
        return !springs.empty() || !endSprings.empty() || !memberLoads.empty() || !areaLoads.empty();
    }
    bool hasLoads() const { return !memberLoads.empty() || !areaLoads.empty(); }
    // Whether load case `number` has a member or area load here.
    bool loadsCase(int number) const;
    const NamedCombination* combination(std::string_view name) const;
    const Envelope* envelope(std::string_view name) const;
    const Vehicle* vehicle(std::string_view name) const;
    const Lane* lane(std::string_view name) const;
    const MovingLoad* movingLoad(std::string_view name) const;
};

// The vehicles' and lanes' own rules: a name that is empty, too long or used twice (each
// list has its own names), a vehicle without axles, an axle load that is not a positive
// finite number, distances that do not start at 0 and never decrease, a wheel spacing that
// is negative or not finite, a lane load or lane width that is negative or not finite, a lane of fewer than two points, with a point that is not
// finite or a leg of zero length, a step that is not a positive finite number. Each a
// whole sentence beginning "The vehicle", "A vehicle", "The lane" or "A lane". Then the
// named moving loads': a name that is empty, too long, all digits, used twice or also a
// combination's or an envelope's (they are chosen from one list), a vehicle that is neither
// the project's nor a published one, a lane the project does not have, a step that is not a
// positive finite number, an impact factor outside 0 to 1; each beginning "The moving
// load" or "A moving load".
std::vector<std::string> movingLoadProblems(const ProjectExtensions& extensions);
// Whether a problem of movingLoadProblems is about the lanes (else the vehicles or the
// moving loads).
bool isLaneProblem(const std::string& problem);
// Whether a problem of movingLoadProblems is about the named moving loads.
bool isMovingLoadProblem(const std::string& problem);
// The key of the JSON model and the sidecar that a problem of movingLoadProblems is about:
// "vehicles", "lanes" or "moving_loads".
std::string movingLoadProblemField(const std::string& problem);

// "FLOOR.ext.json".
std::string extensionsFileName(const AppState& s);

// The project's extensions: empty when the file is absent. A damaged file is an Error
// naming it.
ProjectExtensions readExtensions(const AppState& s);
// The same for what only shows them (choice boxes, listings, drawings): a damaged file
// reads as empty, since the check, the solution and the readers of a named combination
// name it where it matters.
ProjectExtensions readExtensionsOrEmpty(const AppState& s) noexcept;
// Writes the file with the safe write; with nothing to hold, removes it.
void writeExtensions(const AppState& s, const ProjectExtensions& extensions);

// The JSON form shared by the file and the JSON model: "combinations", "envelopes" and
// "springs" ({"node": 4, "kz": 5000, "krx": 0, "kry": 0}; a stiffness left out is 0) and
// "end_springs" ({"element": 3, "start": 2000, "end_torsion": 0}; an end left out is rigid),
// "member_loads", "area_loads", "vehicles" ({"name": "AXLE100", "axles": [{"load": 100,
// "distance": 0}], "wheel_spacing": 2}) and "lanes" ({"name": "LANE1", "points": [[0, 1],
// [10, 1]], "step": 0.25}), "moving_loads" ({"name": "TRUCK1", "vehicle": "HL93-TRUCK",
// "lane": "LANE1", "step": 0.25, "impact": 0.33}; the step left out is the lane's) and a
// combination's "moving" ({"TRUCK1": 1.75}, left out when it takes none).
// fromJson throws Error naming the place (`where` + the key) of anything it cannot read.
void extensionsToJson(const ProjectExtensions& extensions, nlohmann::ordered_json& object);
ProjectExtensions extensionsFromJson(const nlohmann::json& object, const std::string& where);

// Every reason the extensions do not fit the project: a combination naming a load case
// the table does not have, one with no factor or a factor that is not a finite number, a
// name used twice (combinations and envelopes share one list of names), an empty name or
// envelope, an envelope naming what does not exist, a combination naming a moving load the
// project does not have or with a moving factor that is not a finite number; a spring at a node the project does
// not have or given twice, a stiffness that is negative or not a finite number, or one on
// a dof the boundary codes lock. Each a whole sentence naming it.
std::vector<std::string> extensionProblems(const AppState& s, const ProjectExtensions& extensions);

// "1.4 x LC1 + 1.7 x LC2": the factors as given, by case number.
std::string factorsText(const std::vector<std::pair<int, double>>& factors);
// With its moving loads after the cases: "1.25 x LC1 + 1.75 x TRUCK1".
std::string factorsText(const NamedCombination& combination);

// The factors of a combination in load-case table order, the order the program sums in.
std::vector<std::pair<int, double>> tableOrderFactors(const AppState& s, const NamedCombination& combination);

// The springs' own rules against a model of `nodes` nodes with these boundary codes
// (1-based in node-and-dof order; empty: not known).
std::vector<std::string> springProblems(const std::vector<NodalSpring>& springs, int nodes,
                                        const std::vector<std::int32_t>& codes);

// The end springs' rules against a model of `elements` elements with these element records
// (five integers each, element 1's first; empty: not known): an element the project does not
// have or given twice, a stiffness that is negative or not a finite number, a spring at an
// end the hinge code releases.
std::vector<std::string> endSpringProblems(const std::vector<EndSpring>& springs, int elements,
                                           const std::vector<std::int32_t>& records);

// The spring stiffness of every dof, 1-based in node-and-dof order (3N values, 0 where
// there is none), as the solution adds it to the stiffness and the reports multiply it.
std::vector<double> springStiffness(const ProjectExtensions& extensions, int nodes);

} // namespace vkr::store
