#include "engine/MovingLoads.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "engine/Equilibrium.h"
#include "engine/Stages.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

namespace vkr::engine {

namespace {

std::size_t ix(std::int64_t i) { return static_cast<std::size_t>(i); }

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Positions solved together: enough to keep the substitutions streaming through the
// factor, few enough that their right-hand sides stay a few megabytes on a large grid.
constexpr std::size_t PositionsPerBatch = 32;

// Two positions at once, the width every x86-64 machine has: a batch's values are worked on
// in these, every lane with the same operations in the same order as one position alone (so
// bit for bit its result). Unaligned: a view of any two consecutive doubles (GCC lets a
// vector alias its elements).
using Double2 = double __attribute__((vector_size(16), aligned(8)));
using Mask2 = long long __attribute__((vector_size(16)));
constexpr std::size_t W = 2, Lanes = PositionsPerBatch / W;
inline Double2& vec(double* p) { return *reinterpret_cast<Double2*>(p); }
inline const Double2& vec(const double* p) { return *reinterpret_cast<const Double2*>(p); }

store::GridPlan planOf(const Model& m)
{
    store::GridPlan plan;
    plan.nodes.assign(ix(m.nodes) + 1, {});
    for (int n = 1; n <= m.nodes; ++n) plan.nodes[ix(n)] = {m.x(n), m.y(n)};
    plan.elements.assign(ix(m.elements) + 1, {0, 0});
    plan.carries.assign(plan.elements.size(), 0);
    for (int e = 1; e <= m.elements; ++e) {
        plan.elements[ix(e)] = {m.node1(e), m.node2(e)};
        plan.carries[ix(e)] = m.hasStiffness(e);
    }
    return plan;
}

// The budget is the solution's own work limit; what needs more than one block of it is
// refused rather than let run the machine out of memory.
EquationLayout inCoreLayout(const Model& m, std::int64_t workLimit)
{
    EquationLayout layout = numberEquations(m);
    if (layout.neq == 0) return layout;
    chooseBlocking(layout, m, workLimit);
    if (layout.blocks != 1)
        throw Error("The grid's stiffness (a profile of " + std::to_string(layout.profileLength) +
                    " values) is too large to be held in memory for moving loads within the work limit of " +
                    std::to_string(workLimit) + " cells.");
    return layout;
}

const char* dofName(int dof)
{
    return dof == 1 ? "Z displacement" : dof == 2 ? "rotation about X" : "rotation about Y";
}

// The node and dof of equation j, in the user's numbering.
std::string equationPlace(const EquationLayout& layout, int j)
{
    for (std::size_t k = 1; k < layout.equation.size(); ++k)
        if (layout.equation[k] == j)
            return "node " + std::to_string((k - 1) / 3 + 1) + ", dof " + dofName(static_cast<int>((k - 1) % 3) + 1);
    return "equation " + std::to_string(j);
}

// A point on the lane's polyline and the unit direction of the leg it lies on.
struct LanePoint {
    double x = 0, y = 0, tx = 1, ty = 0;
};

class LanePath {
public:
    explicit LanePath(std::vector<std::array<double, 2>> points) : m_points(std::move(points))
    {
        m_at.push_back(0.0);
        for (std::size_t i = 1; i < m_points.size(); ++i)
            m_at.push_back(m_at.back() +
                           std::hypot(m_points[i][0] - m_points[i - 1][0], m_points[i][1] - m_points[i - 1][1]));
    }
    double length() const { return m_at.back(); }
    LanePoint at(double s) const
    {
        std::size_t leg = 1;
        while (leg + 1 < m_points.size() && s > m_at[leg]) ++leg;
        const auto& a = m_points[leg - 1];
        const auto& b = m_points[leg];
        const double L = m_at[leg] - m_at[leg - 1];
        const double tx = (b[0] - a[0]) / L, ty = (b[1] - a[1]) / L, t = s - m_at[leg - 1];
        return {a[0] + tx * t, a[1] + ty * t, tx, ty};
    }

private:
    std::vector<std::array<double, 2>> m_points;
    std::vector<double> m_at;
};

// The vehicle with its first axle `s` along the path (the lane, reversed when going back;
// `length` the lane's, the same both ways).
VehiclePosition placeVehicle(const store::Vehicle& vehicle, const LanePath& path, double length, double s,
                             bool reversed)
{
    const double travel = length + vehicle.length();
    // A position within this of an end of the lane is at the end (steps summed in floating
    // point land a rounding short of it).
    const double tolerance = 1e-9 * std::max(1.0, travel);
    VehiclePosition p;
    p.reversed = reversed;
    p.distance = reversed ? length - s : s;
    for (const store::Axle& axle : vehicle.axles) {
        double a = s - axle.distance;
        if (a < -tolerance || a > length + tolerance) continue;
        a = std::clamp(a, 0.0, length);
        const LanePoint at = path.at(a);
        if (vehicle.wheelSpacing > 0) {
            const double h = vehicle.wheelSpacing / 2.0;
            // Square to the lane: its direction turned a quarter either way.
            p.wheels.push_back({{at.x - at.ty * h, at.y + at.tx * h}, axle.load / 2.0});
            p.wheels.push_back({{at.x + at.ty * h, at.y - at.tx * h}, axle.load / 2.0});
        } else {
            p.wheels.push_back({{at.x, at.y}, axle.load});
        }
    }
    return p;
}

} // namespace

double laneLength(const store::Lane& lane) { return lane.points.size() < 2 ? 0.0 : LanePath(lane.points).length(); }

std::vector<VehiclePosition> vehiclePositions(const store::Vehicle& vehicle, const store::Lane& lane, double step,
                                              bool bothDirections)
{
    std::vector<VehiclePosition> out;
    if (lane.points.size() < 2 || vehicle.axles.empty() || !(step > 0)) return out;
    const double length = laneLength(lane), travel = length + vehicle.length();
    // A step typed a thousand times too small would walk for hours and hold every position
    // in memory: beyond this the run is refused with the figures.
    constexpr double MaxSteps = 100000;
    if (travel / step > MaxSteps)
        throw Error("The lane \"" + lane.name + "\" (" + common::shortestDecimal(length, 6) + " long) at the step " +
                    common::shortestDecimal(step, 6) + " gives " +
                    common::shortestDecimal(std::ceil(travel / step), 6) +
                    " positions each way; at most 100000 are walked. Take a larger step.");
    const auto steps = static_cast<long long>(std::ceil(travel / step - 1e-9));
    for (const bool reversed : {false, true}) {
        if (reversed && !bothDirections) break;
        std::vector<std::array<double, 2>> points = lane.points;
        if (reversed) std::reverse(points.begin(), points.end());
        const LanePath path(points);
        for (long long k = 0; k <= steps; ++k)
            out.push_back(
                placeVehicle(vehicle, path, length, std::min(static_cast<double>(k) * step, travel), reversed));
    }
    return out;
}

std::vector<VehiclePosition> lanePatches(const store::Lane& lane, double laneLoad, double laneWidth, double step)
{
    std::vector<VehiclePosition> out;
    if (lane.points.size() < 2 || !(laneLoad > 0) || !(step > 0)) return out;
    const LanePath path(lane.points);
    const double length = path.length();
    if (length / step > 100000 || laneWidth / step > 1000)
        throw Error("The lane \"" + lane.name + "\" (" + common::shortestDecimal(length, 6) + " long, its load " +
                    common::shortestDecimal(laneWidth, 6) + " wide) at the step " + common::shortestDecimal(step, 6) +
                    " gives too many parts of its lane load. Take a larger step.");
    const auto along = std::max<long long>(1, static_cast<long long>(std::ceil(length / step - 1e-9)));
    const auto across = std::max<long long>(1, static_cast<long long>(std::ceil(laneWidth / step - 1e-9)));
    const double h = length / static_cast<double>(along), b = laneWidth / static_cast<double>(across);
    const double load = laneLoad * h / static_cast<double>(across);
    for (long long i = 0; i < along; ++i) {
        VehiclePosition p;
        p.distance = h * static_cast<double>(i);
        const LanePoint at = path.at(h * (static_cast<double>(i) + 0.5));
        for (long long j = 0; j < across; ++j) {
            // From the lane's left edge to its right, square to it.
            const double o = laneWidth / 2 - b * (static_cast<double>(j) + 0.5);
            p.wheels.push_back({{at.x - at.ty * o, at.y + at.tx * o}, load});
        }
        out.push_back(std::move(p));
    }
    return out;
}

GridSolver::GridSolver(const Model& m, std::string coordinatesFile, std::int64_t workLimit)
    : m_model(m), m_plan(planOf(m)), m_cells(store::gridCells(m_plan)), m_layout(inCoreLayout(m, workLimit)),
      m_factors(m_layout.neq)
{
    indexPlan();
    if (m_layout.neq == 0) return;
    const auto start = Clock::now();
    ElementMatrixCache cache;
    assembleProfileBlock(m, m_layout, 1, cache, coordinatesFile, m_block);
    holdEmptyEquations(m_block, m_held);
    m_factors.admit(m_block);
    m_factors.reduceWithin(m_block);
    for (int j = 1; j <= m_layout.neq; ++j)
        if (!(m_factors.pivots()[ix(j)] > 0.0))
            throw MechanismError(
                "The structure is a mechanism: " + std::string(m_factors.pivots()[ix(j)] < 0.0 ? "negative" : "zero") +
                " pivot at " + equationPlace(m_layout, j) + ".\n" + MechanismCauses);
    m_solverSeconds += since(start);
}

void GridSolver::indexPlan()
{
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (std::size_t n = 1; n < m_plan.nodes.size(); ++n) {
        x0 = std::min(x0, m_plan.nodes[n].x), x1 = std::max(x1, m_plan.nodes[n].x);
        y0 = std::min(y0, m_plan.nodes[n].y), y1 = std::max(y1, m_plan.nodes[n].y);
    }
    if (!(x1 >= x0 && y1 >= y0)) return;
    // Far wider than the tolerance spreadPointLoad gives a point on a member or cell edge.
    m_margin = 1e-6 * std::max({x1 - x0, y1 - y0, std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1), 1e-300});
    const double side = std::max(x1 - x0, y1 - y0) + 2 * m_margin;
    const int across = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(m_plan.elementCount()))), 1, 1000);
    m_size = side / across;
    m_x0 = x0 - m_margin, m_y0 = y0 - m_margin;
    m_nx = std::max(1, static_cast<int>(std::ceil((x1 - x0 + 2 * m_margin) / m_size)));
    m_ny = std::max(1, static_cast<int>(std::ceil((y1 - y0 + 2 * m_margin) / m_size)));
    m_bucketElements.assign(ix(m_nx) * ix(m_ny), {});
    m_bucketCells.assign(m_bucketElements.size(), {});
    auto cover = [&](double ax, double ay, double bx, double by, auto&& add) {
        const auto cell = [&](double v, double v0, int n) {
            return std::clamp(static_cast<int>(std::floor((v - v0) / m_size)), 0, n - 1);
        };
        for (int j = cell(ay - m_margin, m_y0, m_ny); j <= cell(by + m_margin, m_y0, m_ny); ++j)
            for (int i = cell(ax - m_margin, m_x0, m_nx); i <= cell(bx + m_margin, m_x0, m_nx); ++i)
                add(ix(j) * ix(m_nx) + ix(i));
    };
    for (int e = 1; e <= m_plan.elementCount(); ++e) {
        const auto [a, b] = m_plan.elements[ix(e)];
        if (a == 0) continue;
        const store::PlanPoint pa = m_plan.nodes[ix(a)], pb = m_plan.nodes[ix(b)];
        cover(std::min(pa.x, pb.x), std::min(pa.y, pb.y), std::max(pa.x, pb.x), std::max(pa.y, pb.y),
              [&](std::size_t k) { m_bucketElements[k].push_back(e); });
    }
    for (std::size_t c = 0; c < m_cells.size(); ++c) {
        double cx0 = INFINITY, cy0 = INFINITY, cx1 = -INFINITY, cy1 = -INFINITY;
        for (int n : m_cells[c].nodes) {
            const store::PlanPoint p = m_plan.nodes[ix(n)];
            cx0 = std::min(cx0, p.x), cx1 = std::max(cx1, p.x), cy0 = std::min(cy0, p.y), cy1 = std::max(cy1, p.y);
        }
        cover(cx0, cy0, cx1, cy1, [&](std::size_t k) { m_bucketCells[k].push_back(c); });
    }
    // The extent as spreadPointLoad measures it: from 0 and every coordinate.
    m_low = 0, m_high = 0;
    for (std::size_t n = 1; n < m_plan.nodes.size(); ++n)
        m_low = std::min({m_low, m_plan.nodes[n].x, m_plan.nodes[n].y}),
        m_high = std::max({m_high, m_plan.nodes[n].x, m_plan.nodes[n].y});
}

GridSolver::Candidates GridSolver::candidates(store::PlanPoint at) const
{
    Candidates out;
    if (m_nx == 0) return out;
    const double fi = std::floor((at.x - m_x0) / m_size), fj = std::floor((at.y - m_y0) / m_size);
    if (!(fi >= 0 && fi < m_nx && fj >= 0 && fj < m_ny)) return out; // off the plan's extent
    const std::size_t k = static_cast<std::size_t>(fj) * ix(m_nx) + static_cast<std::size_t>(fi);
    out.elements = m_bucketElements[k];
    out.cells = m_bucketCells[k];
    return out;
}

LoadCaseData GridSolver::wheelLoads(const std::vector<Wheel>& wheels, store::AreaRule rule, int* offGrid) const
{
    LoadCaseData lc;
    auto& points = lc.loads[static_cast<std::size_t>(LoadKind::Point)];
    for (const Wheel& w : wheels) {
        // The model's loads are signed along +Z; a wheel presses down.
        // Only the members and cells near the wheel, in their own order: the same first
        // match as a search of the whole grid.
        // They make a small plan of their own, numbered in the same order, with two more
        // nodes at the corners of the whole plan's extent, which spreadPointLoad measures its
        // tolerance by.
        const Candidates near = candidates(w.at);
        std::vector<int> elements = near.elements, nodes;
        for (std::size_t c : near.cells)
            elements.insert(elements.end(), m_cells[c].elements.begin(), m_cells[c].elements.end());
        std::sort(elements.begin(), elements.end());
        elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
        for (int e : elements) nodes.push_back(m_plan.elements[ix(e)][0]), nodes.push_back(m_plan.elements[ix(e)][1]);
        for (std::size_t c : near.cells) nodes.insert(nodes.end(), m_cells[c].nodes.begin(), m_cells[c].nodes.end());
        std::sort(nodes.begin(), nodes.end());
        nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
        const auto index = [](const std::vector<int>& list, int v, int first) {
            return first + static_cast<int>(std::lower_bound(list.begin(), list.end(), v) - list.begin());
        };
        store::GridPlan small;
        small.nodes = {{}, {m_low, m_low}, {m_high, m_high}};
        for (int n : nodes) small.nodes.push_back(m_plan.nodes[ix(n)]);
        small.elements.assign(1, {0, 0});
        small.carries.assign(1, 0);
        for (int e : elements) {
            const auto [a, b] = m_plan.elements[ix(e)];
            small.elements.push_back({index(nodes, a, 3), index(nodes, b, 3)});
            small.carries.push_back(m_plan.carries[ix(e)]);
        }
        std::vector<store::GridCell> cells;
        for (std::size_t c : near.cells) {
            store::GridCell cell = m_cells[c];
            for (int& n : cell.nodes) n = index(nodes, n, 3);
            for (int& e : cell.elements) e = index(elements, e, 1);
            cells.push_back(std::move(cell));
        }
        const auto spread = store::spreadPointLoad(small, cells, w.at, -w.load, rule);
        if (!spread || (spread->members.empty() && spread->nodes.empty())) {
            if (offGrid) ++*offGrid;
            continue;
        }
        for (const store::PointOnMember& p : spread->members)
            points.push_back({elements[ix(p.element - 1)], p.P, p.distance});
        for (const auto& [node, force] : spread->nodes) {
            if (lc.forces.empty()) lc.forces.assign(ix(3 * m_model.nodes) + 1, 0.0);
            lc.forces[ix(store::dofItem(nodes[ix(node - 3)], 1))] += force;
        }
    }
    return lc;
}

std::vector<std::vector<double>> GridSolver::solve(const std::vector<LoadCaseData>& cases)
{
    const int n3 = 3 * m_model.nodes;
    std::vector<std::vector<double>> u(cases.size(), std::vector<double>(ix(n3) + 1, 0.0));
    if (m_layout.neq == 0 || cases.empty()) return u;
    RightHandSides y;
    solveEquations(cases, y);
    for (std::size_t k = 0; k < cases.size(); ++k)
        for (int item = 1; item <= n3; ++item)
            if (const int j = m_layout.equation[ix(item)]) u[k][ix(item)] = y.at(j, static_cast<int>(k));
    return u;
}

void GridSolver::solveEquations(const std::vector<LoadCaseData>& cases, RightHandSides& y)
{
    const int neq = m_layout.neq;
    y.cases = static_cast<int>(cases.size());
    y.values.assign(ix(neq + 1) * cases.size(), 0.0);
    if (neq == 0 || cases.empty()) return;
    m_loads.resize(ix(neq) + 1);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        std::fill(m_loads.begin(), m_loads.end(), 0.0);
        addAppliedLoads(m_model, m_layout.equation, cases[k], m_loads);
        for (int j = 1; j <= neq; ++j) y.at(j, static_cast<int>(k)) = m_loads[ix(j)];
    }
    substitute(y);
}

void GridSolver::substitute(RightHandSides& y)
{
    if (m_layout.neq == 0 || y.cases == 0) return;
    for (int j : m_held)
        for (int k = 0; k < y.cases; ++k)
            if (y.at(j, k) != 0.0)
                throw MechanismError("The structure is a mechanism: no element stiffens " + equationPlace(m_layout, j) +
                                     ", which a wheel loads.\n" + MechanismCauses);
    const auto start = Clock::now();
    forwardReduce(m_block, m_factors, y);
    divideByPivots(m_factors.pivots(), y);
    backSubstitute(m_block, m_factors, y);
    m_solverSeconds += since(start);
    m_rightHandSides += y.cases;
}

bool forEachPosition(GridSolver& solver, const std::vector<VehiclePosition>& positions, store::AreaRule rule,
                     const std::function<void(std::size_t, const ElementForcePass&)>& visit, int* offGrid,
                     const MovingProgress& progress)
{
    ElementForcePass pass(solver.model());
    for (std::size_t first = 0; first < positions.size(); first += PositionsPerBatch) {
        const std::size_t last = std::min(positions.size(), first + PositionsPerBatch);
        std::vector<LoadCaseData> cases;
        for (std::size_t i = first; i < last; ++i)
            cases.push_back(solver.wheelLoads(positions[i].wheels, rule, offGrid));
        const std::vector<std::vector<double>> u = solver.solve(cases);
        for (std::size_t i = first; i < last; ++i) {
            pass.displacementPass(u[i - first]);
            pass.applyLoads(cases[i - first], 1.0);
            visit(i, pass);
        }
        if (progress && !progress(last, positions.size())) return last == positions.size();
    }
    return true;
}

namespace {

// What the envelope needs of a position's loading once it is solved: the wheels on members
// (their forces are corrected for them), the forces the nodal rule puts on held dofs (the
// supports carry them), and the load vector by equation for the unit-load solving.
struct PositionLoads {
    std::vector<ElementLoad> points;
    std::vector<std::pair<std::size_t, double>> heldForces; // item, force
    std::vector<std::pair<int, double>> rhs;                // equation, load
};

PositionLoads positionLoads(const Model& m, const EquationLayout& layout, const LoadCaseData& lc,
                            std::vector<double>& R, bool rhs)
{
    PositionLoads out;
    out.points = lc.of(LoadKind::Point);
    for (std::size_t item = 1; item < lc.forces.size() && item < m.codes.size(); ++item)
        if (lc.forces[item] != 0.0 && m.codes[item] != 0) out.heldForces.emplace_back(item, lc.forces[item]);
    if (rhs) {
        // Summed as the solver's own load vector is.
        R.assign(ix(layout.neq) + 1, 0.0);
        addAppliedLoads(m, layout.equation, lc, R);
        for (int j = 1; j <= layout.neq; ++j)
            if (R[ix(j)] != 0.0) out.rhs.emplace_back(j, R[ix(j)]);
    }
    return out;
}

// The envelope's arithmetic on a batch of solved positions, straight from the equations'
// values: every element's forces from its six end displacements and, for the few elements
// a wheel stands on, the correction for its load - the same operations, in the same order,
// as ElementForcePass, without writing a record per position. Each element's stations are
// formed for the whole batch at once and compared while they are in cache.
class EnvelopeWalker {
public:
    // With `accumulate`, every row's max collects the sum of the positive values over the
    // positions and its min the negative ones, with the other components summed over the
    // same positions (the lane load put where it is adverse); otherwise the extremes.
    EnvelopeWalker(const Model& m, const EquationLayout& layout, const std::string& coordinatesFile,
                   MovingEnvelope& env, bool accumulate = false)
        : m_model(m), m_layout(layout), m_env(env), m_geometry(ix(m.elements) + 1), m_matrix(ix(m.elements) + 1),
          m_supportIndex(ix(m.nodes) + 1, -1), m_accumulate(accumulate)
    {
        ElementMatrixCache cache;
        for (int e = 1; e <= m.elements; ++e) {
            m_geometry[ix(e)] = elementGeometry(m, e);
            if (!m.hasStiffness(e)) continue;
            if (m_geometry[ix(e)].length == 0.0) throw ZeroLengthError(e, coordinatesFile);
            m_matrix[ix(e)] = cache.matrix(m, e, m_geometry[ix(e)]);
        }
        for (int n = 1; n <= m.nodes; ++n)
            if (m.supported(n)) {
                m_supportIndex[ix(n)] = static_cast<int>(m_supported.size());
                m_supported.push_back(n);
            }
        StationExtreme low, high;
        low.value = accumulate ? 0.0 : std::numeric_limits<double>::infinity();
        high.value = -low.value;
        env.displacementMax.assign(ix(m.nodes) + 1, {high, high, high});
        env.displacementMin.assign(ix(m.nodes) + 1, {low, low, low});
        env.reactionMax.assign(ix(m.nodes) + 1, {});
        env.reactionMin.assign(ix(m.nodes) + 1, {});
        for (int n : m_supported) {
            env.reactionMax[ix(n)] = {high, high, high};
            env.reactionMin[ix(n)] = {low, low, low};
        }
        for (int e = 1; e <= m.elements; ++e) env.lengths[ix(e)] = m_geometry[ix(e)].length;
    }

    // Positions first .. first + cases.size() - 1, solved into y.
    void add(std::size_t first, const PositionLoads* cases, std::size_t K, const RightHandSides& y)
    {
        const Model& m = m_model;
        m_first = first;
        m_K = K;
        // The wheels' loads on members, by element, each element's in the order the cases
        // give them.
        m_onElement.clear();
        for (std::size_t k = 0; k < K; ++k)
            for (const ElementLoad& load : cases[k].points)
                if (load.element >= 1 && load.element <= m.elements && m.hasStiffness(load.element))
                    m_onElement.push_back({load.element, k, &load});
        std::stable_sort(m_onElement.begin(), m_onElement.end(),
                         [](const Loaded& a, const Loaded& b) { return a.element < b.element; });
        m_sums.assign(m_supported.size() * 3 * PositionsPerBatch, 0.0);
        std::size_t next = 0;
        for (int e = 1; e <= m.elements; ++e) {
            const std::size_t begin = next;
            while (next < m_onElement.size() && m_onElement[next].element == e) ++next;
            element(e, y, begin, next);
        }
        reactions(cases);
        nodes(y);
    }

private:
    struct Loaded {
        int element = 0;
        std::size_t k = 0;
        const ElementLoad* load = nullptr;
    };

    double* force(int l, int c) { return m_forces.data() + (ix(l) * 3 + ix(c)) * PositionsPerBatch; }
    double* sum(int node, int dof)
    {
        return m_sums.data() + (ix(m_supportIndex[ix(node)]) * 3 + ix(dof - 1)) * PositionsPerBatch;
    }

    void addEndForces(int node, std::size_t k, double V, double T, double M, const ElementGeometry& g)
    {
        if (m_supportIndex[ix(node)] < 0) return;
        sum(node, 1)[k] += V;
        sum(node, 2)[k] += g.c * T - g.s * M;
        sum(node, 3)[k] += g.s * T + g.c * M;
    }

    void element(int e, const RightHandSides& y, std::size_t loadsBegin, std::size_t loadsEnd)
    {
        const Model& m = m_model;
        const std::size_t K = m_K;
        const int ns = m.sections(e);
        const std::size_t size = ix(ns + 2) * 3 * PositionsPerBatch;
        if (m_forces.size() < size) m_forces.resize(size);
        if (!m.hasStiffness(e)) std::fill(m_forces.begin(), m_forces.begin() + static_cast<std::ptrdiff_t>(size), 0.0);
        else {
            const ElementGeometry& g = m_geometry[ix(e)];
            const ElementMatrix& km = m_matrix[ix(e)];
            const auto items = m.dofItems(e);
            // A whole batch always: the lanes past the last position hold zeros.
            alignas(32) double ue[6][PositionsPerBatch], ku[6][PositionsPerBatch];
            for (std::size_t l = 0; l < 6; ++l) {
                const int j = m_layout.equation[items[l]];
                std::fill(ue[l], ue[l] + PositionsPerBatch, 0.0);
                if (j != 0) std::copy_n(y.values.data() + y.index(j, 0), K, ue[l]);
            }
            // Summed over the columns in their order for every position, as the pass does.
            for (int r = 0; r < 6; ++r) {
                Double2 a[6];
                for (int col = 0; col < 6; ++col) a[col] = Double2{at(km, r, col), at(km, r, col)};
                for (std::size_t v = 0; v < Lanes; ++v) {
                    Double2 sum{0, 0};
#pragma GCC unroll 6
                    for (int col = 0; col < 6; ++col) sum += a[col] * vec(ue[col] + W * v);
                    vec(ku[r] + W * v) = sum;
                }
            }
            const double c = g.c, s = g.s, L = g.length;
            const int n1 = m.node1(e), n2 = m.node2(e);
            const bool support = m_supportIndex[ix(n1)] >= 0 || m_supportIndex[ix(n2)] >= 0;
            alignas(32) double T1[PositionsPerBatch], T2[PositionsPerBatch], M1[PositionsPerBatch],
                M2[PositionsPerBatch], V2[PositionsPerBatch];
            double* V1 = ku[0];
            for (std::size_t v = 0; v < Lanes; ++v) {
                const Double2 k1 = vec(ku[1] + W * v), k2 = vec(ku[2] + W * v), k4 = vec(ku[4] + W * v),
                              k5 = vec(ku[5] + W * v);
                vec(T1 + W * v) = (c * k1 + s * k2), vec(T2 + W * v) = (c * k4 + s * k5);
                vec(M1 + W * v) = (-s * k1 + c * k2), vec(M2 + W * v) = (-s * k4 + c * k5);
                vec(V2 + W * v) = (-vec(ku[3] + W * v));
            }
            if (support)
                for (std::size_t k = 0; k < K; ++k) {
                    addEndForces(n1, k, V1[k], T1[k], M1[k], g);
                    addEndForces(n2, k, ku[3][k], T2[k], M2[k], g);
                }
            alignas(32) double end[PositionsPerBatch];
            for (std::size_t v = 0; v < Lanes; ++v) vec(end + W * v) = (-vec(M2 + W * v));
            const bool loaded = loadsBegin < loadsEnd;
            for (int l = 0; l <= ns + 1; ++l) {
                // Torsion is the same all along; the ends' shear and moment are the end
                // forces themselves: only an element a wheel stands on needs its own copy.
                double *t = T2, *sh = l == 0 ? V1 : V2, *mo = l == 0 ? M1 : end;
                if (l > 0 && l <= ns) {
                    const double x = L * l / (ns + 1);
                    mo = force(l, 2);
                    for (std::size_t v = 0; v < Lanes; ++v) {
                        const Double2 m1 = vec(M1 + W * v);
                        vec(mo + W * v) = (m1 + (-vec(M2 + W * v) - m1) * x / L);
                    }
                }
                if (loaded) {
                    std::copy_n(t, PositionsPerBatch, force(l, 0));
                    std::copy_n(sh, PositionsPerBatch, force(l, 1));
                    if (mo != force(l, 2)) std::copy_n(mo, PositionsPerBatch, force(l, 2));
                    continue;
                }
                double* f[3] = {t, sh, mo};
                update(m_env.max[m_env.station(e, l)], m_env.min[m_env.station(e, l)], f);
            }
            if (!loaded) return;
            for (std::size_t i = loadsBegin; i < loadsEnd; ++i) correct(e, m_onElement[i]);
        }
        for (int l = 0; l <= ns + 1; ++l) {
            const std::size_t st = m_env.station(e, l);
            double* f[3] = {force(l, 0), force(l, 1), force(l, 2)};
            update(m_env.max[st], m_env.min[st], f);
        }
    }

    // A wheel's load on element e, as ElementForcePass::applyLoads corrects a record; its
    // end forces reach the reactions after every element's (see reactions()).
    void correct(int e, const Loaded& x)
    {
        const double L = m_geometry[ix(e)].length;
        const ElementLoadEffect effect = elementLoadEffect(m_model, LoadKind::Point, e, *x.load, L);
        const FixedEndForces& f = effect.ends;
        const int ns = m_model.sections(e);
        const double factor = 1.0;
        force(0, 1)[x.k] -= factor * f.V1;
        force(0, 2)[x.k] -= factor * -f.M1;
        for (int l = 1; l <= ns; ++l) {
            const SectionCorrection sc = sectionCorrection(LoadKind::Point, effect, *x.load, L, L * l / (ns + 1));
            force(l, 1)[x.k] -= factor * sc.V;
            force(l, 2)[x.k] -= factor * sc.M;
        }
        force(ns + 1, 1)[x.k] -= factor * -f.V2;
        force(ns + 1, 2)[x.k] -= factor * -f.M2;
    }

    // The loads' shares of the reactions, in the order applyLoads adds them: the wheels on
    // members, then the forces the nodal rule puts on held dofs.
    void reactions(const PositionLoads* cases)
    {
        const Model& m = m_model;
        if (m_supported.empty()) return;
        const double factor = 1.0;
        for (std::size_t k = 0; k < m_K; ++k) {
            for (const ElementLoad& load : cases[k].points) {
                const int e = load.element;
                if (e < 1 || e > m.elements || !m.hasStiffness(e)) continue;
                const ElementGeometry& g = m_geometry[ix(e)];
                const FixedEndForces f = elementLoadEffect(m, LoadKind::Point, e, load, g.length).ends;
                const int n1 = m.node1(e), n2 = m.node2(e);
                if (m.supported(n1) || m.supported(n2)) {
                    addEndForces(n1, k, factor * -f.V1, 0.0, factor * f.M1, g);
                    addEndForces(n2, k, factor * -f.V2, 0.0, factor * -f.M2, g);
                }
            }
            for (const auto& [item, force] : cases[k].heldForces) {
                const int node = static_cast<int>((item - 1) / 3) + 1, dof = static_cast<int>((item - 1) % 3) + 1;
                sum(node, dof)[k] -= factor * force;
            }
        }
        for (int n : m_supported) {
            for (int d = 1; d <= 3; ++d)
                if (!m.locked(n, d)) std::fill(sum(n, d), sum(n, d) + m_K, 0.0);
            double* r[3] = {sum(n, 1), sum(n, 2), sum(n, 3)};
            update(m_env.reactionMax[ix(n)], m_env.reactionMin[ix(n)], r);
        }
    }

    void nodes(const RightHandSides& y)
    {
        const Model& m = m_model;
        const std::size_t K = m_K;
        if (m_forces.size() < 3 * PositionsPerBatch) m_forces.resize(3 * PositionsPerBatch);
        for (int n = 1; n <= m.nodes; ++n) {
            for (int d = 1; d <= 3; ++d) {
                const int j = m_layout.equation[ix(store::dofItem(n, d))];
                double* u = force(0, d - 1);
                if (j == 0) std::fill(u, u + K, 0.0);
                else std::copy_n(y.values.data() + y.index(j, 0), K, u);
            }
            double* u[3] = {force(0, 0), force(0, 1), force(0, 2)};
            update(m_env.displacementMax[ix(n)], m_env.displacementMin[ix(n)], u);
        }
    }

    // The three components of a batch (v[c][k], PositionsPerBatch lanes) into one row's
    // extremes.
    void update(std::array<StationExtreme, 3>& hi, std::array<StationExtreme, 3>& lo, double* const v[3]) const
    {
        const std::size_t K = m_K;
        if (m_accumulate) {
            // The lanes past the last position add nothing.
            if (K < PositionsPerBatch)
                for (std::size_t c = 0; c < 3; ++c) std::fill(v[c] + K, v[c] + PositionsPerBatch, 0.0);
            const Double2 zero{0, 0};
            for (std::size_t c = 0; c < 3; ++c) {
                Double2 up[3] = {zero, zero, zero}, down[3] = {zero, zero, zero};
                for (std::size_t w = 0; w < PositionsPerBatch; w += W) {
                    const Double2 x = vec(v[c] + w);
                    const Mask2 positive = x > zero, negative = x < zero;
                    for (std::size_t f = 0; f < 3; ++f) {
                        const Double2 y = vec(v[f] + w);
                        up[f] += positive ? y : zero;
                        down[f] += negative ? y : zero;
                    }
                }
                for (std::size_t f = 0; f < 3; ++f) {
                    hi[c].concurrent[f] += up[f][0] + up[f][1];
                    lo[c].concurrent[f] += down[f][0] + down[f][1];
                }
                hi[c].value = hi[c].concurrent[c], lo[c].value = lo[c].concurrent[c];
            }
            return;
        }
        // The lanes past the last position repeat the first: they never beat it.
        if (K < PositionsPerBatch)
            for (std::size_t c = 0; c < 3; ++c) std::fill(v[c] + K, v[c] + PositionsPerBatch, v[c][0]);
        for (std::size_t c = 0; c < 3; ++c) {
            const double* x = v[c];
            // Most batches beat no extreme: a pass without branches tells, and only a batch
            // that does looks for the first position that gives its value.
            // Two wide: the comparison every x86-64 machine has.
            Mask2 up{0, 0}, down{0, 0};
            const double top0 = hi[c].value, bottom0 = lo[c].value;
            for (std::size_t w = 0; w < PositionsPerBatch; w += 2) {
                const Double2 xv = vec(x + w);
                up |= xv > top0;
                down |= xv < bottom0;
            }
            if (up[0] | up[1]) {
                std::size_t kt = 0;
                for (std::size_t k = 1; k < K; ++k)
                    if (x[k] > x[kt]) kt = k;
                hi[c] = {x[kt], static_cast<int>(m_first + kt), {v[0][kt], v[1][kt], v[2][kt]}};
            }
            if (down[0] | down[1]) {
                std::size_t kb = 0;
                for (std::size_t k = 1; k < K; ++k)
                    if (x[k] < x[kb]) kb = k;
                lo[c] = {x[kb], static_cast<int>(m_first + kb), {v[0][kb], v[1][kb], v[2][kb]}};
            }
        }
    }

    const Model& m_model;
    const EquationLayout& m_layout;
    MovingEnvelope& m_env;
    std::vector<ElementGeometry> m_geometry;
    std::vector<ElementMatrix> m_matrix;
    std::vector<int> m_supportIndex; // by node: its row in m_sums, -1 without a support
    std::vector<int> m_supported;
    std::vector<Loaded> m_onElement;
    std::vector<double> m_forces, m_sums; // [station][force][k], [support][dof][k]
    std::size_t m_first = 0, m_K = 0;
    bool m_accumulate = false;
};

} // namespace

namespace {

// Solves the positions and hands them to the walker a batch at a time. When the positions
// together load few equations - a lane crosses a narrow strip of a large grid - those
// equations' unit loads are solved instead, once, and every position's displacements are
// their sum weighted by its loads: far fewer substitutions than positions.
// The displacements of unit loads on single equations, kept for every walk of one run (the
// vehicle's and its lane load's load the same strip).
struct UnitLoads {
    std::vector<int> column;    // by equation: its column, -1 when not solved
    std::vector<double> values; // column c's value for equation j at c * stride + j
    std::size_t count = 0, stride = 0;
};

bool walkPositions(GridSolver& solver, const std::vector<VehiclePosition>& positions, store::AreaRule rule,
                   EnvelopeWalker& walker, int* offGrid, MovingOptions::Solving solving, std::int64_t workLimit,
                   UnitLoads& units, const std::function<bool(std::size_t)>& progress)
{
    const Model& m = solver.model();
    const EquationLayout& layout = solver.layout();
    const std::size_t P = positions.size();
    const auto neq = ix(layout.neq);
    std::vector<double> R;
    RightHandSides y;
    if (solving != MovingOptions::Solving::EveryPosition && neq > 0) {
        std::vector<PositionLoads> loads(P);
        if (units.column.empty()) units.column.assign(neq + 1, -1), units.stride = (neq + 1 + 3) / 4 * 4;
        std::vector<char> seen(neq + 1, 0);
        std::vector<int> loaded; // not solved yet
        for (std::size_t i = 0; i < P; ++i) {
            loads[i] = positionLoads(m, layout, solver.wheelLoads(positions[i].wheels, rule, offGrid), R, true);
            for (const auto& [j, r] : loads[i].rhs)
                if (units.column[ix(j)] < 0 && !seen[ix(j)]) seen[ix(j)] = 1, loaded.push_back(j);
        }
        std::sort(loaded.begin(), loaded.end());
        // The unit loads' displacements, one column of neq + 1 values each (padded to whole
        // vectors), within the work limit.
        const std::size_t S = units.stride;
        const bool fits =
            static_cast<double>(units.count + loaded.size()) * static_cast<double>(S) <= static_cast<double>(workLimit);
        if (solving == MovingOptions::Solving::UnitLoads || (fits && 2 * loaded.size() <= P)) {
            const std::size_t before = units.count;
            units.values.resize((before + loaded.size()) * S, 0.0);
            units.count += loaded.size();
            for (std::size_t c = 0; c < loaded.size(); ++c) units.column[ix(loaded[c])] = static_cast<int>(before + c);
            for (std::size_t c0 = 0; c0 < loaded.size(); c0 += PositionsPerBatch) {
                const std::size_t K = std::min(loaded.size() - c0, PositionsPerBatch);
                y.cases = static_cast<int>(K);
                y.values.assign((neq + 1) * K, 0.0);
                for (std::size_t k = 0; k < K; ++k) y.at(loaded[c0 + k], static_cast<int>(k)) = 1.0;
                solver.substitute(y);
                for (std::size_t j = 1; j <= neq; ++j)
                    for (std::size_t k = 0; k < K; ++k) units.values[(before + c0 + k) * S + j] = y.values[j * K + k];
            }
            const std::vector<double>& columns = units.values;
            const std::vector<int>& column = units.column;
            std::vector<double> u;
            for (std::size_t first = 0; first < P; first += PositionsPerBatch) {
                const std::size_t K = std::min(P - first, PositionsPerBatch);
                u.assign(K * S, 0.0);
                for (std::size_t k = 0; k < K; ++k) {
                    double* out = u.data() + k * S;
                    for (const auto& [j, load] : loads[first + k].rhs) {
                        const double* in = columns.data() + ix(column[ix(j)]) * S;
                        const Double2 r{load, load};
                        for (std::size_t q = 0; q < S; q += W) vec(out + q) += r * vec(in + q);
                    }
                }
                y.cases = static_cast<int>(K);
                y.values.resize((neq + 1) * K);
                for (std::size_t j = 0; j <= neq; ++j)
                    for (std::size_t k = 0; k < K; ++k) y.values[j * K + k] = u[k * S + j];
                walker.add(first, loads.data() + first, K, y);
                if (progress && !progress(first + K)) return first + K == P;
            }
            return true;
        }
        // Too many loaded equations: solved position by position after all (the loads
        // found so far are reused).
        std::vector<PositionLoads> batch;
        for (std::size_t first = 0; first < P; first += PositionsPerBatch) {
            const std::size_t K = std::min(P - first, PositionsPerBatch);
            y.cases = static_cast<int>(K);
            y.values.assign((neq + 1) * K, 0.0);
            for (std::size_t k = 0; k < K; ++k)
                for (const auto& [j, r] : loads[first + k].rhs) y.at(j, static_cast<int>(k)) = r;
            solver.substitute(y);
            walker.add(first, loads.data() + first, K, y);
            if (progress && !progress(first + K)) return first + K == P;
        }
        return true;
    }
    std::vector<LoadCaseData> cases;
    std::vector<PositionLoads> loads;
    for (std::size_t first = 0; first < P; first += PositionsPerBatch) {
        const std::size_t last = std::min(P, first + PositionsPerBatch);
        cases.clear();
        loads.clear();
        for (std::size_t i = first; i < last; ++i) {
            cases.push_back(solver.wheelLoads(positions[i].wheels, rule, offGrid));
            loads.push_back(positionLoads(m, layout, cases.back(), R, false));
        }
        solver.solveEquations(cases, y);
        walker.add(first, loads.data(), cases.size(), y);
        if (progress && !progress(last)) return last == P;
    }
    return true;
}

} // namespace

namespace {

// Refining an extreme between the steps. A result is a linear function a.u of the
// displacements plus, for a force, the correction of a wheel on its own element; by the
// symmetry of the stiffness a.u = z.R with K z = a and R the position's load vector. One
// substitution per result then gives its value at any position of the vehicle without
// solving again, so the worst position is searched for among as many as it takes.
struct ResultRow {
    enum Kind { Station, Displacement, Reaction } kind = Station;
    int element = 0, station = 0, node = 0;
};

// The row's three components per unit displacement of each node-and-dof item (1..3N).
std::array<std::vector<double>, 3> adjointOf(const Model& m, const ResultRow& r)
{
    std::array<std::vector<double>, 3> a;
    for (auto& v : a) v.assign(ix(3 * m.nodes) + 1, 0.0);
    if (r.kind == ResultRow::Displacement) {
        for (int d = 1; d <= 3; ++d) a[ix(d - 1)][ix(store::dofItem(r.node, d))] = 1.0;
        return a;
    }
    // The end forces of element e for a unit displacement of its dof i, as the force pass
    // forms them.
    const auto endForces = [](const ElementGeometry& g, const ElementMatrix& k, int i) {
        double ku[6];
        for (int row = 0; row < 6; ++row) ku[row] = at(k, row, i);
        const double c = g.c, s = g.s;
        struct Ends {
            double V1, V2, T1, T2, M1, M2;
        };
        return Ends{
            ku[0], ku[3], c * ku[1] + s * ku[2], c * ku[4] + s * ku[5], -s * ku[1] + c * ku[2], -s * ku[4] + c * ku[5]};
    };
    const auto each = [&](int e, auto&& f) {
        if (!m.hasStiffness(e)) return;
        const ElementGeometry g = elementGeometry(m, e);
        const ElementMatrix k = elementStiffness(m, e, g);
        const auto items = m.dofItems(e);
        for (int i = 0; i < 6; ++i) f(g, items[ix(i)], endForces(g, k, i));
    };
    if (r.kind == ResultRow::Station) {
        const int ns = m.sections(r.element), l = r.station;
        each(r.element, [&](const ElementGeometry& g, std::size_t item, const auto& f) {
            const double L = g.length;
            a[0][item] = f.T2;
            if (l == 0) a[1][item] = f.V1, a[2][item] = f.M1;
            else if (l == ns + 1) a[1][item] = -f.V2, a[2][item] = -f.M2;
            else a[1][item] = -f.V2, a[2][item] = f.M1 + (-f.M2 - f.M1) * (L * l / (ns + 1)) / L;
        });
        return a;
    }
    for (int e = 1; e <= m.elements; ++e) {
        const bool start = m.node1(e) == r.node, end = m.node2(e) == r.node;
        if (!start && !end) continue;
        each(e, [&](const ElementGeometry& g, std::size_t item, const auto& f) {
            const double V = start ? f.V1 : f.V2, T = start ? f.T1 : f.T2, M = start ? f.M1 : f.M2;
            a[0][item] += V;
            a[1][item] += g.c * T - g.s * M;
            a[2][item] += g.s * T + g.c * M;
        });
    }
    for (int d = 1; d <= 3; ++d)
        if (!m.locked(r.node, d)) std::fill(a[ix(d - 1)].begin(), a[ix(d - 1)].end(), 0.0);
    return a;
}

class RowValues {
public:
    RowValues(GridSolver& solver, store::AreaRule rule, std::vector<ResultRow> rows)
        : m_solver(solver), m_rule(rule), m_rows(std::move(rows)), m_z(m_rows.size())
    {
        const Model& m = solver.model();
        const EquationLayout& layout = solver.layout();
        const auto neq = ix(layout.neq);
        std::vector<std::pair<std::size_t, std::size_t>> which; // row, component
        std::vector<std::vector<double>> loads;
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            auto a = adjointOf(m, m_rows[r]);
            for (std::size_t c = 0; c < 3; ++c) {
                which.emplace_back(r, c);
                loads.push_back(std::move(a[c]));
            }
            for (auto& z : m_z[r]) z.assign(neq + 1, 0.0);
        }
        RightHandSides y;
        for (std::size_t first = 0; first < loads.size() && neq > 0; first += PositionsPerBatch) {
            const std::size_t K = std::min(loads.size() - first, PositionsPerBatch);
            y.cases = static_cast<int>(K);
            y.values.assign((neq + 1) * K, 0.0);
            for (std::size_t k = 0; k < K; ++k)
                for (std::size_t item = 1; item < loads[first + k].size(); ++item)
                    if (const int j = layout.equation[item]) y.at(j, static_cast<int>(k)) = loads[first + k][item];
            solver.substitute(y);
            for (std::size_t k = 0; k < K; ++k) {
                auto& z = m_z[which[first + k].first][which[first + k].second];
                for (std::size_t j = 1; j <= neq; ++j) z[j] = y.values[j * K + k];
            }
        }
    }

    // The row's three components with the vehicle placed so.
    std::array<double, 3> operator()(std::size_t r, const VehiclePosition& p)
    {
        const Model& m = m_solver.model();
        const EquationLayout& layout = m_solver.layout();
        const LoadCaseData lc = m_solver.wheelLoads(p.wheels, m_rule);
        m_R.assign(ix(layout.neq) + 1, 0.0);
        addAppliedLoads(m, layout.equation, lc, m_R);
        std::array<double, 3> v{};
        for (std::size_t c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (std::size_t j = 1; j < m_R.size(); ++j) sum += m_z[r][c][j] * m_R[j];
            v[c] = sum;
        }
        const ResultRow& row = m_rows[r];
        if (row.kind == ResultRow::Displacement) return v;
        for (const ElementLoad& load : lc.of(LoadKind::Point)) {
            const int e = load.element;
            if (!m.hasStiffness(e)) continue;
            const ElementGeometry g = elementGeometry(m, e);
            const ElementLoadEffect effect = elementLoadEffect(m, LoadKind::Point, e, load, g.length);
            const FixedEndForces& f = effect.ends;
            if (row.kind == ResultRow::Station) {
                if (e != row.element) continue;
                const int ns = m.sections(e), l = row.station;
                if (l == 0) v[1] -= f.V1, v[2] -= -f.M1;
                else if (l == ns + 1) v[1] -= -f.V2, v[2] -= -f.M2;
                else {
                    const SectionCorrection sc =
                        sectionCorrection(LoadKind::Point, effect, load, g.length, g.length * l / (ns + 1));
                    v[1] -= sc.V, v[2] -= sc.M;
                }
            } else if (m.node1(e) == row.node || m.node2(e) == row.node) {
                const bool start = m.node1(e) == row.node;
                const double V = start ? -f.V1 : -f.V2, M = start ? f.M1 : -f.M2;
                v[0] += V, v[1] += g.c * 0.0 - g.s * M, v[2] += g.s * 0.0 + g.c * M;
            }
        }
        if (row.kind == ResultRow::Reaction)
            for (int d = 1; d <= 3; ++d) {
                const auto item = ix(store::dofItem(row.node, d));
                if (!m.locked(row.node, d)) v[ix(d - 1)] = 0.0;
                else if (item < lc.forces.size()) v[ix(d - 1)] -= lc.forces[item];
            }
        return v;
    }

private:
    GridSolver& m_solver;
    store::AreaRule m_rule;
    std::vector<ResultRow> m_rows;
    std::vector<std::array<std::vector<double>, 3>> m_z; // by row and component, by equation
    std::vector<double> m_R;
};

// The governing extremes - every force's largest and smallest over all stations, every
// node component's over all nodes - searched for between the positions either side of the
// one that gives each: sampled in sixteenths of the two steps, then the best sample's
// neighbourhood narrowed by golden sections. The search never reports a value worse than
// the step's. `extra` (the lane load's part, or null) is counted in choosing which govern.
int refineGoverning(GridSolver& solver, const store::Vehicle& vehicle, const store::Lane& lane, double step,
                    store::AreaRule rule, MovingEnvelope& env, const MovingEnvelope* extra)
{
    using Rows = std::vector<std::array<StationExtreme, 3>>;
    struct Target {
        Rows* rows;
        const Rows* extra;
        ResultRow::Kind kind;
        bool max;
    };
    const Target targets[] = {
        {&env.max, extra ? &extra->max : nullptr, ResultRow::Station, true},
        {&env.min, extra ? &extra->min : nullptr, ResultRow::Station, false},
        {&env.displacementMax, extra ? &extra->displacementMax : nullptr, ResultRow::Displacement, true},
        {&env.displacementMin, extra ? &extra->displacementMin : nullptr, ResultRow::Displacement, false},
        {&env.reactionMax, extra ? &extra->reactionMax : nullptr, ResultRow::Reaction, true},
        {&env.reactionMin, extra ? &extra->reactionMin : nullptr, ResultRow::Reaction, false},
    };
    struct Pick {
        StationExtreme* extreme;
        std::size_t row, component;
        bool max;
    };
    std::vector<ResultRow> rows;
    std::vector<Pick> picks;
    for (const Target& t : targets)
        for (std::size_t c = 0; c < 3; ++c) {
            std::size_t best = 0;
            double bestValue = t.max ? -INFINITY : INFINITY;
            for (std::size_t r = 0; r < t.rows->size(); ++r) {
                const StationExtreme& x = (*t.rows)[r][c];
                if (x.position < 0) continue;
                const double v = x.value + (t.extra ? (*t.extra)[r][c].value : 0.0);
                if (t.max ? v > bestValue : v < bestValue) best = r, bestValue = v;
            }
            if (!std::isfinite(bestValue) || bestValue == 0.0) continue; // nothing to find
            ResultRow row;
            row.kind = t.kind;
            if (t.kind == ResultRow::Station) {
                row.element = static_cast<int>(std::upper_bound(env.first.begin() + 1, env.first.end(), best) -
                                               env.first.begin()) -
                              1;
                row.station = static_cast<int>(best - env.first[ix(row.element)]);
            } else {
                row.node = static_cast<int>(best);
            }
            rows.push_back(row);
            picks.push_back({&(*t.rows)[best][c], rows.size() - 1, c, t.max});
        }
    if (picks.empty()) return 0;
    RowValues values(solver, rule, rows);
    const double length = laneLength(lane), travel = length + vehicle.length();
    std::vector<std::array<double, 2>> points = lane.points;
    const LanePath forward(points);
    std::reverse(points.begin(), points.end());
    const LanePath backward(points);
    for (const Pick& pick : picks) {
        StationExtreme& x = *pick.extreme;
        const VehiclePosition& at = env.positions[ix(x.position)];
        const double s0 = at.reversed ? length - at.distance : at.distance;
        const double a = std::max(0.0, s0 - step), b = std::min(travel, s0 + step);
        const double sign = pick.max ? 1.0 : -1.0;
        double bestS = s0, bestValue = x.value;
        std::array<double, 3> bestAll = x.concurrent;
        const auto value = [&](double s) {
            const std::array<double, 3> v =
                values(pick.row, placeVehicle(vehicle, at.reversed ? backward : forward, length, s, at.reversed));
            if (sign * v[pick.component] > sign * bestValue) bestS = s, bestValue = v[pick.component], bestAll = v;
            return sign * v[pick.component];
        };
        constexpr int Samples = 16;
        int top = 0;
        double topValue = -INFINITY;
        for (int i = 0; i <= Samples; ++i) {
            const double v = value(a + (b - a) * i / Samples);
            if (v > topValue) top = i, topValue = v;
        }
        // Golden sections of the samples either side of the best.
        double lo = a + (b - a) * std::max(0, top - 1) / Samples,
               hi = a + (b - a) * std::min(Samples, top + 1) / Samples;
        const double r = (std::sqrt(5.0) - 1) / 2;
        double c = hi - r * (hi - lo), d = lo + r * (hi - lo), fc = value(c), fd = value(d);
        for (int i = 0; i < 40 && hi - lo > 1e-9 * std::max(1.0, travel); ++i) {
            if (fc >= fd) hi = d, d = c, fd = fc, c = hi - r * (hi - lo), fc = value(c);
            else lo = c, c = d, fc = fd, d = lo + r * (hi - lo), fd = value(d);
        }
        x.value = bestValue;
        x.concurrent = bestAll;
        x.refined = true;
        x.refinedDistance = at.reversed ? length - bestS : bestS;
    }
    return static_cast<int>(picks.size());
}

} // namespace

MovingEnvelope movingLoadEnvelope(const Model& m, const store::Vehicle& vehicle, const store::Lane& lane, double step,
                                  store::AreaRule rule, const std::string& coordinatesFile, std::int64_t workLimit,
                                  const MovingProgress& progress, const MovingOptions& options)
{
    const auto start = Clock::now();
    MovingEnvelope env;
    env.positions = vehiclePositions(vehicle, lane, step > 0 ? step : lane.step);
    env.first.assign(ix(m.elements) + 2, 0);
    env.lengths.assign(ix(m.elements) + 1, 0.0);
    for (int e = 1; e <= m.elements; ++e) env.first[ix(e) + 1] = env.first[ix(e)] + ix(m.sections(e)) + 2;
    // Stations from 0: element 1's first one is station 0.
    const std::size_t stations = env.first[ix(m.elements) + 1];
    StationExtreme low, high;
    low.value = std::numeric_limits<double>::infinity();
    high.value = -low.value;
    env.max.assign(stations, {high, high, high});
    env.min.assign(stations, {low, low, low});

    GridSolver solver(m, coordinatesFile, workLimit);
    EnvelopeWalker walker(m, solver.layout(), coordinatesFile, env);
    const std::vector<VehiclePosition> patches =
        options.laneLoad ? lanePatches(lane, vehicle.laneLoad, vehicle.laneWidth, step > 0 ? step : lane.step)
                         : std::vector<VehiclePosition>{};
    const std::size_t total = env.positions.size() + patches.size();
    UnitLoads units;
    env.cancelled = !walkPositions(solver, env.positions, rule, walker, &env.offGridWheels, options.solving, workLimit,
                                   units, [&](std::size_t done) { return !progress || progress(done, total); });
    MovingEnvelope part;
    if (!env.cancelled && !patches.empty()) {
        // The lane load where it is adverse: each part's effect on every result, the
        // positive ones summed for the largest value and the negative for the smallest, on
        // top of the vehicle's extremes (the codes put both on the lane together).
        part.first = env.first;
        part.lengths = env.lengths;
        part.max.assign(env.max.size(), {});
        part.min.assign(env.min.size(), {});
        EnvelopeWalker sums(m, solver.layout(), coordinatesFile, part, true);
        env.cancelled =
            !walkPositions(solver, patches, rule, sums, &env.offGridLanePoints, options.solving, workLimit, units,
                           [&](std::size_t done) { return !progress || progress(env.positions.size() + done, total); });
        // A walk stopped part way has no lane load to add: its sums would be of a part of it.
        if (!env.cancelled) env.laneSegments = static_cast<int>(patches.size());
    }
    if (!env.cancelled && options.refine)
        env.refinedExtremes = refineGoverning(solver, vehicle, lane, step > 0 ? step : lane.step, rule, env,
                                              env.laneSegments > 0 ? &part : nullptr);
    if (env.laneSegments > 0) {
        const auto add = [](std::vector<std::array<StationExtreme, 3>>& rows,
                            const std::vector<std::array<StationExtreme, 3>>& extra) {
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < 3; ++c) {
                    if (rows[r][c].position < 0) continue;
                    rows[r][c].value += extra[r][c].value;
                    for (std::size_t f = 0; f < 3; ++f) rows[r][c].concurrent[f] += extra[r][c].concurrent[f];
                }
        };
        add(env.max, part.max), add(env.min, part.min);
        add(env.displacementMax, part.displacementMax), add(env.displacementMin, part.displacementMin);
        add(env.reactionMax, part.reactionMax), add(env.reactionMin, part.reactionMin);
    }
    env.solverSeconds = solver.solverSeconds();
    env.rightHandSides = solver.rightHandSides();
    env.equations = solver.equations();
    env.totalSeconds = since(start);
    return env;
}

std::string influenceResultProblem(const Model& m, const InfluenceResult& r)
{
    if (r.atNode) {
        if (r.node < 1 || r.node > m.nodes)
            return "The project has no node " + std::to_string(r.node) + " (it has " + std::to_string(m.nodes) + ").";
        if (r.dof < 1 || r.dof > 3) return "A node has dofs 1 to 3.";
        if (r.reaction && !m.locked(r.node, r.dof))
            return "Node " + std::to_string(r.node) + " has no support along dof " + std::to_string(r.dof) +
                   ", so no reaction there.";
        return {};
    }
    if (r.element < 1 || r.element > m.elements)
        return "The project has no element " + std::to_string(r.element) + " (it has " + std::to_string(m.elements) +
               ").";
    if (r.station < 0 || r.station > m.sections(r.element) + 1)
        return "Element " + std::to_string(r.element) + " has stations 0 to " +
               std::to_string(m.sections(r.element) + 1) + ".";
    if (r.force < 0 || r.force > 2) return "A station has the forces T, V and M.";
    return {};
}

std::vector<double> influenceSurface(GridSolver& solver, const InfluenceResult& r)
{
    const Model& m = solver.model();
    if (const std::string why = influenceResultProblem(m, r); !why.empty()) throw Error(why);
    // The result's own load: a, the value of the result per unit displacement of each dof.
    LoadCaseData adjoint;
    adjoint.forces.assign(ix(3 * m.nodes) + 1, 0.0);
    if (r.atNode && r.reaction) {
        // The support's share of every element at the node: the row of the node's dof in
        // each element's stiffness.
        const auto row = static_cast<std::size_t>(store::dofItem(r.node, r.dof));
        for (int e = 1; e <= m.elements; ++e) {
            if (!m.hasStiffness(e) || (m.node1(e) != r.node && m.node2(e) != r.node)) continue;
            const auto items = m.dofItems(e);
            const ElementMatrix k = elementStiffness(m, e, elementGeometry(m, e));
            for (int l = 0; l < 6; ++l) {
                if (items[static_cast<std::size_t>(l)] != row) continue;
                for (int j = 0; j < 6; ++j) adjoint.forces[items[static_cast<std::size_t>(j)]] += at(k, l, j);
            }
        }
    } else if (r.atNode) {
        adjoint.forces[ix(store::dofItem(r.node, r.dof))] = 1.0;
    } else if (m.hasStiffness(r.element)) {
        // The station's force is the element's own arithmetic on its six displacements:
        // taken one unit displacement at a time, exactly as the solution records it.
        ElementForcePass pass(m);
        std::vector<double> u(ix(3 * m.nodes) + 1, 0.0);
        for (const std::size_t item : m.dofItems(r.element)) {
            u[item] = 1.0;
            pass.displacementPass(u);
            u[item] = 0.0;
            const store::ForceRecordView rec(pass.records().data() + pass.offset(r.element), m.sections(r.element));
            adjoint.forces[item] = rec.force(r.station, r.force);
        }
    }
    const std::vector<double> z = solver.solve({adjoint}).front();
    std::vector<double> out(ix(m.nodes) + 1, 0.0);
    for (int n = 1; n <= m.nodes; ++n)
        if (!m.locked(n, 1)) out[ix(n)] = -z[ix(store::dofItem(n, 1))];
    // A load on the support goes into it whole: the reaction opposes it.
    if (r.atNode && r.reaction && r.dof == 1) out[ix(r.node)] = 1.0;
    return out;
}

} // namespace vkr::engine
