// Moving loads against closed forms: a load walked over a simple span, the absolute
// maximum moment of a two-axle vehicle, the influence line of a continuous beam's support
// moment, and on a grid the envelope of the positions against the same positions solved
// as ordinary load cases.
#include "app/cli/Options.h"
#include "engine/EngineFiles.h"
#include "engine/MovingLoads.h"
#include "engine/Stages.h"
#include "store/ModelFiles.h"
#include "store/ModelViews.h"
#include "store/ProjectFiles.h"
#include "store/VehiclePresets.h"
#include "support/ProjectBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <tuple>

namespace vkr::test {
namespace {

constexpr double E = 2.0e8, A = 0.02, I = 1.0e-4, G = 8.0e7, J = 2.0e-4;

// A straight beam along X through nodes at `xs`, held in Z (and against twisting) at the
// nodes listed in `supports` (0-based), `sections` additional sections per element.
engine::Model beam(ProjectBuilder& p, const std::vector<double>& xs, const std::vector<std::size_t>& supports,
                   int sections)
{
    p.material(E, A, I, G, J);
    for (std::size_t k = 0; k < xs.size(); ++k) p.node(xs[k], 0);
    for (std::size_t k = 0; k < supports.size(); ++k) p.lock(static_cast<int>(supports[k]) + 1, 1, 1, 0);
    for (int k = 1; k < static_cast<int>(xs.size()); ++k) p.element(k, k + 1, 1, 0, sections);
    p.loadCase(1).uniform = {{1, -1.0}};
    p.write();
    return engine::readModel(*p.open());
}

// A 3 x 3 grillage of spacing S, its edges held in Z: beams along X first (element
// 3 j + i + 1 from x = S i on line y = S j), then along Y.
void grillage(ProjectBuilder& p, double S)
{
    p.material(E, A, I, G, J);
    for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 3; ++i) {
            const int n = p.node(S * i, S * j);
            if (i == 0 || i == 3 || j == 0 || j == 3) p.lock(n, 1, 0, 0);
        }
    auto node = [](int i, int j) { return 4 * j + i + 1; };
    for (int j = 0; j <= 3; ++j)
        for (int i = 0; i < 3; ++i) p.element(node(i, j), node(i + 1, j), 1, 0, 2);
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j < 3; ++j) p.element(node(i, j), node(i, j + 1), 1, 0, 2);
}

store::Vehicle vehicle(std::vector<store::Axle> axles, double wheelSpacing = 0)
{
    return {"V", std::move(axles), wheelSpacing};
}

// The extreme of largest magnitude of force c over the stations of element e.
const engine::StationExtreme& largest(const engine::MovingEnvelope& env, std::size_t st, std::size_t c)
{
    return std::fabs(env.max[st][c].value) >= std::fabs(env.min[st][c].value) ? env.max[st][c] : env.min[st][c];
}

TEST(MovingLoads, OneLoadOverASimpleSpanGivesPLOverFourAtMidSpanAndPAtTheEnds)
{
    // L = 10 in two elements of 5 with three sections each: stations every 1.25.
    constexpr double P = 100.0, L = 10.0;
    ProjectBuilder p("SPAN");
    const engine::Model m = beam(p, {0, 5, 10}, {0, 2}, 3);
    const store::Lane lane{"L", {{0, 0}, {L, 0}}, 0.25};
    const engine::MovingEnvelope env = engine::movingLoadEnvelope(m, vehicle({{P, 0}}), lane);

    ASSERT_EQ(env.positions.size(), 2u * 41u); // 0, 0.25, ... 10 each way
    EXPECT_EQ(env.offGridWheels, 0);
    // The moment at a station at x is largest with the load there: P x (L - x) / L,
    // sagging (positive); a load on a simple span never hogs it.
    for (int e = 1; e <= 2; ++e)
        for (int l = 0; l <= 4; ++l) {
            const double x = (e - 1) * 5.0 + 1.25 * l;
            const std::size_t st = env.station(e, l);
            SCOPED_TRACE("element " + std::to_string(e) + ", station " + std::to_string(l));
            EXPECT_NEAR(env.max[st][2].value, P * x * (L - x) / L, 1e-9 * P * L);
            EXPECT_NEAR(env.min[st][2].value, 0.0, 1e-9 * P * L);
            if (x > 0 && x < L) {
                const engine::VehiclePosition& at = env.positions[static_cast<std::size_t>(env.max[st][2].position)];
                EXPECT_NEAR(at.distance, x, 1e-9);
                // The concurrent forces are those of that position: the moment itself and the
                // shear on one side of the load.
                EXPECT_DOUBLE_EQ(env.max[st][2].concurrent[2], env.max[st][2].value);
                EXPECT_NEAR(std::fabs(env.max[st][2].concurrent[1]), P * (x < at.distance ? 1 - x / L : x / L),
                            1e-9 * P);
            }
        }
    EXPECT_NEAR(env.max[env.station(1, 4)][2].value, P * L / 4, 1e-9 * P * L);
    // The end shear reaches P as the load comes to the support, nothing more.
    EXPECT_NEAR(std::fabs(largest(env, env.station(1, 0), 1).value), P, 1e-9 * P);
    EXPECT_NEAR(std::fabs(largest(env, env.station(2, 4), 1).value), P, 1e-9 * P);
    // No torsion in a straight beam loaded on its axis.
    for (std::size_t st = 0; st < env.max.size(); ++st) EXPECT_NEAR(largest(env, st, 0).value, 0.0, 1e-9 * P);
}

TEST(MovingLoads, ProgressIsToldAfterEveryBatchAndStopsTheWalkWhenItSaysSo)
{
    ProjectBuilder p("SPAN");
    const engine::Model m = beam(p, {0, 5, 10}, {0, 2}, 3);
    const store::Lane lane{"L", {{0, 0}, {10, 0}}, 0.05}; // 201 positions each way: 13 batches
    std::vector<std::size_t> seen;
    const auto all = engine::movingLoadEnvelope(m, vehicle({{100, 0}}), lane, 0, store::AreaRule::TwoWay, {},
                                                store::DefaultWorkLimit, [&](std::size_t done, std::size_t total) {
                                                    EXPECT_EQ(total, 402u);
                                                    seen.push_back(done);
                                                    return true;
                                                });
    EXPECT_FALSE(all.cancelled);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 402u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    // Solved position by position, a stopped walk solves fewer of them; solved by the unit
    // loads of the few equations the positions load, it combines fewer.
    for (const auto solving :
         {engine::MovingOptions::Solving::EveryPosition, engine::MovingOptions::Solving::UnitLoads}) {
        int calls = 0;
        engine::MovingOptions options;
        options.solving = solving;
        const auto stopped = engine::movingLoadEnvelope(
            m, vehicle({{100, 0}}), lane, 0, store::AreaRule::TwoWay, {}, store::DefaultWorkLimit,
            [&](std::size_t, std::size_t) { return ++calls < 2; }, options);
        EXPECT_TRUE(stopped.cancelled);
        EXPECT_EQ(calls, 2);
        if (solving == engine::MovingOptions::Solving::EveryPosition) EXPECT_EQ(stopped.rightHandSides, 64);
        else EXPECT_LT(stopped.rightHandSides, 64);
    }
    EXPECT_LT(all.rightHandSides, 402); // three nodes' unit loads, not one per position

    // A lane load's parts are walked after the positions and told in the same count; a
    // walk stopped among them adds none of it.
    std::size_t last = 0;
    const auto laneStopped =
        engine::movingLoadEnvelope(m, {"V", {{100, 0}}, 0, 9.3, 0}, lane, 0, store::AreaRule::TwoWay, {},
                                   store::DefaultWorkLimit, [&](std::size_t done, std::size_t total) {
                                       EXPECT_EQ(total, 402u + 200u);
                                       last = done;
                                       return done <= 402;
                                   });
    EXPECT_TRUE(laneStopped.cancelled);
    EXPECT_GT(last, 402u);
    EXPECT_LT(last, 602u);
    EXPECT_EQ(laneStopped.laneSegments, 0);
    EXPECT_EQ(laneStopped.max[laneStopped.station(1, 4)][2].value, all.max[all.station(1, 4)][2].value);
}

TEST(MovingLoads, TwoAxlesOnASimpleSpanGiveTheAbsoluteMaximumMomentOfTheClosedForm)
{
    // Absolute maximum moment of a simple span under moving concentrated loads (e.g.
    // Hibbeler, Structural Analysis, "Absolute maximum shear and moment"): under the heavy
    // axle when the span's midpoint lies halfway between it and the resultant. Axles 100
    // and 50, 4 apart, L = 20: the resultant 150 lies e = 50 x 4 / 150 = 4/3 behind the
    // heavy axle, which then stands at L/2 + e/2 = 32/3, and M = R (L/2 - e/2)^2 / L.
    constexpr double L = 20.0, R = 150.0, e = 4.0 / 3.0;
    const double x = L / 2 + e / 2, M = R * (L / 2 - e / 2) * (L / 2 - e / 2) / L; // 653.33
    ProjectBuilder p("AXLES");
    const engine::Model m = beam(p, {0, x, L}, {0, 2}, 7);
    const store::Lane lane{"L", {{0, 0}, {L, 0}}, 1.0 / 3.0};
    const engine::MovingEnvelope env = engine::movingLoadEnvelope(m, vehicle({{100, 0}, {50, 4}}, 0), lane);

    // The largest moment anywhere, at any position, is the closed form: under the heavy
    // axle at x going forward, and at L - x (station 7, 28/3) coming back.
    double best = 0;
    for (std::size_t st = 0; st < env.max.size(); ++st) best = std::max(best, env.max[st][2].value);
    EXPECT_NEAR(best, M, 1e-9 * M);
    for (const auto& [l, reversed] : {std::pair{8, false}, std::pair{7, true}}) {
        const engine::StationExtreme& hi = env.max[env.station(1, l)][2];
        EXPECT_NEAR(hi.value, M, 1e-9 * M) << "station " << l;
        const engine::VehiclePosition& at = env.positions[static_cast<std::size_t>(hi.position)];
        EXPECT_EQ(at.reversed, reversed);
        EXPECT_NEAR(at.distance, reversed ? L - x : x, 1e-9);
    }
    // The vehicle entering and leaving: from the first axle at 0 to the last at L.
    EXPECT_EQ(env.positions.size(), 2u * 73u);
    EXPECT_EQ(env.positions.front().wheels.size(), 1u);
    EXPECT_EQ(env.positions[12].wheels.size(), 2u);
}

TEST(MovingLoads, RefiningFindsTheAbsoluteMaximumMomentBetweenCoarseSteps)
{
    // The two axles of the closed form above (Hibbeler): 100 and 50, 4 apart, on L = 20;
    // the absolute maximum M = R (L/2 - e/2)^2 / L under the heavy axle at x = L/2 + e/2 =
    // 32/3. Steps of 1 put the heavy axle at 10 or 11, never at x: the best of them is
    // 643.33 (axles at 11 and 7), 1.5 % short. Refined, the governing maximum is the
    // closed form, at x going forward or at L - x coming back.
    constexpr double L = 20.0, R = 150.0, e = 4.0 / 3.0;
    const double x = L / 2 + e / 2, M = R * (L / 2 - e / 2) * (L / 2 - e / 2) / L;
    ProjectBuilder p("REFINE");
    const engine::Model m = beam(p, {0, x, L}, {0, 2}, 7);
    const store::Lane lane{"L", {{0, 0}, {L, 0}}, 1.0};
    const store::Vehicle v = vehicle({{100, 0}, {50, 4}}, 0);
    engine::MovingOptions refine;
    refine.refine = true;
    const engine::MovingEnvelope stepped = engine::movingLoadEnvelope(m, v, lane);
    const engine::MovingEnvelope env =
        engine::movingLoadEnvelope(m, v, lane, 0, store::AreaRule::TwoWay, {}, store::DefaultWorkLimit, {}, refine);
    std::size_t best = 0;
    for (std::size_t st = 0; st < env.max.size(); ++st)
        if (stepped.max[st][2].value > stepped.max[best][2].value) best = st;
    EXPECT_NEAR(stepped.max[best][2].value, 643.0 + 1.0 / 3, 1e-9 * M);
    EXPECT_FALSE(stepped.max[best][2].refined);
    const engine::StationExtreme& hi = env.max[best][2];
    ASSERT_TRUE(hi.refined);
    EXPECT_NEAR(hi.value, M, 1e-9 * M);
    EXPECT_EQ(hi.concurrent[2], hi.value);
    const bool reversed = env.positions[static_cast<std::size_t>(hi.position)].reversed;
    EXPECT_NEAR(hi.refinedDistance, reversed ? L - x : x, 1e-6);
    // Each force's and each node result's governing extremes, and no others, are refined,
    // and never to a worse value than the step's.
    EXPECT_GT(env.refinedExtremes, 0);
    EXPECT_LE(env.refinedExtremes, 18);
    int refined = 0;
    for (const auto& [rows, steppedRows, sign] : {std::tuple{&env.max, &stepped.max, 1.0},
                                                  {&env.min, &stepped.min, -1.0},
                                                  {&env.displacementMax, &stepped.displacementMax, 1.0},
                                                  {&env.displacementMin, &stepped.displacementMin, -1.0},
                                                  {&env.reactionMax, &stepped.reactionMax, 1.0},
                                                  {&env.reactionMin, &stepped.reactionMin, -1.0}})
        for (std::size_t r = 0; r < rows->size(); ++r)
            for (std::size_t c = 0; c < 3; ++c) {
                const engine::StationExtreme &a = (*rows)[r][c], &b = (*steppedRows)[r][c];
                if (!a.refined) {
                    EXPECT_EQ(a.value, b.value);
                    continue;
                }
                ++refined;
                EXPECT_GE(sign * (a.value - b.value), -1e-9 * M);
            }
    EXPECT_EQ(refined, env.refinedExtremes);
    // The largest reaction: the heavy axle on a support and the light one 4 inside, 100 +
    // 50 x 16 / 20 = 140, a stepped position already; refining keeps it.
    double reaction = 0;
    for (int n : {1, 3})
        for (const auto* rows : {&env.reactionMax, &env.reactionMin})
            reaction = std::max(reaction, std::fabs((*rows)[static_cast<std::size_t>(n)][0].value));
    EXPECT_NEAR(reaction, 140.0, 1e-9 * 140.0);
}

TEST(MovingLoads, TheInfluenceLineOfTheInteriorSupportMomentOfTwoEqualSpansIsTheClosedForm)
{
    // Two equal spans L; a unit load at a in the first span gives at the interior support
    // M_B = -a (L^2 - a^2) / (4 L^2) by the three-moment equation, and the mirror image in
    // the second span.
    constexpr double L = 8.0;
    ProjectBuilder p("TWOSPANS");
    const engine::Model m = beam(p, {0, L, 2 * L}, {0, 1, 2}, 1);
    const store::Lane lane{"L", {{0, 0}, {2 * L, 0}}, L / 10};
    const auto positions = engine::vehiclePositions(vehicle({{1.0, 0}}), lane, lane.step, false);
    ASSERT_EQ(positions.size(), 21u);
    engine::GridSolver solver(m);
    int checked = 0;
    engine::forEachPosition(solver, positions, store::AreaRule::TwoWay,
                            [&](std::size_t k, const engine::ElementForcePass& pass) {
                                const double d = positions[k].distance, a = d <= L ? d : 2 * L - d;
                                const store::ForceRecordView end(pass.records().data() + pass.offset(1), 1);
                                const store::ForceRecordView start(pass.records().data() + pass.offset(2), 1);
                                const double MB = -a * (L * L - a * a) / (4 * L * L);
                                EXPECT_NEAR(end.force(2, 2), MB, 1e-9) << "load at " << d;
                                EXPECT_NEAR(start.force(0, 2), MB, 1e-9) << "load at " << d;
                                ++checked;
                            });
    EXPECT_EQ(checked, 21);
    EXPECT_EQ(solver.rightHandSides(), 21);
}

TEST(MovingLoads, TheInfluenceOfASupportReactionIsTheClosedFormAndTheWalksOwnSign)
{
    // Two equal spans L on nodes every L/4, held at A (x = 0), B (L) and C (2L). A unit load
    // at x in the first span: M_B = -x (L^2 - x^2) / (4 L^2), R_A = (L - x) / L + M_B / L,
    // R_B = x / L - 2 M_B / L; at a from C in the second span, R_A = M_B / L with a for x.
    constexpr double L = 8.0;
    ProjectBuilder p("REACTIONS");
    std::vector<double> xs;
    for (int k = 0; k <= 8; ++k) xs.push_back(L * k / 4);
    const engine::Model m = beam(p, xs, {0, 4, 8}, 1);
    engine::GridSolver solver(m);
    engine::InfluenceResult ra;
    ra.atNode = true, ra.reaction = true, ra.node = 1, ra.dof = 1;
    engine::InfluenceResult rb = ra;
    rb.node = 5;
    const std::vector<double> a = engine::influenceSurface(solver, ra), b = engine::influenceSurface(solver, rb);
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(solver.rightHandSides(), 2);
    auto MB = [&](double x) { return -x * (L * L - x * x) / (4 * L * L); };
    for (int n = 1; n <= 9; ++n) {
        const double x = xs[static_cast<std::size_t>(n - 1)];
        const double ea = x <= L ? (L - x) / L + MB(x) / L : MB(2 * L - x) / L;
        const double eb = x <= L ? x / L - 2 * MB(x) / L : (2 * L - x) / L - 2 * MB(2 * L - x) / L;
        EXPECT_NEAR(a[static_cast<std::size_t>(n)], ea, 1e-9) << "load at x = " << x;
        EXPECT_NEAR(b[static_cast<std::size_t>(n)], eb, 1e-9) << "load at x = " << x;
    }
    EXPECT_NEAR(b[3], 11.0 / 16.0, 1e-12); // the textbook 11P/16 at mid-span

    // The sign is the reactions' own: a unit axle walked over the nodes reaches the same
    // largest and smallest reaction at A.
    const store::Lane lane{"L", {{0, 0}, {2 * L, 0}}, L / 4};
    const engine::MovingEnvelope env = engine::movingLoadEnvelope(m, vehicle({{1.0, 0}}), lane);
    EXPECT_NEAR(env.reactionMax[1][0].value, *std::max_element(a.begin() + 1, a.end()), 1e-9);
    EXPECT_NEAR(env.reactionMin[1][0].value, *std::min_element(a.begin() + 1, a.end()), 1e-9);

    // A node without a support there has no reaction to influence.
    engine::InfluenceResult free = ra;
    free.node = 2;
    EXPECT_NE(engine::influenceResultProblem(m, free).find("no support"), std::string::npos);
}

TEST(MovingLoads, OnAGridTheSupportsReactionInfluencesSumToTheUnitLoadAtEveryNode)
{
    // Vertical equilibrium: wherever the unit load stands, the Z reactions carry all of it.
    ProjectBuilder p("GRIDREACTIONS");
    grillage(p, 3.0);
    p.write();
    const engine::Model m = engine::readModel(*p.open());
    engine::GridSolver solver(m);
    std::vector<double> sum(static_cast<std::size_t>(m.nodes) + 1, 0.0);
    for (int n = 1; n <= m.nodes; ++n) {
        if (!m.locked(n, 1)) continue;
        engine::InfluenceResult r;
        r.atNode = true, r.reaction = true, r.node = n, r.dof = 1;
        const std::vector<double> v = engine::influenceSurface(solver, r);
        for (std::size_t k = 1; k < v.size(); ++k) sum[k] += v[k];
    }
    for (int n = 1; n <= m.nodes; ++n) EXPECT_NEAR(sum[static_cast<std::size_t>(n)], 1.0, 1e-9) << "load at node " << n;
}

void checkGridEnvelope(const ProjectBuilder& p, const engine::Model& m, const store::Vehicle& truck,
                       const store::Lane& lane, const std::vector<engine::VehiclePosition>& positions,
                       engine::MovingOptions::Solving solving);

TEST(MovingLoads, OnAGridTheEnvelopeIsTheWorstOfThePositionsSolvedAsLoadCases)
{
    // A 3 x 3 grillage of spacing 2, its edges held in Z. The vehicle's wheels, 2 apart,
    // run along the beams at y = 2 and y = 4 (the lane at y = 3 between them), so that
    // every wheel is a point load on a beam, which the load cases give by hand.
    constexpr double S = 2.0;
    ProjectBuilder p("GRID");
    grillage(p, S);
    const store::Vehicle truck = vehicle({{60, 0}, {120, 1.5}}, S);
    const store::Lane lane{"L", {{0, 3}, {3 * S, 3}}, 1.75};
    const auto positions = engine::vehiclePositions(truck, lane, lane.step);
    ASSERT_EQ(positions.size(), 12u); // 0, 1.75, 3.5, 5.25, 7, 7.5 each way
    for (std::size_t k = 0; k < positions.size(); ++k) {
        TestLoadCase& lc = p.loadCase(static_cast<int>(k) + 1);
        for (const engine::Wheel& w : positions[k].wheels) {
            const int j = static_cast<int>(std::lround(w.at.y / S));
            // A wheel at a node is on the beam that ends there (the first one numbered).
            const int i = std::clamp(static_cast<int>(std::ceil(w.at.x / S - 1e-12)) - 1, 0, 2);
            lc.point.push_back({static_cast<double>(3 * j + i + 1), -w.load, w.at.x - S * i});
        }
    }
    p.write();
    const engine::Model m = engine::readModel(*p.open());
    for (const auto solving :
         {engine::MovingOptions::Solving::EveryPosition, engine::MovingOptions::Solving::UnitLoads})
        checkGridEnvelope(p, m, truck, lane, positions, solving);
}

void checkGridEnvelope(const ProjectBuilder& p, const engine::Model& m, const store::Vehicle& truck,
                       const store::Lane& lane, const std::vector<engine::VehiclePosition>& positions,
                       engine::MovingOptions::Solving solving)
{
    SCOPED_TRACE(solving == engine::MovingOptions::Solving::UnitLoads ? "by unit loads" : "position by position");
    engine::MovingOptions options;
    options.solving = solving;
    const engine::MovingEnvelope env = engine::movingLoadEnvelope(m, truck, lane, 0, store::AreaRule::TwoWay, {},
                                                                  store::DefaultWorkLimit, {}, options);
    ASSERT_EQ(env.positions.size(), positions.size());
    EXPECT_EQ(env.offGridWheels, 0);

    const SolveResult solved = solveComplete(p);
    ASSERT_TRUE(solved.ok) << (solved.failure ? solved.failure->message : "");
    std::vector<std::unique_ptr<ForceRecords>> cases;
    for (std::size_t k = 1; k <= positions.size(); ++k) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, ".s%02zu", k);
        cases.push_back(std::make_unique<ForceRecords>(p, prefix));
    }
    double scale = 0;
    for (int e = 1; e <= m.elements; ++e)
        for (int l = 0; l < env.stations(e); ++l)
            for (std::size_t c = 0; c < 3; ++c)
                scale = std::max(scale, std::fabs(largest(env, env.station(e, l), c).value));
    ASSERT_GT(scale, 0.0);
    for (int e = 1; e <= m.elements; ++e)
        for (int l = 0; l < env.stations(e); ++l)
            for (std::size_t c = 0; c < 3; ++c) {
                double hi = -INFINITY, lo = INFINITY;
                for (std::size_t k = 0; k < cases.size(); ++k) {
                    const double v = (*cases[k])(e)[static_cast<std::size_t>(l) * 3 + c];
                    hi = std::max(hi, v);
                    lo = std::min(lo, v);
                }
                const std::size_t st = env.station(e, l);
                SCOPED_TRACE("element " + std::to_string(e) + ", station " + std::to_string(l) + ", force " +
                             std::to_string(c));
                EXPECT_NEAR(env.max[st][c].value, hi, 1e-9 * scale);
                EXPECT_NEAR(env.min[st][c].value, lo, 1e-9 * scale);
                // The concurrent forces are the governing position's case's forces at the station.
                for (const engine::StationExtreme* x : {&env.max[st][c], &env.min[st][c]}) {
                    const std::vector<double> record = (*cases[static_cast<std::size_t>(x->position)])(e);
                    for (std::size_t f = 0; f < 3; ++f)
                        EXPECT_NEAR(x->concurrent[f], record[static_cast<std::size_t>(l) * 3 + f], 1e-9 * scale);
                }
            }

    // The nodes: every displacement and every reaction (the edges are held in Z only, so
    // their moments stay 0 as the reactions stage writes them) against the same cases.
    std::vector<std::vector<double>> u;
    std::vector<fs::path> reactionFiles;
    for (int k = 1; k <= static_cast<int>(positions.size()); ++k) {
        u.push_back(displacements(p, k));
        reactionFiles.push_back(p.file(".R" + store::caseSuffix(k)));
    }
    ASSERT_EQ(env.displacementMax.size(), static_cast<std::size_t>(m.nodes) + 1);
    ASSERT_EQ(env.reactionMin.size(), static_cast<std::size_t>(m.nodes) + 1);
    for (int n = 1; n <= m.nodes; ++n) {
        SCOPED_TRACE("node " + std::to_string(n));
        const bool supported = m.supported(n);
        std::vector<std::array<double, 3>> reactions;
        for (const fs::path& file : reactionFiles)
            reactions.push_back(supported ? reaction(file, n) : std::array<double, 3>{});
        for (const bool isReaction : {false, true}) {
            const auto value = [&](std::size_t k, std::size_t c) {
                return isReaction ? reactions[k][c] : u[k][static_cast<std::size_t>(3 * (n - 1)) + c];
            };
            const auto& hi = (isReaction ? env.reactionMax : env.displacementMax)[static_cast<std::size_t>(n)];
            const auto& lo = (isReaction ? env.reactionMin : env.displacementMin)[static_cast<std::size_t>(n)];
            for (std::size_t c = 0; c < 3; ++c) {
                double top = -INFINITY, bottom = INFINITY, size = 1e-300;
                for (std::size_t k = 0; k < positions.size(); ++k) {
                    top = std::max(top, value(k, c)), bottom = std::min(bottom, value(k, c));
                    size = std::max(size, std::fabs(value(k, c)));
                }
                if (isReaction && !supported) {
                    EXPECT_EQ(hi[c].position, -1);
                    EXPECT_EQ(hi[c].value, 0.0);
                    EXPECT_EQ(lo[c].value, 0.0);
                    continue;
                }
                EXPECT_NEAR(hi[c].value, top, 1e-9 * size) << (isReaction ? "reaction " : "displacement ") << c;
                EXPECT_NEAR(lo[c].value, bottom, 1e-9 * size) << (isReaction ? "reaction " : "displacement ") << c;
                for (const engine::StationExtreme* x : {&hi[c], &lo[c]}) {
                    ASSERT_GE(x->position, 0);
                    for (std::size_t f = 0; f < 3; ++f)
                        EXPECT_NEAR(x->concurrent[f], value(static_cast<std::size_t>(x->position), f), 1e-9 * size);
                }
            }
        }
    }
    // Every wheel's load reaches the supports at every position: the largest total of the
    // reactions is the vehicle's weight once all of it is on the grid.
    double most = 0;
    for (const fs::path& file : reactionFiles) {
        double total = 0;
        for (int n = 1; n <= m.nodes; ++n)
            if (m.supported(n)) total += reaction(file, n)[0];
        most = std::max(most, std::fabs(total));
    }
    EXPECT_NEAR(most, 180.0, 1e-9 * 180.0);
}

// The envelope with the vehicle's lane load less the one without: the lane load's part.
struct LanePart {
    engine::MovingEnvelope with, without;
    double max(std::size_t st, std::size_t c) const { return with.max[st][c].value - without.max[st][c].value; }
    double min(std::size_t st, std::size_t c) const { return with.min[st][c].value - without.min[st][c].value; }
    double reactionMax(int n) const
    {
        const auto k = static_cast<std::size_t>(n);
        return with.reactionMax[k][0].value - without.reactionMax[k][0].value;
    }
    double reactionMin(int n) const
    {
        const auto k = static_cast<std::size_t>(n);
        return with.reactionMin[k][0].value - without.reactionMin[k][0].value;
    }
};

LanePart lanePart(const engine::Model& m, const store::Vehicle& v, const store::Lane& lane)
{
    engine::MovingOptions alone;
    alone.laneLoad = false;
    return {engine::movingLoadEnvelope(m, v, lane),
            engine::movingLoadEnvelope(m, v, lane, 0, store::AreaRule::TwoWay, {}, store::DefaultWorkLimit, {}, alone)};
}

TEST(MovingLoads, TheLaneLoadOfTwoEqualSpansGoesWhereItIsAdverseAsTheClosedFormsSay)
{
    // Two equal spans L under a uniform load w (three-moment equation): both spans loaded
    // give the support moment M_B = -w L^2 / 8 and the middle reaction 5 w L / 4; one span
    // loaded gives M_B = -w L^2 / 16, so the moment at the middle of span 1 is w L^2 / 8 +
    // M_B / 2 = 3 w L^2 / 32 with span 1 loaded and M_B / 2 = -w L^2 / 32 with span 2, and
    // the end reaction w L / 2 + M_B / L = 7 w L / 16 and M_B / L = -w L / 16. The influence
    // lines change sign only at the supports, so these are the adverse patterns. The lane
    // load is taken in parts of L / 40 at their middles: a curved influence line is summed
    // by the midpoint rule, within a few parts in ten thousand.
    constexpr double L = 8.0, w = 9.3;
    ProjectBuilder p("LANELOAD");
    const engine::Model m = beam(p, {0, L, 2 * L}, {0, 1, 2}, 1);
    const store::Lane lane{"L", {{0, 0}, {2 * L, 0}}, L / 40};
    const LanePart part = lanePart(m, {"V", {{1.0, 0}}, 0, w, 0}, lane);
    EXPECT_EQ(part.with.laneSegments, 80);
    EXPECT_EQ(part.without.laneSegments, 0);
    EXPECT_EQ(part.with.offGridLanePoints, 0);
    const double M = w * L * L, tolerance = 1e-3;
    const std::size_t midSpan = part.with.station(1, 1), support = part.with.station(1, 2);
    struct Expected {
        const char* what;
        double value, closedForm;
    };
    for (const Expected& x : std::vector<Expected>{
             {"M_B min", part.min(support, 2), -M / 8},
             {"M_B max", part.max(support, 2), 0.0},
             {"mid-span max", part.max(midSpan, 2), 3 * M / 32},
             {"mid-span min", part.min(midSpan, 2), -M / 32},
             {"middle reaction", std::max(std::fabs(part.reactionMax(2)), std::fabs(part.reactionMin(2))),
              5 * w * L / 4},
             {"middle reaction, other sign", std::min(std::fabs(part.reactionMax(2)), std::fabs(part.reactionMin(2))),
              0.0},
             {"end reaction", std::max(std::fabs(part.reactionMax(1)), std::fabs(part.reactionMin(1))), 7 * w * L / 16},
             {"end reaction, other sign", std::min(std::fabs(part.reactionMax(1)), std::fabs(part.reactionMin(1))),
              w * L / 16},
         })
        EXPECT_NEAR(x.value, x.closedForm, tolerance * M) << x.what;
    // Without a lane load the run is the vehicle's alone.
    EXPECT_EQ(part.without.max[midSpan][2].value,
              engine::movingLoadEnvelope(m, {"V", {{1.0, 0}}, 0}, lane).max[midSpan][2].value);
}

TEST(MovingLoads, ALaneLoadAddsToTheVehicleAsTheCodesCombineThem)
{
    // A simple span L with an axle P and a lane load w: at mid-span the largest moment is
    // P L / 4 with the axle there plus w L^2 / 8 from the whole span loaded (AASHTO LRFD
    // 3.6.1.3.1 puts the design lane load with the truck). The influence line is straight
    // on either side of mid-span, which is a part's end: the midpoint rule is exact.
    constexpr double L = 20.0, P = 100.0, w = 9.3;
    ProjectBuilder p("COMBINED");
    const engine::Model m = beam(p, {0, L / 2, L}, {0, 2}, 1);
    const store::Lane lane{"L", {{0, 0}, {L, 0}}, 0.5};
    const engine::MovingEnvelope env = engine::movingLoadEnvelope(m, {"V", {{P, 0}}, 0, w, 0}, lane);
    const engine::StationExtreme& hi = env.max[env.station(1, 2)][2];
    EXPECT_NEAR(hi.value, P * L / 4 + w * L * L / 8, 1e-9 * P * L);
    EXPECT_NEAR(hi.concurrent[2], hi.value, 1e-9 * P * L);
    // The shear there: the axle's half on one side; the whole span's load gives none.
    EXPECT_NEAR(std::fabs(hi.concurrent[1]), P / 2, 1e-9 * P);
    EXPECT_NEAR(env.positions[static_cast<std::size_t>(hi.position)].distance, L / 2, 1e-9);
    // A lane load never lifts a simple span: the smallest moment is the vehicle's, 0.
    EXPECT_NEAR(env.min[env.station(1, 2)][2].value, 0.0, 1e-9 * P * L);
}

TEST(MovingLoads, ALaneLoadIsCutIntoPartsNoLargerThanTheStepAcrossItsWidth)
{
    struct Case {
        store::Lane lane;
        double width, step;
        std::size_t along, across;
    };
    const std::vector<Case> cases = {
        {{"X", {{0, 0}, {10, 0}}, 1}, 3.0, 1.0, 10, 3},
        {{"X", {{0, 0}, {10, 0}}, 1}, 0.0, 0.3, 34, 1}, // on the axis
        {{"Y", {{2, 0}, {2, 6}, {8, 6}}, 1}, 2.0, 0.75, 16, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lane.name + " " + std::to_string(c.step));
        const double q = 9.0, length = engine::laneLength(c.lane);
        const auto parts = engine::lanePatches(c.lane, q, c.width, c.step);
        ASSERT_EQ(parts.size(), c.along);
        double total = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            ASSERT_EQ(parts[i].wheels.size(), c.across);
            EXPECT_NEAR(parts[i].distance, length * static_cast<double>(i) / static_cast<double>(c.along), 1e-12);
            for (const engine::Wheel& w : parts[i].wheels) total += w.load;
        }
        EXPECT_NEAR(total, q * length, 1e-12 * q * length);
    }
    // Across the first leg of X: strips of 1 at y = 1, 0 and -1, lengths of 1 at x = 0.5, ...
    const auto x = engine::lanePatches(cases[0].lane, 9.0, 3.0, 1.0);
    EXPECT_NEAR(x[0].wheels[0].at.x, 0.5, 1e-12);
    EXPECT_NEAR(x[0].wheels[0].at.y, 1.0, 1e-12);
    EXPECT_NEAR(x[0].wheels[2].at.y, -1.0, 1e-12);
    EXPECT_NEAR(x[0].wheels[1].load, 3.0, 1e-12);
    // ... and on the second leg of Y, along +X: part 13's middle is 12.5 x 0.75 = 9.375
    // from the start, 3.375 along that leg; its first strip, 2/3 wide, on the left (+Y).
    const auto y = engine::lanePatches(cases[2].lane, 9.0, 2.0, 0.75);
    EXPECT_NEAR(y[12].wheels[0].at.x, 2 + 3.375, 1e-12);
    EXPECT_NEAR(y[12].wheels[0].at.y, 6 + 2.0 / 3, 1e-12);
    EXPECT_TRUE(engine::lanePatches(cases[0].lane, 0.0, 3.0, 1.0).empty()); // no lane load
}

TEST(MovingLoads, AWheelGoesWhereTheAreaLoadsRulePutsItWhereverItStands)
{
    // The solver looks a wheel up among the members and cells near it; the result must be
    // what the rule gives searching the whole grid: on nodes, on members, inside cells and
    // off the grid, for every rule.
    ProjectBuilder p("WHEELS");
    grillage(p, 2.0);
    p.loadCase(1).uniform = {{1, -1.0}};
    p.write();
    const store::ModelArrays a = store::readModelArrays(*p.open(), store::ModelReading::Drawing);
    const store::GridPlan plan = store::gridPlan(a);
    const std::vector<store::GridCell> cells = store::gridCells(plan);
    const engine::Model m = engine::readModel(*p.open());
    const engine::GridSolver solver(m);
    int checked = 0, off = 0;
    for (const store::AreaRule rule :
         {store::AreaRule::TwoWay, store::AreaRule::OneWayX, store::AreaRule::OneWayY, store::AreaRule::Nodes})
        for (double x = -0.5; x <= 6.5; x += 0.25)
            for (double y = -0.5; y <= 6.5; y += 0.375) {
                const auto whole = store::spreadPointLoad(plan, cells, {x, y}, -10.0, rule);
                int offGrid = 0;
                const engine::LoadCaseData lc = solver.wheelLoads({{{x, y}, 10.0}}, rule, &offGrid);
                const auto& points = lc.of(store::LoadKind::Point);
                SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
                if (!whole || (whole->members.empty() && whole->nodes.empty())) {
                    EXPECT_EQ(offGrid, 1);
                    EXPECT_TRUE(points.empty());
                    ++off;
                    continue;
                }
                ASSERT_EQ(points.size(), whole->members.size());
                for (std::size_t k = 0; k < points.size(); ++k) {
                    EXPECT_EQ(points[k].element, whole->members[k].element);
                    EXPECT_EQ(points[k].distance, whole->members[k].distance);
                    EXPECT_EQ(points[k].value, whole->members[k].P);
                }
                for (const auto& [node, force] : whole->nodes)
                    EXPECT_EQ(lc.forces.at(static_cast<std::size_t>(store::dofItem(node, 1))), force);
                ++checked;
            }
    EXPECT_EQ(checked, 4 * 25 * 16); // every point within the grid
    EXPECT_EQ(off, 4 * (29 * 19 - 25 * 16));
}

TEST(MovingLoads, ThePublishedVehiclesHaveTheirCodesAxlesAndSpacings)
{
    // As printed in the codes' SI editions: AASHTO LRFD 3.6.1.2.2 (design truck: 35, 145 and
    // 145 kN, 4300 mm and 4300 to 9000 mm apart, wheels 1800 mm apart) and 3.6.1.2.3 (design
    // tandem: two 110 kN axles 1200 mm apart, wheels 1800 mm apart); EN 1991-2 Table 4.2 and
    // Figure 4.2a (tandem system of Load Model 1: axles of 300, 200 and 100 kN in lanes 1, 2
    // and 3, 1.20 m apart, wheels 2.00 m apart). The lane loads: AASHTO 3.6.1.2.4, the design
    // lane load of 9.3 N/mm over a width of 3000 mm; EN 1991-2 Table 4.2, the uniformly
    // distributed load of 9 kN/m2 on lane 1 and 2.5 kN/m2 on lanes 2 and 3, each 3 m wide
    // (4.2.3, Table 4.1): per metre of lane 27, 7.5 and 7.5 kN.
    struct Published {
        const char* name;
        std::vector<double> loads, spacingsMm;
        double wheelsMm, lanePerM, widthMm;
    };
    const std::vector<Published> published = {
        {"HL93-TRUCK", {35, 145, 145}, {4300, 4300}, 1800, 9.3, 3000},
        {"HL93-TANDEM", {110, 110}, {1200}, 1800, 9.3, 3000},
        {"LM1-TS1", {300, 300}, {1200}, 2000, 9 * 3.0, 3000},
        {"LM1-TS2", {200, 200}, {1200}, 2000, 2.5 * 3.0, 3000},
        {"LM1-TS3", {100, 100}, {1200}, 2000, 2.5 * 3.0, 3000},
    };
    ASSERT_EQ(store::vehiclePresets().size(), published.size());
    for (const Published& p : published) {
        SCOPED_TRACE(p.name);
        const store::VehiclePreset* preset = store::vehiclePreset(p.name);
        ASSERT_NE(preset, nullptr);
        const store::Vehicle& v = preset->vehicle;
        ASSERT_EQ(v.axles.size(), p.loads.size());
        for (std::size_t a = 0; a < v.axles.size(); ++a) {
            EXPECT_EQ(v.axles[a].load, p.loads[a]);
            if (a > 0) {
                EXPECT_NEAR((v.axles[a].distance - v.axles[a - 1].distance) * 1000, p.spacingsMm[a - 1], 1e-9);
            }
        }
        EXPECT_NEAR(v.wheelSpacing * 1000, p.wheelsMm, 1e-9);
        EXPECT_NEAR(v.laneLoad, p.lanePerM, 1e-12);
        EXPECT_NEAR(v.laneWidth * 1000, p.widthMm, 1e-9);
        store::ProjectExtensions x;
        x.vehicles = {v};
        EXPECT_TRUE(store::movingLoadProblems(x).empty());
    }
    EXPECT_TRUE(store::presetUnits("kN", "m"));
    EXPECT_TRUE(store::presetUnits("KN ", "M"));
    EXPECT_FALSE(store::presetUnits("T", "m"));
    EXPECT_FALSE(store::presetUnits("kN", "mm"));

    // A project in kN and m names one as its own; one in other units is told to define it.
    // Two simple spans L = 20 side by side, 1.8 apart: each wheel line on a beam.
    ProjectBuilder p("PRESET");
    p.material(E, A, I, G, J);
    for (const double y : {-0.9, 0.9})
        for (const double x : {0.0, 10.0, 20.0}) p.node(x, y);
    for (const int n : {1, 3, 4, 6}) p.lock(n, 1, 1, 0);
    p.element(1, 2), p.element(2, 3), p.element(4, 5), p.element(5, 6);
    p.loadCase(1).uniform = {{1, -1.0}};
    p.write();
    store::ProjectExtensions x;
    x.lanes = {{"LANE1", {{{0, 0}}, {{20, 0}}}, 0.1}};
    store::writeExtensions(*p.open(), x);
    std::ostringstream out, err;
    ASSERT_EQ(cli::movingCommand({p.master().string(), "--vehicle", "HL93-TANDEM", "--lane", "LANE1"}, out, err), 0)
        << err.str();
    // Two equal axles a = 1.2 apart, 55 kN a wheel on each beam: the largest moment at
    // mid-span, with the axles either side of it, is P (L - a) / 4 = 55 x 9.4 = 517 (mid-span
    // is a station and a position of each axle).
    for (const char* row : {"      1       1    10.000      517.000", "      3       1    10.000      517.000"})
        EXPECT_NE(out.str().find(row), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("wheel positions stood on no part"), std::string::npos) << out.str();
    // The tandem's design lane load, 3 m wide, finds no deck between two bare beams (its
    // strips lie beside them): told, and nothing added.
    EXPECT_NE(out.str().find("With its lane load 9.3 per length over a width of 3, in 200 parts"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Warning: 6000 parts of the lane load stood on no part of the grid"), std::string::npos)
        << out.str();
    auto s = p.open();
    s->Control.ForceUnit = "T";
    store::SaveControlAndDircectory(*s);
    std::ostringstream o, e;
    EXPECT_EQ(cli::movingCommand({p.master().string(), "--vehicle", "HL93-TANDEM", "--lane", "LANE1"}, o, e), 1);
    EXPECT_NE(e.str().find("is given in kN and m; the project's units are T and m."), std::string::npos) << e.str();
}

TEST(MovingLoads, AnInfluenceSurfaceFromOneSolutionIsTheClosedFormInfluenceLine)
{
    // The interior support moment of two equal spans L (the three-moment equation, as
    // above) and the mid-span deflection of a simple span under a unit load at a <= L/2,
    // -a (3 L^2 - 4 a^2) / (48 EI), at every tenth of a span.
    constexpr double L = 8.0;
    std::vector<double> xs;
    for (int k = 0; k <= 20; ++k) xs.push_back(L * k / 10);
    ProjectBuilder p("INFL");
    const engine::Model m = beam(p, xs, {0, 10, 20}, 0);
    engine::GridSolver solver(m);
    engine::InfluenceResult support;
    support.element = 10, support.station = 1, support.force = 2;
    const std::vector<double> MB = engine::influenceSurface(solver, support);
    EXPECT_EQ(solver.rightHandSides(), 1);
    ASSERT_EQ(MB.size(), 22u);
    for (int n = 1; n <= 21; ++n) {
        const double x = xs[static_cast<std::size_t>(n - 1)], a = x <= L ? x : 2 * L - x;
        EXPECT_NEAR(MB[static_cast<std::size_t>(n)], -a * (L * L - a * a) / (4 * L * L), 1e-9) << "node " << n;
    }
    // The same as the load walked over the nodes, one solution per position.
    const store::Lane lane{"L", {{0, 0}, {2 * L, 0}}, L / 10};
    const auto positions = engine::vehiclePositions(vehicle({{1.0, 0}}), lane, lane.step, false);
    engine::forEachPosition(solver, positions, store::AreaRule::TwoWay,
                            [&](std::size_t k, const engine::ElementForcePass& pass) {
                                const store::ForceRecordView rec(pass.records().data() + pass.offset(10), 0);
                                EXPECT_NEAR(rec.force(1, 2), MB[k + 1], 1e-9);
                            });

    constexpr double S = 10.0, EI = E * I;
    std::vector<double> ys;
    for (int k = 0; k <= 10; ++k) ys.push_back(S * k / 10);
    ProjectBuilder q("DEFL");
    const engine::Model simple = beam(q, ys, {0, 10}, 0);
    engine::GridSolver simpleSolver(simple);
    engine::InfluenceResult mid;
    mid.atNode = true, mid.node = 6, mid.dof = 1;
    const std::vector<double> w = engine::influenceSurface(simpleSolver, mid);
    for (int n = 1; n <= 11; ++n) {
        const double x = ys[static_cast<std::size_t>(n - 1)], a = std::min(x, S - x);
        EXPECT_NEAR(w[static_cast<std::size_t>(n)], -a * (3 * S * S - 4 * a * a) / (48 * EI), 1e-12) << "node " << n;
    }

    // The command: a row of the CSV, and what it refuses.
    const fs::path csv = p.dir().path() / "influence.csv";
    std::ostringstream out, err;
    ASSERT_EQ(cli::influenceCommand(
                  {p.master().string(), "--element", "10", "--station", "1", "--force", "M", "--csv", csv.string()},
                  out, err),
              0)
        << err.str();
    EXPECT_NE(out.str().find("Influence of M at element 10, station 1"), std::string::npos) << out.str();
    const std::string table = readFile(csv);
    EXPECT_EQ(table.rfind("node,x,y,value\n1,0,0,0\n", 0), 0u) << table;
    // a = 0.8: -0.8 (64 - 0.64) / 256 = -0.198.
    EXPECT_NE(table.find("\n2,0.8,0,-0.198\n"), std::string::npos) << table;
    struct Refusal {
        cli::Args args;
        int code;
        std::string message;
    };
    const std::string master = p.master().string();
    for (const Refusal& r : std::vector<Refusal>{
             {{master, "--element", "10", "--station", "2", "--force", "M"}, 1, "Element 10 has stations 0 to 1."},
             {{master, "--node", "99"}, 1, "The project has no node 99 (it has 21)."},
             {{master, "--element", "10", "--force", "M"}, 2, "give --element, --station and --force"},
             {{master, "--node", "3", "--force", "M"}, 2, "give either a station"},
             {{master, "--element", "1", "--station", "0", "--force", "X"}, 2, "--force must be M, V or T."},
         }) {
        std::ostringstream o, e;
        EXPECT_EQ(cli::influenceCommand(r.args, o, e), r.code) << r.message;
        EXPECT_NE(e.str().find(r.message), std::string::npos) << e.str();
    }
}

TEST(MovingLoads, WheelsOffTheGridAreCountedAndAMechanismIsRefused)
{
    ProjectBuilder p("OFF");
    const engine::Model m = beam(p, {0, 5, 10}, {0, 2}, 0);
    // The lane runs 2 beyond the beam's end: the positions with the axle there load nothing.
    const store::Lane lane{"L", {{0, 0}, {12, 0}}, 1.0};
    const engine::MovingEnvelope env = engine::movingLoadEnvelope(m, vehicle({{10, 0}}), lane);
    EXPECT_EQ(env.offGridWheels, 2 * 2); // at 11 and 12, each way
    // A step far too small for the lane is refused before anything is walked.
    try {
        engine::vehiclePositions(vehicle({{10, 0}}), lane, 1e-6);
        ADD_FAILURE() << "twelve million positions were walked";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("gives 12000000 positions each way; at most 100000 are walked"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_NEAR(env.max[env.station(1, 1)][2].value, 10 * 10 / 4.0, 1e-9);

    ProjectBuilder q("LOOSE");
    const engine::Model loose = beam(q, {0, 5, 10}, {0}, 0); // held at one end only
    EXPECT_THROW(engine::GridSolver{loose}, engine::MechanismError);
    // A profile that needs more than one block of the work limit is refused, not paged.
    ProjectBuilder g("BLOCKS");
    grillage(g, 2.0);
    g.loadCase(1).uniform = {{1, -1.0}};
    g.write();
    const engine::Model grid = engine::readModel(*g.open());
    EXPECT_NO_THROW(engine::GridSolver{grid});
    try {
        engine::GridSolver{grid, {}, 200};
        ADD_FAILURE() << "a work limit of 200 cells held the profile";
    } catch (const engine::MechanismError&) {
        ADD_FAILURE() << "a mechanism";
    } catch (const Error&) {
    }
}

TEST(MovingLoads, TheCommandPrintsEveryStationOrWritesTheCsvAndRefusesWhatItCannotUse)
{
    ProjectBuilder p("CMD");
    beam(p, {0, 5, 10}, {0, 2}, 1);
    store::ProjectExtensions x;
    x.vehicles = {{"AXLE100", {{100, 0}}, 0}};
    x.lanes = {{"LANE1", {{{0, 0}}, {{10, 0}}}, 2.5}};
    store::writeExtensions(*p.open(), x);
    const std::string master = p.master().string();
    std::ostringstream out, err;
    ASSERT_EQ(cli::movingCommand({master, "--vehicle", "AXLE100", "--lane", "LANE1"}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("step 2.5: 10 positions"), std::string::npos) << out.str();
    // Element 1's end, at mid-span: PL/4 with the load there, going forward.
    std::istringstream lines(out.str());
    std::string line, midSpan;
    while (std::getline(lines, line))
        if (line.rfind("      1       2     5.000", 0) == 0) midSpan = line;
    EXPECT_NE(midSpan.find("250.000        fwd 5"), std::string::npos) << out.str();

    const fs::path csv = p.dir().path() / "moving.csv";
    std::ostringstream out2, err2;
    ASSERT_EQ(
        cli::movingCommand({master, "--vehicle", "AXLE100", "--lane", "LANE1", "--step", "5", "--csv", csv.string()},
                           out2, err2),
        0)
        << err2.str();
    EXPECT_NE(out2.str().find("step 5: 6 positions"), std::string::npos) << out2.str();
    const std::string table = readFile(csv);
    EXPECT_EQ(table.rfind("element,station,x,force,extreme,value,direction,distance,T,V,M\n", 0), 0u);
    EXPECT_NE(table.find("\n1,2,5,M,max,250,fwd,5,"), std::string::npos) << table;
    // The nodes follow: the supports carry the whole axle when it stands on them.
    EXPECT_NE(table.find("\n\nnode,result,extreme,value,direction,distance,w,rx,ry\n1,w,max,0,"), std::string::npos)
        << table;
    EXPECT_NE(table.find("\nnode,result,extreme,value,direction,distance,Rz,Mx,My\n"), std::string::npos) << table;
    EXPECT_TRUE(table.find("\n1,Rz,max,100,fwd,0,100,") != std::string::npos ||
                table.find("\n1,Rz,min,-100,fwd,0,-100,") != std::string::npos)
        << table;

    // Steps of 3 miss mid-span (200 with the axle at 6); refined, the governing moment is
    // P L / 4 with the axle found at 5.
    std::ostringstream out3, err3;
    ASSERT_EQ(
        cli::movingCommand({master, "--vehicle", "AXLE100", "--lane", "LANE1", "--step", "3", "--refine"}, out3, err3),
        0)
        << err3.str();
    EXPECT_NE(out3.str().find("governing extremes"), std::string::npos) << out3.str();
    // Mid-span is two stations, the end of element 1 and the start of element 2: the first
    // of the equal stepped values is refined.
    std::istringstream lines3(out3.str());
    std::string midSpan3;
    while (std::getline(lines3, line))
        if (line.rfind("      1       2     5.000", 0) == 0 || line.rfind("      2       0     0.000", 0) == 0)
            midSpan3 += line + "\n";
    EXPECT_NE(midSpan3.find("250.000        fwd 5 "), std::string::npos) << out3.str();
    // The largest end rotation, P L^2 / (9 sqrt(3) EI) with the axle at L (1 - 1/sqrt(3))
    // from that end (e.g. Gere and Timoshenko, Mechanics of Materials, the simple beam with
    // a concentrated load): 0.032075 at 4.2265 from node 1, coming back.
    const double L = 10, theta = 100 * L * L / (9 * std::sqrt(3.0) * E * I);
    EXPECT_NEAR(theta, 0.032075, 5e-7);
    EXPECT_NE(out3.str().find("     0.032075  back 4.2265"), std::string::npos) << out3.str();

    // What it cannot use: a usage error, a name the project does not have, a bad vehicle.
    const fs::path none = p.dir().path() / "none.csv";
    struct Refusal {
        cli::Args args;
        int code;
        std::string message;
    };
    const std::vector<Refusal> refusals = {
        {{master, "--vehicle", "AXLE100", "--csv", none.string()}, 2, "--lane NAME is missing."},
        {{master, "--vehicle", "AXLE100", "--lane", "LANE1", "--step", "0", "--csv", none.string()},
         2,
         "--step must be a distance greater than 0."},
        {{master, "--vehicle", "BUS", "--lane", "LANE1", "--csv", none.string()},
         1,
         "The project has no vehicle \"BUS\" (its vehicles: \"AXLE100\"; the published ones: \"HL93-TRUCK\", "
         "\"HL93-TANDEM\", \"LM1-TS1\", \"LM1-TS2\", \"LM1-TS3\")."},
        {{master, "--vehicle", "AXLE100", "--lane", "LANE9", "--csv", none.string()},
         1,
         "The project has no lane \"LANE9\" (its lanes: \"LANE1\")."},
    };
    for (const Refusal& r : refusals) {
        std::ostringstream o, e;
        EXPECT_EQ(cli::movingCommand(r.args, o, e), r.code) << r.message;
        EXPECT_NE(e.str().find(r.message), std::string::npos) << e.str();
    }
    // A lane beside the beam loads nothing: refused rather than an envelope of zeros.
    x.lanes.push_back({"ASIDE", {{{0, 3}}, {{10, 3}}}, 1.0});
    store::writeExtensions(*p.open(), x);
    std::ostringstream o1, e1;
    EXPECT_EQ(cli::movingCommand({master, "--vehicle", "AXLE100", "--lane", "ASIDE", "--csv", none.string()}, o1, e1),
              1);
    EXPECT_NE(e1.str().find("No wheel of the vehicle \"AXLE100\" stands on the grid anywhere along the lane \"ASIDE\""),
              std::string::npos)
        << e1.str();
    x.vehicles[0].axles[0].load = -1;
    store::writeExtensions(*p.open(), x);
    std::ostringstream o, e;
    EXPECT_EQ(cli::movingCommand({master, "--vehicle", "AXLE100", "--lane", "LANE1", "--csv", none.string()}, o, e), 1);
    EXPECT_NE(e.str().find("an axle load is a positive number"), std::string::npos) << e.str();
    EXPECT_FALSE(fs::exists(none));
}

} // namespace
} // namespace vkr::test
