#include "engine/MovingLoads.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "engine/Equilibrium.h"
#include "engine/Stages.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace vkr::engine {

namespace {

std::size_t ix(std::int64_t i) { return static_cast<std::size_t>(i); }

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Positions solved together: enough to keep the substitutions streaming through the
// factor, few enough that their right-hand sides stay a few megabytes on a large grid.
constexpr std::size_t PositionsPerBatch = 32;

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

} // namespace

double laneLength(const store::Lane& lane) { return lane.points.size() < 2 ? 0.0 : LanePath(lane.points).length(); }

std::vector<VehiclePosition> vehiclePositions(const store::Vehicle& vehicle, const store::Lane& lane, double step,
                                              bool bothDirections)
{
    std::vector<VehiclePosition> out;
    if (lane.points.size() < 2 || vehicle.axles.empty() || !(step > 0)) return out;
    const double length = laneLength(lane), travel = length + vehicle.length();
    // A position within this of an end of the lane is at the end (steps summed in floating
    // point land a rounding short of it).
    const double tolerance = 1e-9 * std::max(1.0, travel);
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
        for (long long k = 0; k <= steps; ++k) {
            const double s = std::min(static_cast<double>(k) * step, travel);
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
            out.push_back(std::move(p));
        }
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
    m_near = m_plan;
    std::fill(m_near.elements.begin(), m_near.elements.end(), std::array<int, 2>{0, 0});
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
        const Candidates near = candidates(w.at);
        std::vector<store::GridCell> cells;
        for (std::size_t c : near.cells) cells.push_back(m_cells[c]);
        std::vector<int> touched = near.elements;
        for (const store::GridCell& cell : cells)
            touched.insert(touched.end(), cell.elements.begin(), cell.elements.end());
        for (int e : touched) m_near.elements[ix(e)] = m_plan.elements[ix(e)];
        const auto spread = store::spreadPointLoad(m_near, cells, w.at, -w.load, rule);
        for (int e : touched) m_near.elements[ix(e)] = {0, 0};
        if (!spread || (spread->members.empty() && spread->nodes.empty())) {
            if (offGrid) ++*offGrid;
            continue;
        }
        for (const store::PointOnMember& p : spread->members) points.push_back({p.element, p.P, p.distance});
        for (const auto& [node, force] : spread->nodes) {
            if (lc.forces.empty()) lc.forces.assign(ix(3 * m_model.nodes) + 1, 0.0);
            lc.forces[ix(store::dofItem(node, 1))] += force;
        }
    }
    return lc;
}

std::vector<std::vector<double>> GridSolver::solve(const std::vector<LoadCaseData>& cases)
{
    const int n3 = 3 * m_model.nodes, neq = m_layout.neq;
    std::vector<std::vector<double>> u(cases.size(), std::vector<double>(ix(n3) + 1, 0.0));
    if (neq == 0 || cases.empty()) return u;
    RightHandSides y;
    y.cases = static_cast<int>(cases.size());
    y.values.assign(ix(neq + 1) * cases.size(), 0.0);
    std::vector<double> R(ix(neq) + 1);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        std::fill(R.begin(), R.end(), 0.0);
        addAppliedLoads(m_model, m_layout.equation, cases[k], R);
        for (int j = 1; j <= neq; ++j) y.at(j, static_cast<int>(k)) = R[ix(j)];
    }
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
    for (std::size_t k = 0; k < cases.size(); ++k)
        for (int item = 1; item <= n3; ++item)
            if (const int j = m_layout.equation[ix(item)]) u[k][ix(item)] = y.at(j, static_cast<int>(k));
    return u;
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

MovingEnvelope movingLoadEnvelope(const Model& m, const store::Vehicle& vehicle, const store::Lane& lane, double step,
                                  store::AreaRule rule, const std::string& coordinatesFile, std::int64_t workLimit,
                                  const MovingProgress& progress)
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
    env.cancelled = !forEachPosition(
        solver, env.positions, rule,
        [&](std::size_t position, const ElementForcePass& pass) {
            for (int e = 1; e <= m.elements; ++e) {
                const store::ForceRecordView rec(pass.records().data() + pass.offset(e), m.sections(e));
                env.lengths[ix(e)] = rec.length();
                for (int l = 0; l <= m.sections(e) + 1; ++l) {
                    const std::array<double, 3> f{rec.force(l, 0), rec.force(l, 1), rec.force(l, 2)};
                    const std::size_t st = env.station(e, l);
                    for (std::size_t c = 0; c < 3; ++c) {
                        StationExtreme& hi = env.max[st][c];
                        if (f[c] > hi.value) hi = {f[c], static_cast<int>(position), f};
                        StationExtreme& lo = env.min[st][c];
                        if (f[c] < lo.value) lo = {f[c], static_cast<int>(position), f};
                    }
                }
            }
        },
        &env.offGridWheels, progress);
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
    if (r.atNode) {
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
    return out;
}

} // namespace vkr::engine
