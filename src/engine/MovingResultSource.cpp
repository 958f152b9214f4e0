#include "engine/MovingResultSource.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "engine/EngineFiles.h"
#include "engine/MovingCommand.h"
#include "engine/MovingLoads.h"
#include "store/ProjectFiles.h"
#include "store/ResultBasis.h"

#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>

namespace vkr::engine {

namespace {

// A walk takes seconds on a large grid and a window asks for every table it shows.
constexpr std::size_t KeptWalks = 4;

struct Kept {
    std::string key;
    std::shared_ptr<const store::MovingResults> results;
};
std::mutex keptLock;
std::deque<Kept> kept;

// Everything the walk depends on: the project, its model files as they stand, the moving
// load with its vehicle and lane.
std::string walkKey(const store::AppState& s, const store::MovingLoad& load, const store::Vehicle& vehicle,
                    const store::Lane& lane)
{
    store::ProjectExtensions just;
    just.movingLoads = {load};
    just.vehicles = {vehicle};
    just.lanes = {lane};
    nlohmann::ordered_json what = nlohmann::ordered_json::object();
    store::extensionsToJson(just, what);
    return store::extensionsFileName(s) + "\n" + store::currentFingerprint(s).results + "\n" + what.dump();
}

} // namespace

std::shared_ptr<const store::MovingResults> computeMovingResults(const store::AppState& s,
                                                                 const store::MovingLoad& load)
{
    const store::ProjectExtensions x = store::readExtensions(s);
    const store::Vehicle vehicle = movingVehicle(s, x, load.vehicle);
    const store::Lane* lane = x.lane(load.lane);
    if (!lane) throw Error("The project has no lane \"" + load.lane + "\".");
    const std::string key = walkKey(s, load, vehicle, *lane);
    {
        std::lock_guard lock(keptLock);
        for (const Kept& k : kept)
            if (k.key == key) return k.results;
    }
    if (const std::string errors = modelErrorText(s); !errors.empty()) throw Error(errors.substr(0, errors.size() - 1));
    const Model m = readModel(s);
    const MovingEnvelope env =
        movingLoadEnvelope(m, vehicle, *lane, load.step.value_or(lane->step), store::AreaRule::TwoWay,
                           store::projectPath(s, s.file(store::FileSlot::Coordinates)), s.Solution.WorkLimit);
    std::size_t wheels = 0;
    for (const VehiclePosition& p : env.positions) wheels += p.wheels.size();
    if (static_cast<std::size_t>(env.offGridWheels) == wheels)
        throw Error("No wheel of the vehicle \"" + vehicle.name + "\" stands on the grid anywhere along the lane \"" +
                    lane->name + "\": the lane misses the members and cells that can carry load.");
    auto results = std::make_shared<store::MovingResults>();
    for (const VehiclePosition& p : env.positions)
        results->positions.push_back((p.reversed ? "back " : "fwd ") + common::shortestDecimal(p.distance, 6));
    results->first = env.first;
    // An extreme found between the steps is told by its own distance.
    auto position = [&](const StationExtreme& x) {
        if (x.position < 0 || !x.refined) return x.position;
        const VehiclePosition& p = env.positions[static_cast<std::size_t>(x.position)];
        results->positions.push_back((p.reversed ? "back " : "fwd ") + common::shortestDecimal(x.refinedDistance, 6));
        return static_cast<int>(results->positions.size()) - 1;
    };
    auto copy = [&](const std::vector<std::array<StationExtreme, 3>>& from,
                    std::vector<std::array<store::MovingExtreme, 3>>& to) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            for (std::size_t f = 0; f < 3; ++f)
                to[i][f] = {from[i][f].value, position(from[i][f]), from[i][f].concurrent};
    };
    copy(env.max, results->max);
    copy(env.min, results->min);
    copy(env.displacementMax, results->displacementMax);
    copy(env.displacementMin, results->displacementMin);
    copy(env.reactionMax, results->reactionMax);
    copy(env.reactionMin, results->reactionMin);
    std::lock_guard lock(keptLock);
    kept.push_front({key, results});
    if (kept.size() > KeptWalks) kept.pop_back();
    return results;
}

void installMovingResultSource() { store::setMovingResultSource(computeMovingResults); }

} // namespace vkr::engine
