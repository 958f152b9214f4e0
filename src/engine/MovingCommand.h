#pragma once
#include "store/AppState.h"
#include "store/Extensions.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vkr::engine {

// The vehicle a moving-load run walks: the project's own of that name, else a published one
// (only in a project whose units are kN and m). Error saying why there is none.
store::Vehicle movingVehicle(const store::AppState& state, const store::ProjectExtensions& x, const std::string& name);
// The model check's errors (the first five) as a moving-load run tells them; empty when the
// model has none.
std::string modelErrorText(const store::AppState& state);

struct MovingCommand {
    std::string project, vehicle, lane;
    std::optional<double> step; // nothing: the lane's own
    std::string csv;            // empty: the table on the output
    bool refine = false;        // the governing extremes found between the steps
};

// `vkrq5 moving PATH/NAME.dirc --vehicle NAME --lane NAME [--step S] [--refine] [--csv FILE]`:
// walks the project's vehicle along its lane both ways and prints, for every station of
// every element, the largest and smallest moment and shear with the position that causes
// each, then every node's displacements and every support's reactions; with --csv, writes
// every extreme and the concurrent values to FILE instead. With --refine the governing
// extremes are found between the steps and their positions given to the found distance.
// Returns 0 on success, 1 when the project, its vehicles and lanes or the model cannot be
// used (the reason on `err`; no file written).
int movingCommand(const MovingCommand& command, std::ostream& out, std::ostream& err);

struct InfluenceCommand {
    std::string project;
    bool atNode = false;
    bool reaction = false;                   // at the node: its support's reaction, not its displacement
    int element = 0, station = 0, force = 2; // force: 0 T, 1 V, 2 M
    int node = 0, dof = 1;
    std::string csv; // empty: the table on the output
    std::string png; // the surface drawn over the grid, by `picture`
    // Draws the values (1..N) of the result `what` ("M at element 3, station 2") to `png`;
    // false when it could not (said on `err`). The program's drawing part sets it.
    std::function<bool(const std::vector<double>& values, const std::string& what, std::ostream& err)> picture;
};

// `vkrq5 influence PATH/NAME.dirc --element E --station L --force M|V|T [--csv FILE] [--png FILE]`
// or `... --node N --dof 1|2|3 [--csv FILE] [--png FILE]`: the value of one result for a unit load acting
// downward at each node, from one solution. Returns 0 on success, 1 when the project or the
// result cannot be used (the reason on `err`; no file written).
int influenceCommand(const InfluenceCommand& command, std::ostream& out, std::ostream& err);

} // namespace vkr::engine
