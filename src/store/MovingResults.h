#pragma once
#include "store/AppState.h"
#include "store/Extensions.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A named moving load's results as the readers of results take them: at every station of
// every element the largest and smallest torsion, shear and moment over the vehicle's
// positions, each with the position and the forces concurrent with it; at every node the
// same of its displacements (w, rx, ry) and of its support reactions (Rz, Mx, My). The engine walks
// the vehicle; the readers of results never link it, so the program hands them its walk as
// a source once at start. Values are the vehicle's own, without the impact factor.
namespace vkr::store {

struct MovingExtreme {
    double value = 0;
    int position = -1;                  // into MovingResults::positions
    std::array<double, 3> concurrent{}; // T, V, M
};

struct MovingResults {
    std::vector<std::string> positions; // "fwd 12.25": the direction and the first axle's distance
    // Stations of element e: first[e] .. first[e + 1] - 1, as the solution's sections.
    std::vector<std::size_t> first; // 1..E+1
    std::vector<std::array<MovingExtreme, 3>> max, min;
    // Per node, 1..N (0 unused): concurrent values are the node's other two components.
    std::vector<std::array<MovingExtreme, 3>> displacementMax, displacementMin, reactionMax, reactionMin;
    int nodes() const { return displacementMax.empty() ? 0 : static_cast<int>(displacementMax.size()) - 1; }
    int elements() const { return first.empty() ? 0 : static_cast<int>(first.size()) - 2; }
    int stations(int e) const
    {
        return static_cast<int>(first[static_cast<std::size_t>(e) + 1] - first[static_cast<std::size_t>(e)]);
    }
    std::size_t station(int e, int l) const { return first[static_cast<std::size_t>(e)] + static_cast<std::size_t>(l); }
    const std::string& positionText(int position) const;
};

// Computes (or finds already computed for the project as its files stand) the results of
// one moving load; throws Error saying why it cannot.
using MovingResultSource = std::function<std::shared_ptr<const MovingResults>(const AppState&, const MovingLoad&)>;
void setMovingResultSource(MovingResultSource source);

// The results of the project's moving load `name` through the source; Error when there is
// no such moving load, it does not fit, or the program has no source.
std::shared_ptr<const MovingResults> movingResults(const AppState& s, const std::string& name);

} // namespace vkr::store
