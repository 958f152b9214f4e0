/*
 * Checks how a plotted picture is sent to the printer. `plotHeadLines` builds the text block
 * naming the load case or the combination. `printPlot` first asks for confirmation through the
 * dialogs, then prints one page. That page has the running header, the head block, the options
 * table, a frame, and the picture that the `PlotView` draws, shifted onto the page. Afterwards it
 * hands the print state back to text reports. Recording fakes capture the dialogs, the printer
 * output and an optional screen canvas, so paper and screen can be compared op by op; each test
 * opens the view before printing.
 */
#include "graphics/PlotPrint.h"
#include "graphics/Palette.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"

#include "GraphicsFixture.h"

#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::graphics;
using namespace vkr::test;

namespace {

// A cantilever 4 long with its support moment -40 (see the view tests).
struct Beam : GridFixture {
    // One element with no additional sections, so its force record carries two sections: the
    // support and the tip.
    Beam()
    {
        s.Control.ProjectTitle = "Canopy";
        s.Control.Engineer = "N. Sakda";
        nodes({{0, 0}, {4, 0}});
        elements({{1, 2, 1, 0, 0}});
        boundary({{1, 1, 1}, {0, 0, 0}});
        loadCase(1, 1.0, "Tip load");
        loadCase(2, 0.75, "Wind");
        blocks({1});
        // The last value in each section runs from -40 at the support to 0 at the tip; the printed
        // extreme label "-40.0 KG-M" comes from it.
        forceBlock(".s0101", {GridFixture::record({{0, 10, -40}, {0, 10, 0}}, 4)});
    }
};

// The enlarge factor is kept as padded dialog text, and the options row echoes it verbatim as
// "Enlarge Scale =  2.0".
ViewSettings momentOfCase1()
{
    ViewSettings v;
    v.picture = Picture::Moment;
    v.load = vkr::reports::LoadSelection::loadCase(1);
    v.showMax = true;
    v.enlarge = "  2.0";
    return v;
}

// Matches whole texts only, in print order, so a count of one proves the text was printed once.
std::vector<ui::RecordingPrintDevice::Line> linesWith(const ui::RecordingPrintDevice& p, const std::string& text)
{
    std::vector<ui::RecordingPrintDevice::Line> out;
    for (const auto& l : p.lines())
        if (l.text == text) out.push_back(l);
    return out;
}

} // namespace

TEST(PlotPrint, HeadBlockNamesTheCaseOrTheCombination)
{
    Beam f;
    // A case prints its number, title and factor between blank lines. The combination lists every
    // case factor joined by "/", and ".75" loses its leading zero.
    EXPECT_EQ(plotHeadLines(f.s, vkr::reports::LoadSelection::loadCase(1)),
              (std::vector<std::string>{"", "       > LOAD CASE   1 :  Tip load", "          Load Factor = 1", ""}));
    EXPECT_EQ(plotHeadLines(f.s, vkr::reports::LoadSelection::loadCase(2))[2], "          Load Factor = 0.75");
    EXPECT_EQ(plotHeadLines(f.s, vkr::reports::LoadSelection::combinationOfCases()),
              (std::vector<std::string>{"", "       > LOAD CASE ==> Combined Load Cases",
                                        "          Load Factor : 1/.75", ""}));
}

TEST(PlotPrint, OnePageWithHeaderOptionsFrameAndPicture)
{
    Beam f;
    PlotView view(f.s);
    view.open();
    ui::ScriptedDialogs dialogs;
    ui::RecordingPrintDevice printer;
    // The screen canvas has the graphics window's picture size. Passing it makes `printPlot` draw
    // the same picture on screen too, for comparison.
    ui::RecordingCanvas screen(8784, 8208);
    const ViewSettings v = momentOfCase1();
    ASSERT_TRUE(printPlot(f.s, dialogs, printer, view, v, &screen));

    // With no queued answer the single confirmation box counts as confirmed, so the job runs and
    // ends once.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Printing Graphics");
    EXPECT_EQ(dialogs.boxes()[0].text, "Please make the printer ready,\nthen confirm your printing ...");
    EXPECT_EQ(printer.jobsEnded(), 1);

    const auto texts = printer.pageTexts(0, 1);
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("VELKARIS-Q5 for Windows"));
    EXPECT_TRUE(has("Page : 1"));
    EXPECT_TRUE(has("       > LOAD CASE   1 :  Tip load"));
    EXPECT_TRUE(has("          Load Factor = 1"));

    // The options table: each row on one line, items at their columns.
    const auto row1 = linesWith(printer, "Print Options:");
    ASSERT_EQ(row1.size(), 1u);
    EXPECT_DOUBLE_EQ(row1[0].x, 2592);
    EXPECT_EQ(row1[0].font, "Arial");
    EXPECT_DOUBLE_EQ(row1[0].fontSize, 9);
    struct Item {
        const char* text;
        double x;
        int row;
    };
    const Item items[] = {
        {"node Symbol .........", 4104, 1},
        {"Element no. .............", 6912, 1},
        {"Node no. ...............", 4104, 2},
        {"Material set .............", 6912, 2},
        {"Max results ............", 4104, 3},
        {"Stress value ............", 6912, 3},
        {"Rotate-X =   0  degree        Rotate-Y =  90 degree        Enlarge Scale =  2.0", 4104, 4},
    };
    ui::RecordingCanvas arial9;
    arial9.setFont("Arial", 9, false);
    // Each options row sits one Arial 9 text height below the previous one.
    const double rowHeight = arial9.textHeight("SampleText");
    for (const auto& it : items) {
        const auto l = linesWith(printer, it.text);
        ASSERT_EQ(l.size(), 1u) << it.text;
        EXPECT_DOUBLE_EQ(l[0].x, it.x) << it.text;
        // For example, the rotation row (row 4) must lie at row1.y + 3 × rowHeight.
        EXPECT_NEAR(l[0].y, row1[0].y + (it.row - 1) * rowHeight, 1e-6) << it.text;
    }
    // Yes/No answers at 5832 and 8784: symbols ticked, max ticked, the rest not.
    std::vector<std::pair<double, std::string>> answers;
    for (const auto& l : printer.lines())
        if (l.text == "Yes" || l.text == "No") answers.push_back({l.x, l.text});
    // Answers come row by row, left column (5832) then right (8784): node symbol, element no.,
    // node no., material set, max results, stress value. Only the symbols and `showMax` are
    // ticked.
    const std::vector<std::pair<double, std::string>> expected = {{5832, "Yes"}, {8784, "No"},  {5832, "No"},
                                                                  {8784, "No"},  {5832, "Yes"}, {8784, "No"}};
    EXPECT_EQ(answers, expected);

    // The frame, 3 wide, around the picture's place on the page.
    const auto& paper = printer.drawing();
    const auto rects = paper.opsOf(Kind::Rect);
    ASSERT_FALSE(rects.empty());
    // The frame starts at the page offset (1584, 4320) and spans exactly the 8784 × 8208 picture.
    EXPECT_DOUBLE_EQ(rects[0].x1, 1584);
    EXPECT_DOUBLE_EQ(rects[0].y1, 4320);
    EXPECT_DOUBLE_EQ(rects[0].x2, 1584 + 8784);
    EXPECT_DOUBLE_EQ(rects[0].y2, 4320 + 8208);
    EXPECT_EQ(rects[0].width, 3);

    // The picture: every screen primitive again on paper at the page origin, heavier.
    std::vector<Op> screenLines, paperLines;
    for (const auto& op : screen.opsOf(Kind::Line))
        if (op.color == palette::LightRed) screenLines.push_back(op);
    for (const auto& op : paper.opsOf(Kind::Line))
        if (op.color == palette::LightRed) paperLines.push_back(op);
    // Two sections give E1→Q1, Q1→Q2 and Q2→E2: three diagram lines.
    ASSERT_EQ(screenLines.size(), 3u); // no additional sections: E1, Q1, Q2, E2
    ASSERT_EQ(paperLines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Each paper coordinate is the screen coordinate plus the page offset (1584, 4320). The
        // lines are drawn at width 4, heavier than on screen.
        EXPECT_DOUBLE_EQ(paperLines[i].x1, screenLines[i].x1 + 1584);
        EXPECT_DOUBLE_EQ(paperLines[i].y2, screenLines[i].y2 + 4320);
        EXPECT_EQ(paperLines[i].width, 4);
    }
    const auto title = findText(paper, "MOMENT");
    const auto screenTitle = findText(screen, "MOMENT");
    ASSERT_TRUE(title && screenTitle);
    EXPECT_DOUBLE_EQ(title->x1, screenTitle->x1 + 1584);
    EXPECT_DOUBLE_EQ(title->y1, screenTitle->y1 + 4320);
    EXPECT_TRUE(findText(paper, "Offset"));
    EXPECT_TRUE(findText(paper, "-40.0 KG-M"));

    // Back to text reports: body font, next page pending and numbered on.
    EXPECT_FALSE(f.s.Print.PrintGraphicsMode);
    EXPECT_TRUE(f.s.Print.PrintHeaderPending);
    EXPECT_EQ(f.s.Print.PrintPageNo, 2);
    // The body line height is the default canvas text height scaled by 10/9. The page number has
    // moved on to 2 for the next report page.
    EXPECT_NEAR(f.s.Print.PrintLineHeight, ui::RecordingCanvas().textHeight("SampleText") * 10 / 9, 1e-3);
}

TEST(PlotPrint, CancelPrintsNothing)
{
    Beam f;
    PlotView view(f.s);
    view.open();
    ui::ScriptedDialogs dialogs;
    // A cancelled box returns false before anything reaches the printer: no lines, no ops, no job,
    // and the page counter unchanged.
    dialogs.queueAnswer(ui::Answer::Cancel);
    ui::RecordingPrintDevice printer;
    EXPECT_FALSE(printPlot(f.s, dialogs, printer, view, momentOfCase1()));
    EXPECT_TRUE(printer.lines().empty());
    EXPECT_TRUE(printer.drawing().ops().empty());
    EXPECT_EQ(printer.jobsEnded(), 0);
    EXPECT_EQ(f.s.Print.PrintPageNo, 1);
    EXPECT_FALSE(f.s.Print.PrintGraphicsMode);
}

TEST(PlotPrint, GeometryClearedAndConsecutivePages)
{
    Beam f;
    PlotView view(f.s);
    view.open();
    ui::ScriptedDialogs dialogs;
    ui::RecordingPrintDevice printer;

    // Default settings draw the geometry, which has no "Offset" legend.
    ViewSettings geometry;
    ASSERT_TRUE(printPlot(f.s, dialogs, printer, view, geometry));
    EXPECT_TRUE(findText(printer.drawing(), "GEOMETRY"));
    EXPECT_FALSE(findText(printer.drawing(), "Offset"));

    // After "Clear": header, head block and options, an empty frame.
    ViewSettings cleared;
    cleared.picture = Picture::None;
    // Only ops recorded after this index belong to the second page, so the first page's picture is
    // not counted.
    const std::size_t before = printer.drawing().ops().size();
    ASSERT_TRUE(printPlot(f.s, dialogs, printer, view, cleared));
    const auto& ops = printer.drawing().ops();
    std::size_t drawn = 0;
    for (std::size_t i = before; i < ops.size(); ++i)
        if (ops[i].kind != Kind::Text) ++drawn;
    EXPECT_EQ(drawn, 1u); // the frame only
    const auto second = printer.pageTexts(1, 1);
    EXPECT_NE(std::find(second.begin(), second.end(), "Page : 2"), second.end());
    EXPECT_NE(std::find(second.begin(), second.end(), "Print Options:"), second.end());
    // Two pages have been printed, so the next page number is 3.
    EXPECT_EQ(f.s.Print.PrintPageNo, 3);
}

TEST(PlotPrint, ZoomedPageIsClippedAsOnTheScreen)
{
    Beam f;
    PlotView view(f.s);
    view.open();
    // The beam runs from x = 900 to 7884 at y = 4104; zoom on its left half.
    ASSERT_TRUE(view.addZoom({800, 3604, 4392, 4604}, Picture::Geometry));
    ui::ScriptedDialogs dialogs;
    ui::RecordingPrintDevice printer;
    ui::RecordingCanvas screen(8784, 8208);
    ViewSettings geometry;
    ASSERT_TRUE(printPlot(f.s, dialogs, printer, view, geometry, &screen));
    std::vector<Op> s, p;
    for (const auto& op : screen.opsOf(Kind::Line))
        if (op.color == palette::Cyan) s.push_back(op);
    for (const auto& op : printer.drawing().opsOf(Kind::Line))
        if (op.color == palette::Cyan) p.push_back(op);
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(s[0].x2, view.zoom().window().right, 1e-6);
    EXPECT_DOUBLE_EQ(p[0].x2, s[0].x2 + 1584);
}
