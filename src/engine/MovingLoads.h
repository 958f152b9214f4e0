#pragma once
#include "engine/ElementForcePass.h"
#include "engine/EquationLayout.h"
#include "engine/Model.h"
#include "engine/ProfileSolver.h"
#include "store/AreaLoads.h"
#include "store/Extensions.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// Moving loads: a vehicle walked along a lane in steps, every position a loading of the
// grid solved from one factorisation of the stiffness, and the largest and smallest force
// at every station with the position that causes it. Everything in core and Qt-free; the
// project's files are read by the caller.
namespace vkr::engine {

// A wheel: a force of `load` (a magnitude, acting downward) at a point of the plan.
struct Wheel {
    store::PlanPoint at;
    double load = 0;
};

// One position of a vehicle on a lane: where its first axle is, and its wheels on the lane.
struct VehiclePosition {
    bool reversed = false; // travelling from the lane's last point towards its first
    double distance = 0;   // of the first axle from the lane's first point, along the lane
    std::vector<Wheel> wheels;
};

// The length of the lane's polyline.
double laneLength(const store::Lane& lane);

// The positions of the vehicle on the lane, in steps of `step` from where its first axle
// enters until its last axle leaves (the last position exactly there), in the lane's
// direction and, with `bothDirections`, back again. An axle is on the lane between its
// ends; its wheels stand half the wheel spacing either side of the lane, square to it, and
// share the axle's load equally (one wheel on the lane with a spacing of 0).
std::vector<VehiclePosition> vehiclePositions(const store::Vehicle& vehicle, const store::Lane& lane, double step,
                                              bool bothDirections = true);

// The vehicle's lane load (`laneLoad` per length of lane over `laneWidth`) in parts: the lane
// cut into equal lengths no longer than `step` and its width into equal strips no wider,
// each part's load a point load at its middle (one on the lane's axis with a width of 0).
// One position per length, its "wheels" the strips' loads, `distance` where it begins.
std::vector<VehiclePosition> lanePatches(const store::Lane& lane, double laneLoad, double laneWidth, double step);

// The grid of a model with its stiffness factorised once, in core, for as many loadings as
// asked. Throws MechanismError when the structure cannot carry load, vkr::Error when its
// profile does not fit in one block of the work limit.
class GridSolver {
public:
    explicit GridSolver(const Model& m, std::string coordinatesFile = {},
                        std::int64_t workLimit = store::DefaultWorkLimit);

    const Model& model() const { return m_model; }
    int equations() const { return m_layout.neq; }

    // The loads of the wheels as a load case: point loads on the members a wheel stands on or
    // is spread to by `rule`, forces at nodes by the nodal rule. Wheels on no member and in
    // no cell that can carry them are left out and counted in `*offGrid`.
    LoadCaseData wheelLoads(const std::vector<Wheel>& wheels, store::AreaRule rule, int* offGrid = nullptr) const;

    // The displacements (1..3N, in node-and-dof order) of each load case, solved together.
    // Throws MechanismError when a case loads a dof no element stiffens.
    std::vector<std::vector<double>> solve(const std::vector<LoadCaseData>& cases);
    // The same, left in the equations' numbering: y.at(j, k) is equation j's value for case
    // k (the layout's `equation` maps a node-and-dof item to j; 0 for a held dof).
    void solveEquations(const std::vector<LoadCaseData>& cases, RightHandSides& y);
    // The substitutions on loads the caller put in y by equation. Throws MechanismError
    // when a load is on a dof no element stiffens.
    void substitute(RightHandSides& y);
    const EquationLayout& layout() const { return m_layout; }

    // The members and cells that may hold a point: those whose extents, a little enlarged,
    // contain it, in ascending order (what spreadPointLoad would find, without a search of
    // the whole grid for every wheel).
    struct Candidates {
        std::vector<int> elements;
        std::vector<std::size_t> cells;
    };
    Candidates candidates(store::PlanPoint at) const;

    // Wall time spent in the factorisation and in the substitutions so far.
    double solverSeconds() const { return m_solverSeconds; }
    int rightHandSides() const { return m_rightHandSides; }

private:
    void indexPlan();
    const Model& m_model;
    store::GridPlan m_plan;
    std::vector<store::GridCell> m_cells;
    // Buckets of a uniform grid over the plan's extent, each listing the members and cells
    // whose enlarged extents reach into it.
    double m_x0 = 0, m_y0 = 0, m_size = 1, m_margin = 0;
    int m_nx = 0, m_ny = 0;
    std::vector<std::vector<int>> m_bucketElements;
    std::vector<std::vector<std::size_t>> m_bucketCells;
    // The smallest and largest coordinate of the plan, 0 among them.
    double m_low = 0, m_high = 0;
    EquationLayout m_layout;
    ProfileBlock m_block;
    ProfileFactorizer m_factors;
    std::vector<int> m_held;
    std::vector<double> m_loads; // one case's loads by equation, reused
    double m_solverSeconds = 0;
    int m_rightHandSides = 0;
};

// Told after every batch how many of how many positions are done; returns false to stop
// the walk there (a window's Cancel).
using MovingProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Solves every position and hands each, with its element forces (the records as the
// solution writes them), to `visit`, in order. Positions are solved in batches. Returns
// false when `progress` stopped it before the last position.
bool forEachPosition(GridSolver& solver, const std::vector<VehiclePosition>& positions, store::AreaRule rule,
                     const std::function<void(std::size_t, const ElementForcePass&)>& visit, int* offGrid = nullptr,
                     const MovingProgress& progress = {});

// The largest or smallest value of one force at one station over the positions: the value,
// the position that gives it (an index into the positions) and the torsion, shear and
// moment there at that position.
struct StationExtreme {
    double value = 0;
    int position = -1;
    std::array<double, 3> concurrent{}; // T, V, M
    // Found between the steps: the first axle at `refinedDistance` along the lane (as
    // VehiclePosition::distance, in the direction of `position`, the nearest step's) gives
    // `value` and `concurrent`.
    bool refined = false;
    double refinedDistance = 0;
};

struct MovingEnvelope {
    std::vector<VehiclePosition> positions;
    // Stations of element e: first[e] .. first[e + 1] - 1, at L l / (ns + 1), l = 0 .. ns + 1.
    std::vector<std::size_t> first; // 1..E+1
    std::vector<double> lengths;    // 1..E
    // Per station and force (0 torsion, 1 shear, 2 moment). Every extreme here and below
    // includes the vehicle's lane load where it makes it worse, when it has one.
    std::vector<std::array<StationExtreme, 3>> max, min;
    // Per node (1..N; 0 unused) and component: the displacements w, rx, ry and the support
    // reactions Rz, Mx, My as the solution's reactions stage gives them (the held dofs of a
    // supported node; a free dof, a spring's among them, and a node without a support stay
    // 0). The concurrent values are the node's three components at that position.
    std::vector<std::array<StationExtreme, 3>> displacementMax, displacementMin, reactionMax, reactionMin;
    int offGridWheels = 0; // wheels, over all positions, that stood on no part of the grid
    // The vehicle's lane load: the parts of the lane solved for it (0 without one) and the
    // points of it that fell on no part of the grid.
    int laneSegments = 0, offGridLanePoints = 0;
    int refinedExtremes = 0; // the governing extremes found between the steps
    double solverSeconds = 0, totalSeconds = 0;
    int rightHandSides = 0, equations = 0;
    bool cancelled = false; // stopped by the progress callback: the extremes are incomplete

    std::size_t station(int e, int l) const { return first[static_cast<std::size_t>(e)] + static_cast<std::size_t>(l); }
    int stations(int e) const
    {
        return static_cast<int>(first[static_cast<std::size_t>(e) + 1] - first[static_cast<std::size_t>(e)]);
    }
};

struct MovingOptions {
    // How the positions are solved: each as a load vector of its own, or as the sum of the
    // unit loads of the equations the positions load (chosen when they are at most half as
    // many as the positions and their displacements fit in the work limit).
    enum class Solving { Choose, EveryPosition, UnitLoads };
    Solving solving = Solving::Choose;
    // The vehicle's lane load, when it has one, with its axles.
    bool laneLoad = true;
    // The governing extremes (each force's largest and smallest over the stations, each
    // displacement's and reaction's over the nodes) found between the steps: three
    // substitutions per result (its components), its value at any position from those.
    bool refine = false;
};

// The envelope of every station's forces and every node's displacements and reactions for
// the vehicle walked along the lane in both directions with `step` (the lane's own when 0).
MovingEnvelope movingLoadEnvelope(const Model& m, const store::Vehicle& vehicle, const store::Lane& lane,
                                  double step = 0, store::AreaRule rule = store::AreaRule::TwoWay,
                                  const std::string& coordinatesFile = {},
                                  std::int64_t workLimit = store::DefaultWorkLimit, const MovingProgress& progress = {},
                                  const MovingOptions& options = {});

// A result whose influence surface is asked for: a force (0 torsion, 1 shear, 2 moment) at
// station `station` (0 .. sections + 1) of an element, or a displacement (dof 1 Z, 2 and 3
// the rotations) of a node.
struct InfluenceResult {
    bool atNode = false;
    bool reaction = false; // at a node: the support's reaction along `dof`, not the displacement
    int element = 0, station = 0, force = 2;
    int node = 0, dof = 1;
};

// Why the model has no such result ("Element 9 has stations 0 to 3."); empty when it has.
std::string influenceResultProblem(const Model& m, const InfluenceResult& r);

// The value of the result for a unit load acting downward at each node (1..N; 0 at a node
// held in Z), from a single solution: the result is a linear function a.u of the
// displacements, so by the symmetry of the stiffness its value under a load at node n is
// the displacement at n under the load a (Maxwell-Betti). A reaction is the sum of the end
// forces of the elements at its node, again a.u, plus the whole of a load on the support
// itself.
std::vector<double> influenceSurface(GridSolver& solver, const InfluenceResult& r);

} // namespace vkr::engine
