#include "app/cli/Options.h"
#include "engine/SolutionDriver.h"
#include "graphics/Palette.h"
#include "graphics/PlotCommand.h"
#include "graphics/PlotView.h"
#include "reports/ReportCommand.h"
#include "store/ModelViews.h"
#include "store/ProjectFiles.h"
#include "store/ResultFiles.h"

#include "GraphicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace vkr;
using namespace vkr::graphics;
using namespace vkr::test;

namespace {

// The bundled example solved by the engine with a small work limit, so its element forces
// come in several block files.
struct SolvedExample {
    TempDir dir;
    store::AppState s;
    SolvedExample()
    {
        s.setClock(fixedClock());
        store::openProject(s, copyExample(dir).string());
        s.Solution.WorkLimit = 500; // result blocks of at most 500 - 154 reals: two per case
        engine::SolutionDriver driver(s);
        if (!driver.runComplete()) throw std::runtime_error("the example did not solve");
    }
};

ViewSettings moment(int loadCase)
{
    ViewSettings v;
    v.picture = Picture::Moment;
    v.load = loadCase == Combination ? vkr::reports::LoadSelection::combinationOfCases()
                                     : vkr::reports::LoadSelection::loadCase(loadCase);
    v.rotateX = " 30";
    v.rotateY = "150";
    return v;
}

} // namespace

TEST(ExampleProject, MomentDiagramsCloseOnEveryElementPerpendicularToIt)
{
    SolvedExample ex;
    ASSERT_GT(ex.s.Blocks.ResultBlockCount, 1);
    PlotView view(ex.s);
    view.open();
    ui::RecordingCanvas c(8784, 8208);
    ASSERT_EQ(view.draw(&c, moment(Combination)).status, DrawStatus::Drawn);

    std::vector<Op> lines;
    for (const auto& op : c.opsOf(Kind::Line))
        if (op.color == palette::LightRed) lines.push_back(op);
    const GraphicsModel& m = view.model();
    std::size_t at = 0;
    double largestComponent = 0;
    for (int e = 1; e <= m.elementCount(); ++e) {
        const ElementRecord& r = m.elements[static_cast<std::size_t>(e)];
        const Point e1 = view.fit().base[static_cast<std::size_t>(r.first)];
        const Point e2 = view.fit().base[static_cast<std::size_t>(r.second)];
        const double dx = e2.x - e1.x, dy = e2.y - e1.y, len = std::hypot(dx, dy);
        ASSERT_LE(at + static_cast<std::size_t>(r.sections) + 3, lines.size()) << "element " << e;
        EXPECT_NEAR(lines[at].x1, e1.x, 1e-3) << "element " << e;
        EXPECT_NEAR(lines[at].y1, e1.y, 1e-3) << "element " << e;
        for (int j = 1; j <= r.sections + 2; ++j) {
            const Op& l = lines[at + static_cast<std::size_t>(j) - 1];
            const double t = static_cast<double>(j - 1) / (r.sections + 1);
            const double ox = l.x2 - (e1.x + t * dx), oy = l.y2 - (e1.y + t * dy);
            EXPECT_NEAR((ox * dx + oy * dy) / len, 0, 0.01) << "element " << e << " section " << j;
            largestComponent = std::max({largestComponent, std::fabs(ox), std::fabs(oy)});
        }
        const Op& last = lines[at + static_cast<std::size_t>(r.sections) + 2];
        EXPECT_NEAR(last.x2, e2.x, 1e-3) << "element " << e;
        EXPECT_NEAR(last.y2, e2.y, 1e-3) << "element " << e;
        at += static_cast<std::size_t>(r.sections) + 3;
    }
    EXPECT_EQ(at, lines.size());
    EXPECT_NEAR(largestComponent, 576, 0.01); // the scale maps the largest ordinate part to 576
}

TEST(ExampleProject, CombinedForcesAreTheFactoredSumOfTheCases)
{
    // Element forces are linear in the loads, so the combination file must hold
    // f1 x case 1 + f2 x case 2 wherever it is read from (each value rounded to 0.001).
    SolvedExample ex;
    ASSERT_EQ(ex.s.Control.LoadCaseCount, 2);
    PlotView view(ex.s);
    view.open();
    ui::RecordingCanvas c(8784, 8208);
    auto values = [&](int lc, Component comp) {
        ViewSettings v = moment(lc);
        v.picture = comp == Component::Torsion ? Picture::Torsion
                    : comp == Component::Shear ? Picture::Shear
                                               : Picture::Moment;
        EXPECT_EQ(view.draw(&c, v).status, DrawStatus::Drawn);
        return (*view.forces())[comp].value;
    };
    for (Component comp : {Component::Torsion, Component::Shear, Component::Moment}) {
        // The per-case values come multiplied by their factors already.
        const auto a = values(ex.s.Cases.LoadCaseNumbers[1], comp);
        const auto b = values(ex.s.Cases.LoadCaseNumbers[2], comp);
        const auto sum = values(Combination, comp);
        ASSERT_EQ(a.size(), sum.size());
        for (std::size_t i = 0; i < sum.size(); ++i)
            EXPECT_NEAR(sum[i], a[i] + b[i], 0.01 + 1e-6 * std::fabs(sum[i])) << "section " << i + 1;
    }
}

TEST(ExampleProject, ResultsOfOtherSectionCountsAreOutOfDateUntilTheStressOnlySolution)
{
    test::TempDir dir;
    const std::string master = copyExample(dir).string();
    {
        store::AppState s;
        store::openProject(s, master);
        ASSERT_TRUE(engine::SolutionDriver(s).runComplete());
    }
    // Fewer additional sections on every element, saved as the sections panel saves them,
    // without solving again.
    {
        store::AppState s;
        store::openProject(s, master);
        store::LoadData(s, s.file(store::FileSlot::Elements), s.Control.ElementCount * store::IntsPerElement,
                        store::IntsFrom1);
        const auto el = store::elementsIn(s.IntStore, s.Control.ElementCount);
        for (int e = 1; e <= s.Control.ElementCount; ++e) el.sections(e) = 0;
        store::SaveData(s, s.file(store::FileSlot::Elements), s.Control.ElementCount * store::IntsPerElement,
                        store::IntsFrom1);
    }
    const auto report = [&] {
        std::ostringstream out, err;
        store::AppState s;
        const auto lines = reports::runReportCommand(vkr::cli::parseReportCommand({master, "stresses"}), s, out, err);
        return std::pair{lines.has_value(), out.str() + err.str()};
    };
    const auto plot = [&] {
        store::AppState s;
        ui::RecordingCanvas c(8784, 8208);
        return drawPlotCommand(vkr::cli::parsePlotCommand({master, "--show", "moment", "--png", "unused.png"}), s, c);
    };
    const std::string outOfDate = store::ResultsOutOfDateText;
    const auto [printed, reportText] = report();
    EXPECT_FALSE(printed);
    EXPECT_NE(reportText.find(outOfDate), std::string::npos) << reportText;
    EXPECT_EQ(reportText.find("   -"), std::string::npos) << "no table line is shown:\n" << reportText;
    EXPECT_NE(plot().find(outOfDate), std::string::npos);

    {
        store::AppState s;
        store::openProject(s, master);
        ASSERT_TRUE(engine::SolutionDriver(s).runStressOnly());
    }
    const auto [printedAfter, after] = report();
    EXPECT_TRUE(printedAfter) << after;
    EXPECT_EQ(plot(), "");
}
