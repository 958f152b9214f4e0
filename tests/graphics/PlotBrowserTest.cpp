// The graphics window's rules without the toolkit: what it offers, what each control
// draws, the rubber band, the too-large-model rule and missing results.
#include "graphics/PlotBrowser.h"
#include "graphics/Palette.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"

#include "GraphicsFixture.h"

#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::graphics;
using namespace vkr::test;

namespace {

const ui::FixedClock Clock(ui::DateTime{2026, 3, 9, 10, 0, 0});

// The cantilever of the view tests: 4 long along +X, fixed at node 1, three additional
// sections, tip force P = -10. Hand values: V = 10 everywhere, M = P (4 - x) from -40 to
// 0, T = 2 throughout; tip deflection w2 = -0.02. Case 1 has factor 1.
struct Cantilever : GridFixture {
    Cantilever()
    {
        s.Control.ProjectTitle = "Canopy";
        s.Control.Engineer = "N. Sakda";
        nodes({{0, 0}, {4, 0}});
        elements({{1, 2, 1, 0, 3}});
        boundary({{1, 1, 1}, {0, 0, 0}});
        loadCase(1, 1.0, "Tip load");
        loadCase(2, 0.75, "Wind");
        blocks({1});
        forceBlock(".s0101",
                   {GridFixture::record({{2, 10, -40}, {2, 10, -30}, {2, 10, -20}, {2, 10, -10}, {2, 10, 0}}, 4)});
        displacements(".ds01", {0, 0, 0, -0.02, 0, 0.0075});
    }
};

std::vector<Op> colored(const ui::RecordingCanvas& c, Kind k, ui::Rgb color)
{
    std::vector<Op> out;
    for (const auto& op : c.opsOf(k))
        if (op.color == color) out.push_back(op);
    return out;
}

} // namespace

TEST(PlotBrowser, OpensOnTheGeometryWithTheHeadingTexts)
{
    Cantilever f;
    ui::ScriptedDialogs dialogs;
    PlotBrowser b(f.s, dialogs);
    ASSERT_TRUE(b.open(false, Clock));
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(b.labels().title, "Canopy");
    EXPECT_EQ(b.labels().engineer, "N. Sakda");
    EXPECT_EQ(b.labels().fileName, "GRID");
    EXPECT_EQ(b.labels().date, "03-09-2026");
    EXPECT_EQ(b.loadCaseChoices(), (std::vector<std::string>{"Combination", "1", "2"}));
    const ViewSettings& v = b.settings();
    EXPECT_EQ(v.picture, Picture::Geometry);
    EXPECT_EQ(v.load, vkr::reports::LoadSelection::combinationOfCases());
    EXPECT_TRUE(v.showSymbol);
    EXPECT_FALSE(v.showNode || v.showElem || v.showSet || v.showMax || v.showStress);
    EXPECT_EQ(v.rotateX, "   0");
    EXPECT_EQ(v.rotateY, "  90");
    EXPECT_EQ(v.enlarge, "  1.0");
    for (Picture p : {Picture::Geometry, Picture::Deflection, Picture::Torsion, Picture::Shear, Picture::Moment})
        EXPECT_TRUE(b.offered(p));

    ui::RecordingCanvas c(8784, 8208);
    const DrawResult& r = b.draw(&c);
    EXPECT_EQ(r.status, DrawStatus::Drawn);
    EXPECT_EQ(r.figureTitle, "GEOMETRY");
    EXPECT_EQ(r.loadFactorText, "");
    EXPECT_FALSE(r.backEnabled || r.nextEnabled);
    EXPECT_EQ(b.statusText(), "");
}

// Each picture of the menu draws over the geometry in its own colour, with its title and,
// for a diagram, the load-factor text and the "Offset" bar.
TEST(PlotBrowser, EveryPictureOptionDraws)
{
    struct Case {
        Picture picture;
        const char* title;
        ui::Rgb color;      // of the deflected shape or diagram lines
        std::size_t lines;  // E1, Q1..Q5, E2 for a diagram: 6 lines; one for the shape
        const char* offset; // legend value, hand-calculated: A or 576 / M
    };
    const Case cases[] = {
        {Picture::Geometry, "GEOMETRY", palette::Magenta, 0, nullptr},
        {Picture::Deflection, "DISPLACEMENT", palette::Magenta, 1, "0.020 M"},
        {Picture::Torsion, "TORSION", palette::LightBlue, 6, "2.00 KG-M"},
        {Picture::Shear, "SHEAR FORCE", palette::ShearRed, 6, "10.00 KG"},
        {Picture::Moment, "MOMENT", palette::LightRed, 6, "40.00 KG-M"},
    };
    Cantilever f;
    ui::ScriptedDialogs dialogs;
    PlotBrowser b(f.s, dialogs);
    ASSERT_TRUE(b.open(false, Clock));
    b.setLoadCase("1");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        ASSERT_TRUE(b.select(k.picture));
        ui::RecordingCanvas c(8784, 8208);
        const DrawResult& r = b.draw(&c);
        ASSERT_EQ(r.status, DrawStatus::Drawn);
        EXPECT_EQ(r.figureTitle, k.title);
        EXPECT_TRUE(findText(c, k.title));
        // The element itself is always there, one cyan line from x = 900 to 7884.
        const auto element = colored(c, Kind::Line, palette::Cyan);
        ASSERT_EQ(element.size(), 1u);
        EXPECT_DOUBLE_EQ(element[0].x1, 900);
        EXPECT_DOUBLE_EQ(element[0].x2, 7884);
        EXPECT_EQ(colored(c, Kind::Line, k.color).size(), k.lines);
        if (k.offset) {
            EXPECT_EQ(r.loadFactorText, "1 (Tip load)");
            EXPECT_EQ(r.diagramValue, k.offset);
            EXPECT_TRUE(findText(c, "Offset"));
        } else {
            EXPECT_EQ(r.loadFactorText, "");
            EXPECT_FALSE(findText(c, "Offset"));
        }
    }
}

// The label boxes each add their texts; the two value boxes only count for diagrams.
TEST(PlotBrowser, EveryShowBoxDrawsItsLabels)
{
    struct Case {
        ShowBox box;
        Picture picture;
        const char* text; // a text that appears only with the box ticked
        ui::Rgb color;
    };
    const Case cases[] = {
        {ShowBox::Node, Picture::Geometry, " 2", palette::Black},
        {ShowBox::Element, Picture::Geometry, " 1", palette::Red},
        {ShowBox::Set, Picture::Geometry, " 1", palette::LightBlue},
        {ShowBox::Max, Picture::Moment, "-40.0 KG-M", palette::Black},
        {ShowBox::Stress, Picture::Moment, "30", palette::LightBlue},
        {ShowBox::Max, Picture::Deflection, "-0.020 M", palette::Black},
    };
    Cantilever f;
    ui::ScriptedDialogs dialogs;
    PlotBrowser b(f.s, dialogs);
    ASSERT_TRUE(b.open(false, Clock));
    b.setLoadCase("1");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        b.select(k.picture);
        ui::RecordingCanvas off(8784, 8208), on(8784, 8208);
        b.draw(&off);
        EXPECT_FALSE(findText(off, k.text, k.color));
        EXPECT_TRUE(b.setShow(k.box, true));
        b.draw(&on);
        EXPECT_TRUE(findText(on, k.text, k.color));
        b.setShow(k.box, false);
    }
    // Node symbols: the blue square and the red restraint marks go with the box.
    b.select(Picture::Geometry);
    EXPECT_TRUE(b.setShow(ShowBox::Symbol, false));
    ui::RecordingCanvas bare(8784, 8208);
    b.draw(&bare);
    EXPECT_TRUE(colored(bare, Kind::Rect, palette::Blue).empty());
    // The value boxes, the case and the enlarge factor do not change the geometry.
    EXPECT_FALSE(b.setShow(ShowBox::Max, true));
    EXPECT_FALSE(b.setLoadCase("2"));
    EXPECT_FALSE(b.setEnlarge("  2.0"));
    EXPECT_TRUE(b.setRotateX(" 30"));
}

TEST(PlotBrowser, TooLargeModelKeepsGeometryAndDeflection)
{
    GridFixture f;
    f.nodes({{0, 0}, {4, 0}});
    f.elements({{1, 2, 1, 0, 49997}}); // S = 99998: 4N + S fits, 4N + 2S = 200004 does not
    ui::ScriptedDialogs dialogs;
    PlotBrowser b(f.s, dialogs);
    ASSERT_TRUE(b.open(false, Clock));
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Warning");
    EXPECT_EQ(dialogs.boxes()[0].text, "Problem too large !\nCan't plot Shear Force Diagram");
    EXPECT_EQ(dialogs.boxes()[1].text, "Problem too large !\nCan't plot Bending Moment Diagram");
    EXPECT_TRUE(b.offered(Picture::Geometry));
    EXPECT_TRUE(b.offered(Picture::Deflection));
    EXPECT_TRUE(b.offered(Picture::Torsion));
    EXPECT_FALSE(b.offered(Picture::Shear));
    EXPECT_FALSE(b.offered(Picture::Moment));
    EXPECT_FALSE(b.select(Picture::Moment));
    EXPECT_EQ(b.settings().picture, Picture::Geometry);
    ui::RecordingCanvas c(8784, 8208);
    EXPECT_EQ(b.draw(&c).status, DrawStatus::Drawn);
}

TEST(PlotBrowser, OpenedFromTheProjectDataOffersTheGeometryOnly)
{
    Cantilever f;
    ui::ScriptedDialogs dialogs;
    PlotBrowser b(f.s, dialogs);
    ASSERT_TRUE(b.open(true, Clock));
    EXPECT_TRUE(b.offered(Picture::Geometry));
    for (Picture p : {Picture::Deflection, Picture::Torsion, Picture::Shear, Picture::Moment}) {
        EXPECT_FALSE(b.offered(p));
        EXPECT_FALSE(b.select(p));
    }
}

TEST(PlotBrowser, MissingResultsLeaveThePictureEmptyAndSaySo)
{
    Cantilever f;
    ui::ScriptedDialogs dialogs;
    PlotBrowser b(f.s, dialogs);
    ASSERT_TRUE(b.open(false, Clock));
    b.setLoadCase("2"); // never solved
    for (Picture p : {Picture::Deflection, Picture::Moment}) {
        b.select(p);
        ui::RecordingCanvas c(8784, 8208);
        const DrawResult& r = b.draw(&c);
        EXPECT_EQ(r.status, DrawStatus::NoResults);
        EXPECT_NE(b.statusText(), "");
        EXPECT_EQ(b.statusText().find('\n'), std::string::npos);
        for (const auto& op : c.ops()) EXPECT_EQ(op.kind, Kind::Clear);
    }
    EXPECT_TRUE(dialogs.boxes().empty()); // a line under the picture, not a box per redraw
}

TEST(PlotBrowser, UnreadableModelOffersNothing)
{
    Cantilever f;
    writeFile(f.path(".coor"), "abc"); // 3 bytes: not even one coordinate
    ui::ScriptedDialogs dialogs;
    PlotBrowser b(f.s, dialogs);
    EXPECT_FALSE(b.open(false, Clock));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Error !!!");
    EXPECT_NE(dialogs.boxes()[0].text.find("GRID.coor"), std::string::npos);
    for (Picture p : {Picture::Geometry, Picture::Deflection, Picture::Moment}) EXPECT_FALSE(b.offered(p));
    ui::RecordingCanvas c(8784, 8208);
    EXPECT_EQ(b.draw(&c).status, DrawStatus::Nothing);
    ui::RecordingPrintDevice printer;
    EXPECT_FALSE(b.print(printer));
    EXPECT_EQ(printer.jobsEnded(), 0);
}

// The band from the press point to the pointer, limited to the picture; a release adds a
// level only while a picture is selected and the band has an extent.
TEST(PlotBrowser, RubberBandBecomesAZoomLevel)
{
    Cantilever f;
    ui::ScriptedDialogs dialogs;
    PlotBrowser b(f.s, dialogs);
    ASSERT_TRUE(b.open(false, Clock));
    EXPECT_FALSE(b.move(100, 100)); // no button held
    b.press(5000, 3000);
    const auto band = b.move(9000, 2000);
    ASSERT_TRUE(band);
    EXPECT_DOUBLE_EQ(band->left, 5000);
    EXPECT_DOUBLE_EQ(band->top, 2000);
    EXPECT_DOUBLE_EQ(band->right, 8784);
    EXPECT_DOUBLE_EQ(band->bottom, 3000);
    EXPECT_TRUE(b.release(9000, 2000));
    EXPECT_FALSE(b.band());
    EXPECT_EQ(b.view().zoom().count(), 1);
    // w = 3784, h = 1000: f = min(6984 / 3784, 6408 / 1000).
    EXPECT_NEAR(b.view().zoom().level(1).factor, 6984.0 / 3784, 1e-9);
    EXPECT_TRUE(b.backEnabled());
    EXPECT_FALSE(b.nextEnabled());

    b.press(4000, 4000); // a click: no extent, no level
    EXPECT_FALSE(b.release(4000, 4000));
    EXPECT_EQ(b.view().zoom().count(), 1);

    b.clear();
    EXPECT_EQ(b.settings().picture, Picture::None);
    EXPECT_EQ(b.view().zoom().count(), 0);
    EXPECT_FALSE(b.backEnabled() || b.nextEnabled());
    b.press(1000, 1000); // nothing selected: the band is drawn but makes no level
    EXPECT_FALSE(b.release(3000, 3000));
    EXPECT_EQ(b.view().zoom().highest(), 0);
}
