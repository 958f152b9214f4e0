// A moving load in combinations and envelopes against closed forms: a simple span under a
// static uniform load case and a point load walked over it. With w the uniform load, P the
// moving load, L the span and x a station, the static moment is w x (L - x) / 2 and its
// shear w (L / 2 - x); a point load at x gives the largest moment there, P x (L - x) / L,
// with the shear -P x / L just beyond it, and never hogs the span.
#include "app/cli/Options.h"
#include "common/Numbers.h"
#include "design/AnalysedBeams.h"
#include "engine/MovingResultSource.h"
#include "reports/Envelope.h"
#include "reports/ReportCommand.h"
#include "reports/ReportCommon.h"
#include "store/Extensions.h"
#include "support/ProjectBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vkr::test {
namespace {

constexpr double W = 2.0, P = 100.0, L = 10.0;
constexpr double F1 = 1.25, F2 = 1.75, IM = 0.33;

// The span in two elements of 5 with three additional sections each: stations every 1.25;
// element 1's station 2 is at L / 4, its station 4 at mid-span.
struct Span {
    ProjectBuilder p{"SPAN"};
    std::unique_ptr<store::AppState> s;

    explicit Span(double movingFactor = F2)
    {
        engine::installMovingResultSource();
        p.material(2.0e8, 0.02, 1.0e-4, 8.0e7, 2.0e-4);
        for (double x : {0.0, 5.0, 10.0}) p.node(x, 0);
        p.lock(1, 1, 1, 0);
        p.lock(3, 1, 1, 0);
        p.element(1, 2, 1, 0, 3);
        p.element(2, 3, 1, 0, 3);
        p.loadCase(1).uniform = {{1, -W}, {2, -W}};
        store::ProjectExtensions x;
        x.vehicles = {{"AXLE", {{P, 0}}, 0}};
        x.lanes = {{"LANE1", {{0, 0}, {L, 0}}, 0.25}};
        x.movingLoads = {{"TRUCK1", "AXLE", "LANE1", std::nullopt, IM}};
        x.combinations = {{"ULS-M", {{1, F1}}, {{"TRUCK1", movingFactor}}}, {"SLS", {{1, 1.0}}, {}}};
        x.envelopes = {{"ENV", {std::string("ULS-M"), std::string("SLS")}},
                       {"ENV2", {std::string("TRUCK1"), std::string("SLS")}}};
        s = solveWith(p, x);
    }

    std::vector<reports::EnvelopeRow> forces(const std::string& name) const
    {
        const std::vector<std::int32_t> records = reports::readElementRecords(*s);
        const std::vector<int> both{1, 2};
        return reports::forceEnvelope(*s, reports::envelopeMembers(*s, name),
                                      store::ElementsView<>(records.data(), s->Control.ElementCount), both);
    }
};

double staticMoment(double x) { return W * x * (L - x) / 2; }
double staticShear(double x) { return W * (L / 2 - x); }

TEST(MovingCombination, AddsTheFactoredVehicleToTheStaticResultExtremeByExtreme)
{
    const double g = F2 * (1 + IM);
    Span span;
    const auto rows = span.forces("ULS-M");
    ASSERT_EQ(rows.size(), 10u);
    // The program's sign of shear: that of the static combination's at L / 4.
    const std::vector<std::int32_t> records = reports::readElementRecords(*span.s);
    const std::vector<int> first{1};
    const double sign =
        reports::readSelectedElementResults(*span.s, reports::LoadSelection::namedCombination("SLS"),
                                            store::ElementsView<>(records.data(), span.s->Control.ElementCount), first)
                    .record(1)
                    .force(2, 1) > 0
            ? 1.0
            : -1.0;
    struct Case {
        std::size_t row;
        double x;
    };
    for (const Case& c : {Case{2, 2.5}, Case{3, 3.75}, Case{4, 5.0}}) {
        SCOPED_TRACE("x = " + std::to_string(c.x));
        const reports::EnvelopeRow& r = rows[c.row];
        EXPECT_NEAR(r.position, c.x, 1e-12);
        const double mMax = F1 * staticMoment(c.x) + g * P * c.x * (L - c.x) / L;
        EXPECT_NEAR(r.max[2].value, mMax, 1e-9 * mMax);
        // Min with min: the vehicle never hogs, so the smallest is the static part alone.
        EXPECT_NEAR(r.min[2].value, F1 * staticMoment(c.x), 1e-9 * mMax);
        // The concurrent shear of the largest moment: the static shear plus the vehicle's
        // just beyond it, both in the program's sign of the static shear.
        const double expected = F1 * staticShear(c.x) - g * P * c.x / L;
        EXPECT_NEAR(r.max[2].concurrent[1], sign * expected, 1e-9 * P);
        EXPECT_DOUBLE_EQ(r.max[2].concurrent[2], r.max[2].value);
        EXPECT_EQ(r.max[2].member, "TRUCK1 fwd " + common::shortestDecimal(c.x));
    }
}

TEST(MovingCombination, ANegativeFactorTakesTheVehiclesSmallestForTheLargestSum)
{
    Span span(-1.0);
    const reports::EnvelopeRow mid = span.forces("ULS-M")[4];
    EXPECT_NEAR(mid.max[2].value, F1 * staticMoment(5), 1e-9 * P * L);
    EXPECT_NEAR(mid.min[2].value, F1 * staticMoment(5) - (1 + IM) * P * L / 4, 1e-9 * P * L);
}

TEST(MovingCombination, AMovingLoadAloneAndInAnEnvelopeWithAStaticCombination)
{
    Span span;
    const reports::EnvelopeRow alone = span.forces("TRUCK1")[4];
    EXPECT_NEAR(alone.max[2].value, (1 + IM) * P * L / 4, 1e-9 * P * L);
    EXPECT_NEAR(alone.min[2].value, 0.0, 1e-9 * P * L);
    EXPECT_EQ(alone.max[2].member, "TRUCK1 fwd 5");

    // The largest by the combination with the vehicle, the smallest by the static one.
    const reports::EnvelopeRow env = span.forces("ENV")[4];
    const double mMax = F1 * staticMoment(5) + F2 * (1 + IM) * P * L / 4;
    EXPECT_NEAR(env.max[2].value, mMax, 1e-9 * mMax);
    EXPECT_EQ(env.max[2].member, "ULS-M: TRUCK1 fwd 5");
    EXPECT_NEAR(env.min[2].value, staticMoment(5), 1e-9 * mMax);
    EXPECT_EQ(env.min[2].member, "SLS");
    // A moving load as a member of an envelope: named by its position alone.
    const reports::EnvelopeRow env2 = span.forces("ENV2")[4];
    EXPECT_NEAR(env2.max[2].value, (1 + IM) * P * L / 4, 1e-9 * mMax); // above w L^2 / 8
    EXPECT_EQ(env2.max[2].member, "TRUCK1 fwd 5");
    EXPECT_NEAR(env2.min[2].value, 0.0, 1e-9 * mMax);
    EXPECT_EQ(env2.min[2].member.rfind("TRUCK1 ", 0), 0u) << env2.min[2].member;
    // At the nodes too: the mid-span deflection's worst is the moving combination's.
    const auto w =
        reports::displacementEnvelope(*span.s, reports::envelopeMembers(*span.s, "ENV"), std::vector<int>{2});
    ASSERT_EQ(w.size(), 1u);
    const reports::EnvelopeValue& worst =
        std::fabs(w[0].max[0].value) > std::fabs(w[0].min[0].value) ? w[0].max[0] : w[0].min[0];
    EXPECT_EQ(worst.member, "ULS-M: TRUCK1 fwd 5");
}

TEST(MovingCombination, IsChosenWhereEnvelopesAreAndNeverAsOneSetOfResults)
{
    Span span;
    const store::AppState& s = *span.s;
    const auto offered = reports::resultChoices(s, reports::Envelopes::Offered);
    const auto left = reports::resultChoices(s, reports::Envelopes::Left);
    EXPECT_EQ(offered, (std::vector<std::string>{"Combination", "1", "ULS-M", "SLS", "ENV", "ENV2", "TRUCK1"}));
    EXPECT_EQ(left, (std::vector<std::string>{"Combination", "1", "SLS"}));
    for (const std::string name : {"ULS-M", "TRUCK1", "ENV"}) {
        const reports::LoadSelection sel = reports::selectionFromText(s, name);
        EXPECT_TRUE(sel.isEnvelope()) << name;
        EXPECT_EQ(sel.text(), name);
        EXPECT_EQ(reports::selectionFromText(s, sel.text()), sel);
        EXPECT_NO_THROW(reports::requireKnownCase(s, sel));
    }
    EXPECT_FALSE(reports::isMovingSelection(s, "ENV"));
    EXPECT_TRUE(reports::isMovingSelection(s, "ULS-M"));
    // Its static part alone would be a wrong answer.
    EXPECT_THROW(reports::namedCombinationFactors(s, "ULS-M"), Error);
    EXPECT_THROW(reports::readSelectedElementResults(s, reports::LoadSelection::namedCombination("ULS-M"),
                                                     store::ElementsView<>(nullptr, 0)),
                 Error);
}

TEST(MovingCombination, TheReportCommandTakesItByComboOrEnvelope)
{
    Span span;
    const std::string master = span.p.master().string();
    for (const std::vector<std::string>& how :
         {std::vector<std::string>{"--combo", "ULS-M"}, std::vector<std::string>{"--envelope", "ULS-M"}}) {
        std::vector<std::string> args{master, "stresses", "--list", "1"};
        args.insert(args.end(), how.begin(), how.end());
        store::AppState s;
        std::ostringstream out, err;
        const auto r = reports::runReportCommand(cli::parseReportCommand(args), s, out, err);
        ASSERT_TRUE(r) << err.str();
        EXPECT_EQ(r->shown.front(), "Combination ULS-M: 1.25 x LC1 + 1.75 x TRUCK1 x 1.33");
        const auto line = std::find_if(r->shown.begin(), r->shown.end(), [](const std::string& l) {
            return l.find("TRUCK1 fwd 5") != std::string::npos;
        });
        EXPECT_NE(line, r->shown.end()) << out.str();
    }
    // The node tables take it too.
    for (const char* table : {"displacements", "reactions"}) {
        store::AppState s;
        std::ostringstream out, err;
        EXPECT_TRUE(
            reports::runReportCommand(cli::parseReportCommand({master, table, "--envelope", "TRUCK1"}), s, out, err))
            << table << ": " << err.str();
    }
}

TEST(MovingCombination, NodeDisplacementsAndReactionsAddTheVehiclesExtremesToTheStaticOnes)
{
    // Mid-span deflection: 5 w L^4 / (384 EI) under the uniform load, P L^3 / (48 EI) with
    // the load at mid-span (never the other way on a simple span); the reaction at node 1:
    // w L / 2 and, with the load over the support, P (0 with it at the far end).
    constexpr double EI = 2.0e8 * 1.0e-4;
    const double g = F2 * (1 + IM);
    Span span;
    const std::vector<int> nodes{1, 2, 3};
    const std::vector<reports::EnvelopeMember> slsMember{{"SLS", {{1, 1.0}}, {}}};
    const auto sls = reports::displacementEnvelope(*span.s, slsMember, nodes);
    const auto uls = reports::displacementEnvelope(*span.s, reports::envelopeMembers(*span.s, "ULS-M"), nodes);
    const double wStatic = sls[1].max[0].value;
    ASSERT_NEAR(std::fabs(wStatic), 5 * W * std::pow(L, 4) / (384 * EI), 1e-9);
    const double down = wStatic < 0 ? -1.0 : 1.0;
    const double wMoving = P * std::pow(L, 3) / (48 * EI);
    const reports::EnvelopeValue& worst = down < 0 ? uls[1].min[0] : uls[1].max[0];
    const reports::EnvelopeValue& least = down < 0 ? uls[1].max[0] : uls[1].min[0];
    EXPECT_NEAR(worst.value, F1 * wStatic + down * g * wMoving, 1e-9);
    EXPECT_NEAR(least.value, F1 * wStatic, 1e-9);
    EXPECT_EQ(worst.member, "TRUCK1 fwd 5") << worst.member;
    // The rotations concurrent with the worst deflection: none at mid-span, by symmetry.
    EXPECT_NEAR(worst.concurrent[2], 0.0, 1e-12);

    const auto r = reports::reactionEnvelope(*span.s, reports::envelopeMembers(*span.s, "ULS-M"));
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front().item, 1);
    const double up = (r.front().max[0].value + r.front().min[0].value) > 0 ? 1.0 : -1.0;
    const reports::EnvelopeValue& most = up > 0 ? r.front().max[0] : r.front().min[0];
    const reports::EnvelopeValue& leastR = up > 0 ? r.front().min[0] : r.front().max[0];
    EXPECT_NEAR(most.value, up * (F1 * W * L / 2 + g * P), 1e-9 * P);
    EXPECT_NEAR(leastR.value, up * F1 * W * L / 2, 1e-9 * P);
    EXPECT_NE(most.member.find("TRUCK1"), std::string::npos);
}

TEST(MovingCombination, TheDesignTakesTheGoverningForceSetWithItsPosition)
{
    Span span;
    const store::AppState& s = *span.s;
    const design::AnalysedGrid grid = design::AnalysedGrid::read(s);
    const design::StationList moving = design::readStations(s, grid, reports::selectionFromText(s, "ULS-M"), {1});
    const design::StationList statics = design::readStations(s, grid, reports::selectionFromText(s, "SLS"), {1});
    EXPECT_EQ(moving.caseLine.rfind("Combination ULS-M: 1.25 x LC1 + 1.75 x TRUCK1 x 1.33", 0), 0u) << moving.caseLine;
    auto at = [](const design::StationList& l, double x, const std::string& set) {
        return std::find_if(l.stations.begin(), l.stations.end(), [&](const design::ForceStation& f) {
            return std::fabs(f.x - x) < 1e-9 && f.forceSet.rfind(set, 0) == 0;
        });
    };
    const auto mid = at(moving, 5, "+M");
    const auto sls = at(statics, 5, "");
    ASSERT_NE(mid, moving.stations.end());
    ASSERT_NE(sls, statics.stations.end());
    EXPECT_NE(mid->forceSet.find("TRUCK1 fwd 5"), std::string::npos) << mid->forceSet;
    // In the design's units: the ratio to the static mid-span moment w L^2 / 8 is free of them.
    const double ratio = (F1 * staticMoment(5) + F2 * (1 + IM) * P * L / 4) / staticMoment(5);
    EXPECT_NEAR(mid->M / sls->M, ratio, 1e-9 * ratio);
}

TEST(MovingCombination, AChangedModelIsWalkedAgainAndAStaleOneRefused)
{
    Span span;
    EXPECT_NEAR(span.forces("TRUCK1")[4].max[2].value, (1 + IM) * P * L / 4, 1e-9 * P * L);
    // The span shortened to 8: at x = 5 the vehicle now gives P 5 (8 - 5) / 8.
    span.p.moveNode(3, 8, 0);
    span.p.write();
    EXPECT_THROW(span.forces("TRUCK1"), Error); // the results (and a walk) of the old model
    span.s = solveWith(span.p, store::readExtensions(*span.s));
    EXPECT_NEAR(span.forces("TRUCK1")[4].max[2].value, (1 + IM) * P * 5 * 3 / 8, 1e-9 * P * L);
    // The impact factor is the moving load's own: edited, it counts at once.
    store::ProjectExtensions x = store::readExtensions(*span.s);
    x.movingLoads[0].impact = 0;
    store::writeExtensions(*span.s, x);
    EXPECT_NEAR(span.forces("TRUCK1")[4].max[2].value, P * 5 * 3 / 8, 1e-9 * P * L);
}

} // namespace
} // namespace vkr::test
