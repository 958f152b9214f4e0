// Named combinations and envelopes where the engineer looks at them: the graphics window's
// curves, the plot command and the result windows.
#include "TwoSpans.h"
#include "app/cli/Options.h"
#include "common/Numbers.h"
#include "design/AllSectionsDesign.h"
#include "design/AnalysedBeams.h"
#include "design/UnitConversion.h"
#include "graphics/PlotBrowser.h"
#include "graphics/PlotPrint.h"
#include "graphics/PlotView.h"
#include "reports/ResultBrowser.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "ui/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vkr::test {
namespace {

using graphics::Component;
using graphics::Picture;
using reports::LoadSelection;

std::unique_ptr<store::AppState> patternLoading(TwoSpans& t)
{
    auto s = t.solved();
    store::ProjectExtensions x = ulsCombinations();
    x.envelopes.push_back({"LL", {2, 3, 4}});
    store::writeExtensions(*s, x);
    return s;
}

graphics::ViewSettings showing(Picture picture, LoadSelection load)
{
    graphics::ViewSettings v;
    v.picture = picture;
    v.load = std::move(load);
    v.showMax = true;
    return v;
}

std::size_t linesIn(const ui::RecordingCanvas& c, ui::Rgb color)
{
    const auto lines = c.opsOf(ui::RecordingCanvas::Kind::Line);
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const auto& op) { return op.color == color; }));
}

TEST(EnvelopeViews, TheGraphicsDrawAnEnvelopesLargerAndSmallerCurvesToOneScale)
{
    TwoSpans t({1, 1, 1, 1}, 15); // stations every L/16
    auto s = patternLoading(t);
    graphics::PlotView view(*s);
    view.open();
    ui::RecordingCanvas c(8784, 8208);
    const graphics::DrawResult r = view.draw(&c, showing(Picture::Moment, LoadSelection::envelopeOf("LL")));
    ASSERT_EQ(r.status, graphics::DrawStatus::Drawn) << r.message;
    EXPECT_EQ(r.loadFactorText, "envelope LL of LC2, LC3, LC4");

    // Pattern live load: the largest span moment 49/512 qL^2 (span 1 alone), the smallest
    // the support's -qL^2/8 (both spans); each curve labels its own extreme.
    const double qL2 = q * L * L;
    const auto& larger = (*view.forces())[Component::Moment];
    const auto& smaller = (*view.smallerForces())[Component::Moment];
    EXPECT_NEAR(larger.largest, 49.0 / 512 * qL2, 1e-3);
    EXPECT_NEAR(smaller.smallest, -qL2 / 8, 1e-3);
    // Between them lie the moments of every member: at the support the larger curve is the
    // least hogging one, -qL^2/16 with one span loaded.
    EXPECT_NEAR(larger.value[16], -qL2 / 16, 1e-3);
    EXPECT_EQ(larger.scale, smaller.scale);
    EXPECT_FLOAT_EQ(larger.reference, static_cast<float>(qL2 / 8));
    const auto texts = c.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "7.7 kN-m"), texts.end()) << ::testing::PrintToString(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "-10.0 kN-m"), texts.end());
    // Both curves are drawn, each element from node to node through its 17 stations.
    EXPECT_EQ(linesIn(c, graphics::componentColor(Component::Moment)), 2u * 18);
    EXPECT_EQ(linesIn(c, graphics::palette::EnvelopeMin), 2u * 18);

    // The deflected shapes: the largest upward and downward deflection of every node.
    ui::RecordingCanvas d(8784, 8208);
    ASSERT_EQ(view.draw(&d, showing(Picture::Deflection, LoadSelection::envelopeOf("LL"))).status,
              graphics::DrawStatus::Drawn);
    EXPECT_EQ(view.deflection()->scale, view.smallerDeflection()->scale);
    EXPECT_GT(linesIn(d, graphics::palette::EnvelopeMin), 0u);
}

TEST(EnvelopeViews, ANamedCombinationIsDrawnAndPrintedByItsName)
{
    TwoSpans t;
    auto s = patternLoading(t);
    graphics::PlotView view(*s);
    view.open();
    ui::RecordingCanvas c(8784, 8208);
    const graphics::DrawResult r = view.draw(&c, showing(Picture::Moment, LoadSelection::namedCombination("ULS2")));
    ASSERT_EQ(r.status, graphics::DrawStatus::Drawn) << r.message;
    EXPECT_EQ(r.loadFactorText, "ULS2: 1.4 x LC1 + 1.7 x LC4");
    EXPECT_EQ(view.smallerForces(), nullptr);
    // The support moment of both spans loaded: -(1.4 w + 1.7 q) L^2 / 8.
    EXPECT_NEAR((*view.forces())[Component::Moment].smallest, -(1.4 * w + 1.7 * q) * L * L / 8, 1e-3);

    EXPECT_EQ(graphics::plotHeadLines(*s, LoadSelection::namedCombination("ULS2")),
              (std::vector<std::string>{"", "       > LOAD CASE ==> Combination ULS2",
                                        "          Load Factor : 1.4 x LC1 + 1.7 x LC4", ""}));
    EXPECT_EQ(graphics::plotHeadLines(*s, LoadSelection::envelopeOf("ULS"))[2], "          Extremes of : ULS1, ULS2");

    // A name the project lost since is told under the picture, and nothing is drawn.
    store::writeExtensions(*s, {});
    ui::RecordingCanvas e(8784, 8208);
    const graphics::DrawResult gone = view.draw(&e, showing(Picture::Shear, LoadSelection::envelopeOf("LL")));
    EXPECT_EQ(gone.status, graphics::DrawStatus::NoResults);
    EXPECT_EQ(gone.message, "There is no envelope named \"LL\" in this project.");
}

TEST(EnvelopeViews, TheGraphicsWindowAndThePlotCommandOfferThemByName)
{
    TwoSpans t;
    auto s = patternLoading(t);
    ui::ScriptedDialogs dialogs;
    graphics::PlotBrowser b(*s, dialogs);
    ASSERT_TRUE(b.open(false, ui::FixedClock({})));
    EXPECT_EQ(b.loadCaseChoices(),
              (std::vector<std::string>{"Combination", "1", "2", "3", "4", "ULS1", "ULS2", "ULS", "LL"}));
    b.select(Picture::Moment);
    EXPECT_TRUE(b.setLoadCase("LL"));
    EXPECT_EQ(b.settings().load, LoadSelection::envelopeOf("LL"));
    EXPECT_FALSE(b.setLoadCase("LL"));
    EXPECT_EQ(b.draw(nullptr).status, graphics::DrawStatus::Drawn);

    struct Case {
        cli::Args args;
        LoadSelection load;
    };
    const Case cases[] = {
        {{"--combo", "ULS1"}, LoadSelection::namedCombination("ULS1")},
        {{"--envelope", "LL"}, LoadSelection::envelopeOf("LL")},
        {{"--case", "2"}, LoadSelection::loadCase(2)},
    };
    for (const Case& k : cases) {
        cli::Args args{"P.dirc", "--show", "moment", "--png", "m.png"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        EXPECT_EQ(cli::parsePlotCommand(args).settings.load, k.load);
    }
    EXPECT_THROW(
        cli::parsePlotCommand({"P.dirc", "--show", "moment", "--png", "m.png", "--combo", "A", "--envelope", "B"}),
        UsageError);
    EXPECT_THROW(cli::parsePlotCommand({"P.dirc", "--show", "moment", "--png", "m.png", "--envelope", ""}), UsageError);
}

TEST(EnvelopeViews, TheResultWindowsShowAnEnvelopesExtremesWithTheMembersThatGiveThem)
{
    TwoSpans t;
    auto s = patternLoading(t);
    ui::ScriptedDialogs dialogs;
    reports::ResultBrowser b(*s, dialogs, reports::ResultKind::Reactions);
    ASSERT_TRUE(b.open());
    EXPECT_EQ(b.loadCaseChoices().back(), "LL");
    ASSERT_TRUE(b.CboLC_Click("LL"));
    EXPECT_EQ(b.table().frameCaption, "<< Support Reaction Envelope LL >>");
    // The middle support: 5/4 qL with both spans loaded, 5/8 qL with one.
    const auto& lines = b.table().lines;
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines[3].find("25.00  LC4"), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find("12.50  LC2"), std::string::npos) << lines[3];
    // The summary: the largest reaction anywhere is the middle support's, the smallest the
    // far end lifted by span 1 alone (-qL/16).
    ASSERT_EQ(b.table().summary.size(), 3u);
    EXPECT_EQ(common::trimBlanks(b.table().summary[0].maxItem), "2");
    EXPECT_EQ(b.table().summary[0].maxValue, "25.00");
    EXPECT_EQ(b.table().summary[0].minValue, "-1.25");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST(EnvelopeViews, TheDesignTakesEveryGoverningForceSetAndNamesTheOneThatGoverns)
{
    TwoSpans t({1, 1, 1, 1}, 15);
    auto s = patternLoading(t);
    const design::AnalysedGrid grid = design::AnalysedGrid::read(*s);
    const design::StationList list = design::readStations(*s, grid, LoadSelection::envelopeOf("LL"), {1});
    EXPECT_EQ(list.frameCaption, "<< Envelope LL >>");

    // The middle support, element 1 at x = L. Largest -M: both spans loaded (LC4), -qL^2/8
    // with its concurrent shear 5/8 qL, also the largest |V| there (one span gives 9/16 qL).
    // Largest +M: one span loaded, -qL^2/16 (either span: equal to rounding). No torsion
    // anywhere, so no |T| set. Design units: kg and kg-m.
    const double kg = design::ConvForceToKg(1.0, s->Control.ForceUnit);
    std::vector<design::ForceStation> support;
    for (const auto& st : list.stations)
        if (st.x == L) support.push_back(st);
    ASSERT_EQ(support.size(), 2u);
    EXPECT_TRUE(support[0].forceSet == "+M LC2" || support[0].forceSet == "+M LC3") << support[0].forceSet;
    EXPECT_NEAR(support[0].M, -q * L * L / 16 * kg, 1e-6);
    EXPECT_EQ(support[1].forceSet, "-M |V| LC4");
    EXPECT_NEAR(support[1].M, -q * L * L / 8 * kg, 1e-6);
    EXPECT_NEAR(std::fabs(support[1].V), 5.0 / 8 * q * L * kg, 1e-6);
    // At 7L/16 the largest +M is span 1 alone (49/512 qL^2), the largest -M span 2 alone.
    for (const auto& st : list.stations)
        if (std::fabs(st.x - 7 * L / 16) < 1e-9 && st.forceSet.rfind("+M", 0) == 0) {
            EXPECT_NEAR(st.M, 49.0 / 512 * q * L * L * kg, 1e-6);
            EXPECT_EQ(st.forceSet.substr(st.forceSet.size() - 3), "LC2");
        }

    // Every set is designed; the larger hogging moment governs the support's steel.
    const design::AllSectionsTable table =
        design::buildAllSectionsTable(design::DesignCriteria{}, "4", false, list, grid);
    EXPECT_EQ(table.frameCaption, "<< Beam Design for Envelope LL >>");
    std::vector<const design::AllSectionsRow*> rows;
    for (const auto& r : table.rows)
        if (r.station.x == L) rows.push_back(&r);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GT(rows[1]->Ast, rows[0]->Ast);
    EXPECT_EQ(rows[1]->governs.substr(0, 5), "steel");
    EXPECT_NE(rows[1]->line.find("  -M |V| LC4  <- steel"), std::string::npos) << rows[1]->line;
    const reports::CsvTable csv = table.csv();
    EXPECT_EQ(csv.header.back(), "Governs");
    EXPECT_EQ(design::designedLoad(list, true), "ENVELOPE LL");

    // The windows offer the envelope; a chosen line's drawing names its force set.
    TempDir home;
    s->Project.ProgramDir = home.dir();
    ui::ScriptedDialogs dialogs;
    design::AllSectionsDesign window(*s, dialogs);
    ASSERT_TRUE(window.load());
    EXPECT_EQ(window.loadCaseChoices().back(), "LL");
    window.CboLC_Click("LL");
    EXPECT_EQ(window.tablePrintHead()[0], "> RC Beam Design for Envelope LL (d'= 4 cm)");
    const auto& all = window.table().rows;
    const auto at = std::find_if(all.begin(), all.end(), [](const auto& r) { return r.governs == "steel"; });
    ASSERT_NE(at, all.end());
    const auto block = window.drawingBlock(static_cast<int>(at - all.begin()));
    EXPECT_NE(block[3].find("Force set : " + at->station.forceSet + " (governs the steel)"), std::string::npos)
        << block[3];

    // The command takes --envelope like the windows.
    EXPECT_EQ(cli::parseAllSectionsCommand({"P.dirc", "--all-sections", "--envelope", "LL"}).selection,
              LoadSelection::envelopeOf("LL"));
}

} // namespace
} // namespace vkr::test
