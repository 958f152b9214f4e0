#include "graphics/PlotCommand.h"
#include "app/cli/Options.h"
#include "graphics/Palette.h"
#include "store/ProjectFiles.h"

#include "GraphicsFixture.h"

#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::graphics;
using namespace vkr::test;

TEST(PlotCommand, OptionsBecomeTheWindowSettings)
{
    const PlotCommand c = vkr::cli::parsePlotCommand(
        {"P/GRID.dirc", "--show", "moment", "--case", "3", "--rotate-x", "30", "--rotate-y", "150", "--enlarge", "2.5",
         "--labels", "node,max,value", "--zoom", "4000,3000,1000,1000", "--zoom", "0,0,10,20", "--png", "out.png"});
    EXPECT_EQ(c.masterPath, "P/GRID.dirc");
    EXPECT_EQ(c.settings.picture, Picture::Moment);
    EXPECT_EQ(c.settings.load, vkr::reports::LoadSelection::loadCase(3));
    EXPECT_EQ(c.settings.rotateX, "30");
    EXPECT_EQ(c.settings.rotateY, "150");
    EXPECT_EQ(c.settings.enlarge, "2.5");
    EXPECT_TRUE(c.settings.showNode && c.settings.showMax && c.settings.showStress);
    EXPECT_FALSE(c.settings.showSymbol || c.settings.showElem || c.settings.showSet);
    ASSERT_EQ(c.zooms.size(), 2u);
    EXPECT_DOUBLE_EQ(c.zooms[0].left, 1000); // normalised like the rubber band
    EXPECT_DOUBLE_EQ(c.zooms[0].bottom, 3000);
    EXPECT_EQ(c.pngPath, "out.png");

    const PlotCommand d = vkr::cli::parsePlotCommand({"--show", "geometry", "G.dirc", "--png", "g.png"});
    EXPECT_EQ(d.settings.load, vkr::reports::LoadSelection::combinationOfCases());
    EXPECT_TRUE(d.settings.showSymbol); // the window opens with symbols ticked
    EXPECT_EQ(d.settings.rotateX, "   0");
}

TEST(PlotCommand, MalformedCommandLinesAreRefused)
{
    const std::vector<std::vector<std::string>> bad = {
        {"G.dirc", "--png", "g.png"},                     // no --show
        {"G.dirc", "--show", "geometry"},                 // no --png
        {"--show", "geometry", "--png", "g.png"},         // no project
        {"G.dirc", "--show", "stress", "--png", "g.png"}, // not a picture
        {"G.dirc", "--show", "moment", "--case", "0", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--case", "2.5", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--case", "1", "--combination", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--enlarge", "0", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--enlarge", "2x", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--labels", "node,colour", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--zoom", "1,2,3", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--rotate-x", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--rotate-x", "1e300", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--rotate-y", "-361", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--rotate-y", "nan", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--enlarge", "1e300", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--enlarge", "inf", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--zoom", "1,2,nan,4", "--png", "g.png"},
        {"G.dirc", "--show", "moment", "--png"},
        {"G.dirc", "--show", "moment", "--png", "g.png", "--colour", "red"},
        {"G.dirc", "H.dirc", "--show", "moment", "--png", "g.png"},
    };
    for (const auto& args : bad) {
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_THROW(vkr::cli::parsePlotCommand(args), UsageError) << line;
    }
}

TEST(PlotCommand, DrawsTheSavedProjectOrSaysWhyNot)
{
    GridFixture f;
    f.nodes({{0, 0}, {4, 0}});
    f.elements({{1, 2, 1, 0, 0}});
    f.loadCase(1, 1.0, "Tip load");
    f.s.Control.ElementCount = 1;
    f.s.Control.ProjectTitle = "Two-node cantilever";
    store::SaveControlAndDircectory(f.s);
    const std::string master = f.path(".dirc").string();

    // A picture that leaves the program names its project and what it shows.
    f.displacements(".ds01", {0, 0, 0, -0.02, 0, 0.0075});
    {
        const PlotCommand d =
            vkr::cli::parsePlotCommand({master, "--show", "deflection", "--case", "1", "--png", "x.png"});
        store::AppState state;
        ui::RecordingCanvas canvas(8784, 8208);
        ASSERT_EQ(drawPlotCommand(d, state, canvas), "");
        EXPECT_TRUE(findText(canvas, "Project : Two-node cantilever    Filename : GRID.dirc"));
        EXPECT_TRUE(findText(canvas, "Load case 1, factor 1 (Tip load)"));
    }

    PlotCommand c = vkr::cli::parsePlotCommand({master, "--show", "geometry", "--png", "x.png"});
    store::AppState state;
    ui::RecordingCanvas canvas(8784, 8208);
    EXPECT_EQ(drawPlotCommand(c, state, canvas), "");
    EXPECT_EQ(canvas.ops()[0].kind, Kind::Clear);
    EXPECT_TRUE(findText(canvas, "GEOMETRY"));

    // No solution yet: the moment of case 1 has no results, and nothing is drawn.
    c = vkr::cli::parsePlotCommand({master, "--show", "moment", "--case", "1", "--png", "x.png"});
    ui::RecordingCanvas none(8784, 8208);
    store::AppState s2;
    const std::string why = drawPlotCommand(c, s2, none);
    EXPECT_EQ(why.rfind("No results for load case 1: the file GRID.s0101 does not exist.", 0), 0u) << why;
    EXPECT_TRUE(none.opsOf(Kind::Line).empty());

    c = vkr::cli::parsePlotCommand({master, "--show", "moment", "--case", "4", "--png", "x.png"});
    store::AppState s3;
    EXPECT_EQ(drawPlotCommand(c, s3, none), "Load case 4 is not in the project's load-case table.");

    c = vkr::cli::parsePlotCommand({(f.dir.path() / "NOPE.dirc").string(), "--show", "geometry", "--png", "x.png"});
    store::AppState s4;
    EXPECT_EQ(drawPlotCommand(c, s4, none).rfind("Cannot read the project", 0), 0u);
}
