// Named combinations and envelopes where the engineer looks at them: the graphics window's
// curves, the plot command and the result windows.
#include "app/cli/Options.h"
#include "graphics/PlotBrowser.h"
#include "graphics/PlotPrint.h"
#include "graphics/PlotView.h"
#include "reports/ResultBrowser.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedDialogs.h"
#include "ui/Clock.h"
#include "TwoSpans.h"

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
    EXPECT_THROW(cli::parsePlotCommand({"P.dirc", "--show", "moment", "--png", "m.png", "--combo", "A", "--envelope",
                                        "B"}),
                 UsageError);
    EXPECT_THROW(cli::parsePlotCommand({"P.dirc", "--show", "moment", "--png", "m.png", "--envelope", ""}),
                 UsageError);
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
    EXPECT_TRUE(dialogs.boxes().empty());
}

} // namespace
} // namespace vkr::test
