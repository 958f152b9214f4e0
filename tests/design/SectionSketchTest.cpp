#include "design/SectionSketch.h"
#include "design/SectionDesign.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vkr::design;
using vkr::ui::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

namespace {

constexpr vkr::ui::Rgb Purple = 0x800080;

struct Point {
    double x, y;
};

void expectCircles(const std::vector<RecordingCanvas::Op>& circles, const std::vector<Point>& at, double r,
                   vkr::ui::Rgb color)
{
    ASSERT_EQ(circles.size(), at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_NEAR(circles[i].x1, at[i].x, 1e-6) << "bar " << i;
        EXPECT_NEAR(circles[i].y1, at[i].y, 1e-6) << "bar " << i;
        EXPECT_DOUBLE_EQ(circles[i].x2, r) << "bar " << i;
        EXPECT_TRUE(circles[i].filled);
        EXPECT_EQ(circles[i].fill, color);
        EXPECT_EQ(circles[i].color, color);
    }
}

std::vector<RecordingCanvas::Op> circlesOf(const RecordingCanvas& c, vkr::ui::Rgb color)
{
    std::vector<RecordingCanvas::Op> out;
    for (const auto& op : c.opsOf(Kind::Circle))
        if (op.fill == color) out.push_back(op);
    return out;
}

} // namespace

TEST(SectionSketch, FramesOfTheThreeWindows)
{
    const struct {
        DesignWindow window;
        bool enlarged;
        double left, top, width, height;
        bool hidesForces;
    } rows[] = {
        {DesignWindow::General, false, 6600, 4140, 2400, 2055, false},
        {DesignWindow::General, true, 4000, 500, 6000, 5137.5, false},
        {DesignWindow::SingleSection, false, 6600, 5400, 2400, 2055, false},
        {DesignWindow::SingleSection, true, 5000, 500, 6000, 5137.5, true},
        {DesignWindow::AllSections, false, 6600, 6285, 2400, 2000, false},
        {DesignWindow::AllSections, true, 5000, 1450, 6000, 5000, true},
    };
    for (const auto& r : rows) {
        const SketchFrame f = screenFrame(r.window, r.enlarged);
        EXPECT_EQ(f.left, r.left);
        EXPECT_EQ(f.top, r.top);
        EXPECT_EQ(f.width, r.width);
        EXPECT_EQ(f.height, r.height);
        EXPECT_EQ(hidesMemberForces(r.window, r.enlarged), r.hidesForces);
    }

    vkr::store::PrintState print;
    print.PrintTop = 936, print.PrintLineOffset = 5000, print.PrintLineHeight = 230;
    EXPECT_EQ(linesBeforeSketch(DesignWindow::General, 9), 17);
    EXPECT_EQ(linesBeforeSketch(DesignWindow::SingleSection, 10), 19);
    EXPECT_EQ(linesBeforeSketch(DesignWindow::AllSections, 5), 10);
    SketchFrame f = printerFrame(DesignWindow::General, print, 17);
    EXPECT_EQ(f.left, 7200);
    EXPECT_DOUBLE_EQ(f.top, 936 + 5000 - 17 * 230);
    EXPECT_EQ(f.width, 3168);
    EXPECT_EQ(f.height, 2880);
    f = printerFrame(DesignWindow::AllSections, print, 10);
    EXPECT_DOUBLE_EQ(f.top, 3636);
    EXPECT_EQ(f.width, 2592);
    EXPECT_EQ(f.height, 1584);
}

// General window, normal frame 2400 x 2055 on screen; B 20, D 40, d' 4, M 2000, V 5000,
// bottom Ast with 16 mm bars (Ast 4.144: 3 bars, 2 per layer), top Asc with 12 mm bars
// (Asc 0: 2 bars, 3 per layer). By hand:
//   s = min(0.52 x 2400 / 20, 0.68 x 2055 / 40) = 34.935; w 698.7, h 1397.4
//   left = (1560 - 698.7) / 2 = 430.65, bottom = (2055 - 1397.4) / 2 + 1397.4 = 1726.2,
//   right 1129.35, top 328.8; stirrup inset 104.805
//   bars: xL = 430.65 + 104.805 + 45 = 580.455, xR = 979.545; top row 478.605,
//   bottom row 1576.395, second layer 1576.395 - 5 x 34.935 = 1401.72
//   texts 13 characters x 96 twips (8 pt): x = 430.65 + 349.35 - 624 = 156
TEST(SectionSketch, GeneralWindowOnScreen)
{
    DesignCriteria c;
    c.tensionBar = 2;
    c.compressionBar = 1;
    SectionInput in;
    in.B = 20, in.D = 40, in.cover = 4, in.M = 2000, in.V = 5000;
    const SectionDesignResult r = designSection(c, in);
    ASSERT_TRUE(r.drawSketch);

    SketchInput s;
    s.B = 20, s.D = 40, s.M = 2000, s.V = 5000;
    s.caseChoice = CaseBottomAst;
    s.tensionBar = 2, s.compressionBar = 1, s.steelChoice = 2;
    s.Ast = r.Ast, s.Asc = r.Asc, s.bars = r.bars, s.StirrupNote = r.StirrupNote;

    RecordingCanvas canvas(2400, 2055);
    ASSERT_TRUE(DisplayNoAscAst(canvas, DesignWindow::General, SketchOutput::Screen,
                                screenFrame(DesignWindow::General, false), s));
    ASSERT_FALSE(canvas.ops().empty());
    EXPECT_EQ(canvas.ops().front().kind, Kind::Clear);

    const auto rects = canvas.opsOf(Kind::Rect);
    ASSERT_EQ(rects.size(), 2u);
    const double outline[] = {430.65, 1726.2, 1129.35, 328.8};
    const double stirrup[] = {535.455, 1621.395, 1024.545, 433.605};
    const double got[2][4] = {{rects[0].x1, rects[0].y1, rects[0].x2, rects[0].y2},
                              {rects[1].x1, rects[1].y1, rects[1].x2, rects[1].y2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[0][i], outline[i], 1e-6);
        EXPECT_NEAR(got[1][i], stirrup[i], 1e-6);
    }
    EXPECT_EQ(rects[0].color, vkr::ui::colors::DarkBlue);
    EXPECT_EQ(rects[0].width, 2);
    EXPECT_EQ(rects[1].color, Purple);
    EXPECT_EQ(rects[1].width, 1);

    // Top face first (compression, red), then the bottom face (tension, blue) in two layers.
    const auto circles = canvas.opsOf(Kind::Circle);
    ASSERT_EQ(circles.size(), 5u);
    expectCircles({circles.begin(), circles.begin() + 2}, {{580.455, 478.605}, {979.545, 478.605}}, 30,
                  vkr::ui::colors::Red);
    expectCircles({circles.begin() + 2, circles.end()}, {{580.455, 1576.395}, {979.545, 1576.395}, {780, 1401.72}}, 30,
                  vkr::ui::colors::Blue);

    const auto texts = canvas.opsOf(Kind::Text);
    const struct {
        const char* text;
        double x, y;
        vkr::ui::Rgb color;
    } expected[] = {
        {"2-DB12 = 2.26", 156, 78.8, vkr::ui::colors::Red},
        {"3-DB16 = 6.03", 156, 1756.2, vkr::ui::colors::Blue}, // after the first layer
        {"3-DB16 = 6.03", 156, 1756.2, vkr::ui::colors::Blue}, // and again after the second
        // "Stirrup" at right + 3r, bottom - (h/2 + 184); the note a line lower at right + r
        {"Stirrup", 1219.35, 843.5, Purple},
        {"RB6 @ 13", 1159.35, 1027.5, Purple},
    };
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_NEAR(texts[i].x1, expected[i].x, 1e-6) << expected[i].text;
        EXPECT_NEAR(texts[i].y1, expected[i].y, 1e-6) << expected[i].text;
        EXPECT_EQ(texts[i].color, expected[i].color) << expected[i].text;
    }

    // Enlarged: the same section at 2.5 times the scale (s = 87.3375), bars keep r 30.
    RecordingCanvas big(6000, 5137.5);
    ASSERT_TRUE(
        DisplayNoAscAst(big, DesignWindow::General, SketchOutput::Screen, screenFrame(DesignWindow::General, true), s));
    const auto bigRect = big.opsOf(Kind::Rect).at(0);
    EXPECT_NEAR(bigRect.x1, 1076.625, 1e-6);
    EXPECT_NEAR(bigRect.y1, 4315.5, 1e-6);
    EXPECT_NEAR(bigRect.x2, 2823.375, 1e-6);
    EXPECT_NEAR(bigRect.y2, 822.0, 1e-6);
    EXPECT_NEAR(big.opsOf(Kind::Circle).at(0).x1, 1383.6375, 1e-6);
    EXPECT_DOUBLE_EQ(big.opsOf(Kind::Circle).at(0).x2, 30);

    // Top Ast puts the tension bars on the top face.
    s.caseChoice = CaseTopAst;
    RecordingCanvas top(2400, 2055);
    DisplayNoAscAst(top, DesignWindow::General, SketchOutput::Screen, screenFrame(DesignWindow::General, false), s);
    const auto blue = circlesOf(top, vkr::ui::colors::Blue);
    ASSERT_EQ(blue.size(), 3u);
    EXPECT_NEAR(blue[0].y1, 478.605, 1e-6);
    EXPECT_NEAR(blue[2].y1, 478.605 + 174.675, 1e-6); // second layer downwards
    EXPECT_NEAR(circlesOf(top, vkr::ui::colors::Red).at(0).y1, 1576.395, 1e-6);
}

// All-sections window on the printer: element 7 at 2.5 m, B 15, D 60, d' 4, M 3000, top
// Ast with 20 mm bars, no compression bar chosen. Frame 2592 x 1584 at left 7200 and top
// 936 + 5000 - 10 x 230 = 3636. By hand:
//   s = min(0.52 x 2592 / 15, 0.68 x 1584 / 60) = 17.952; w 269.28, h 1077.12
//   left = 7200 + (1684.8 - 269.28) / 2 = 7907.76, bottom = 3636 + 253.44 + 1077.12 = 4966.56,
//   right 8177.04, top 3889.44; D/B = 4 > 3 on paper: r = 20
//   xL = 7907.76 + 53.856 + 30 = 7991.616, xR = 8093.184; top row 3973.296,
//   bottom row 4882.704
//   Ast = 300000 / (1500 x 0.89373 x 56) = 3.996: two 20 mm bars (6.28), one layer
//   texts at 9 pt: 108 twips a character, 207 a line
TEST(SectionSketch, AllSectionsWindowOnThePrinter)
{
    DesignCriteria c;
    c.caseChoice = CaseTopAst;
    c.tensionBar = 3;
    SectionInput in;
    in.B = 15, in.D = 60, in.cover = 4, in.M = 3000;
    const SectionDesignResult r = designSection(c, in, DesignWindow::AllSections);
    ASSERT_TRUE(r.designed);
    EXPECT_NEAR(r.Ast, 3.99608, 1e-4);

    SketchInput s;
    s.B = 15, s.D = 60, s.M = 3000;
    s.caseChoice = CaseTopAst;
    s.tensionBar = 3, s.compressionBar = 0, s.steelChoice = 2;
    s.Ast = r.Ast, s.Asc = r.Asc, s.bars = r.bars, s.StirrupNote = r.StirrupNote;
    s.elementText = "7", s.positionText = "2.5";

    vkr::store::PrintState print;
    print.PrintTop = 936, print.PrintLineOffset = 5000, print.PrintLineHeight = 230;
    const SketchFrame frame =
        printerFrame(DesignWindow::AllSections, print, linesBeforeSketch(DesignWindow::AllSections, 5));

    RecordingCanvas paper(12240, 15840);
    ASSERT_TRUE(DisplayNoAscAst(paper, DesignWindow::AllSections, SketchOutput::Printer, frame, s));
    EXPECT_TRUE(paper.opsOf(Kind::Clear).empty()); // never clears the page

    const auto rects = paper.opsOf(Kind::Rect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_NEAR(rects[0].x1, 7907.76, 1e-6);
    EXPECT_NEAR(rects[0].y1, 4966.56, 1e-6);
    EXPECT_NEAR(rects[0].x2, 8177.04, 1e-6);
    EXPECT_NEAR(rects[0].y2, 3889.44, 1e-6);
    EXPECT_EQ(rects[0].color, vkr::ui::colors::Black);
    EXPECT_EQ(rects[0].width, 4);
    EXPECT_EQ(rects[1].color, Purple);
    EXPECT_EQ(rects[1].width, 3);

    const auto circles = paper.opsOf(Kind::Circle);
    ASSERT_EQ(circles.size(), 3u);
    expectCircles({circles.begin(), circles.begin() + 2}, {{7991.616, 3973.296}, {8093.184, 3973.296}}, 20,
                  vkr::ui::colors::Blue);
    // "None" on the compression face: one bar at mid-width, dark red on paper.
    expectCircles({circles.begin() + 2, circles.end()}, {{8042.4, 4882.704}}, 20, vkr::ui::colors::DarkRed);

    const auto texts = paper.opsOf(Kind::Text);
    const struct {
        const char* text;
        double x, y;
        vkr::ui::Rgb color;
    } expected[] = {
        {"2-DB20 = 6.28", 8042.4 - 13 * 54, 3639.44, vkr::ui::colors::Blue},
        {"Asc = 0.00 cm^2", 8042.4 - 15 * 54, 4996.56, vkr::ui::colors::DarkRed},
        {"15 x 60 : Elem 7 @ 2.5 m", 8042.4 - 24 * 54, 5203.56, vkr::ui::colors::Black},
        {"Stirrup", 8237.04, 4221.0, vkr::ui::colors::Black},
        {"Use minimum", 8197.04, 4428.0, vkr::ui::colors::Black},
    };
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_NEAR(texts[i].x1, expected[i].x, 1e-6) << expected[i].text;
        EXPECT_NEAR(texts[i].y1, expected[i].y, 1e-6) << expected[i].text;
        EXPECT_EQ(texts[i].color, expected[i].color) << expected[i].text;
    }

    // On screen the same section is flat enough for r 20 only by D/B > 3 too, and its
    // compression dot is bright red.
    RecordingCanvas screen(2400, 2000);
    DisplayNoAscAst(screen, DesignWindow::AllSections, SketchOutput::Screen,
                    screenFrame(DesignWindow::AllSections, false), s);
    EXPECT_DOUBLE_EQ(screen.opsOf(Kind::Circle).at(0).x2, 20);
    EXPECT_EQ(screen.opsOf(Kind::Circle).at(2).fill, vkr::ui::colors::Red);
}

TEST(SectionSketch, PrinterCaptionsOfGeneralAndSingleSectionWindows)
{
    SketchInput s;
    s.B = 20, s.D = 40, s.M = 2000;
    s.tensionBar = 1, s.compressionBar = 1;
    s.bars = GetNoBarAscAst(4.0f, 0.0f);
    s.StirrupNote = "Use minimum";
    s.widthText = "20", s.depthText = "40";
    s.elementText = "12", s.positionText = "1.25";
    vkr::store::PrintState print;
    print.PrintLineOffset = 6000, print.PrintLineHeight = 200;

    // Frame 3168 x 2880: s = min(1647.36 / 20, 1958.4 / 40) = 48.96, h = 1958.4,
    // bottom = top + 460.8 + 1958.4; the bottom text at bottom + 30, the caption two
    // lines (2 x 207) lower for the general window.
    const SketchFrame general = printerFrame(DesignWindow::General, print, 17);
    RecordingCanvas a(12240, 15840);
    DisplayNoAscAst(a, DesignWindow::General, SketchOutput::Printer, general, s);
    const double bottom = general.top + 460.8 + 1958.4;
    auto texts = a.opsOf(Kind::Text);
    auto caption = std::find_if(texts.begin(), texts.end(), [](const auto& op) { return op.text == "Beam : 20 x 40"; });
    ASSERT_NE(caption, texts.end());
    EXPECT_NEAR(caption->y1, bottom + 30 + 2 * 207, 1e-6);
    // centred under the section: left = 7200 + (2059.2 - 979.2) / 2 = 7740, w/2 = 489.6
    EXPECT_NEAR(caption->x1, 7740 + 489.6 - 14 * 54, 1e-6);

    RecordingCanvas b(12240, 15840);
    DisplayNoAscAst(b, DesignWindow::SingleSection, SketchOutput::Printer,
                    printerFrame(DesignWindow::SingleSection, print, 19), s);
    texts = b.opsOf(Kind::Text);
    const double bottom2 = general.top - 2 * 200 + 460.8 + 1958.4;
    auto bd = std::find_if(texts.begin(), texts.end(), [](const auto& op) { return op.text == "20 x 40"; });
    auto elem = std::find_if(texts.begin(), texts.end(), [](const auto& op) { return op.text == "Elem 12 @ 1.25 m"; });
    ASSERT_NE(bd, texts.end());
    ASSERT_NE(elem, texts.end());
    EXPECT_NEAR(bd->y1, bottom2 + 30 + 2 * 207, 1e-6);
    EXPECT_NEAR(elem->y1, bottom2 + 30 + 3 * 207, 1e-6);
}

TEST(SectionSketch, LayersAndLoneBars)
{
    // B 20 with 12 mm bars: 3 per layer. 5 bars (Ast 5.0) as 3 + 2, 6 bars (Ast 6.0) as
    // 3 + 3 with an empty third layer that draws nothing.
    const struct {
        float Ast;
        std::vector<int> rows; // bars per drawn layer
    } cases[] = {{5.0f, {3, 2}}, {6.0f, {3, 3}}, {1.0f, {2}}};
    for (const auto& c : cases) {
        SketchInput s;
        s.B = 20, s.D = 40, s.M = 1;
        s.tensionBar = 1, s.compressionBar = 1;
        s.Ast = c.Ast;
        s.bars = GetNoBarAscAst(c.Ast, 0.0f);
        RecordingCanvas canvas(2400, 2055);
        DisplayNoAscAst(canvas, DesignWindow::General, SketchOutput::Screen, screenFrame(DesignWindow::General, false),
                        s);
        const auto blue = circlesOf(canvas, vkr::ui::colors::Blue);
        std::vector<int> rows;
        double y = -1;
        for (const auto& op : blue) {
            if (op.y1 != y) rows.push_back(0), y = op.y1;
            ++rows.back();
        }
        EXPECT_EQ(rows, c.rows) << c.Ast;
        // One bar text per drawn layer, all at the same place.
        int tensionTexts = 0;
        for (const auto& op : canvas.opsOf(Kind::Text))
            if (op.color == vkr::ui::colors::Blue) ++tensionTexts;
        EXPECT_EQ(tensionTexts, static_cast<int>(c.rows.size())) << c.Ast;
        if (c.rows.size() == 2) {
            // the partial layer spreads its bars over the full width too
            EXPECT_NEAR(blue[3].x1, blue[0].x1, 1e-9);
            EXPECT_NEAR(blue.back().x1, blue[2].x1, 1e-9);
        }
    }

    // Both faces "None": one large dot at mid-width per face, the areas as text.
    SketchInput none;
    none.B = 20, none.D = 40, none.M = 2000;
    none.Ast = 4.14f;
    RecordingCanvas canvas(2400, 2055);
    DisplayNoAscAst(canvas, DesignWindow::General, SketchOutput::Screen, screenFrame(DesignWindow::General, false),
                    none);
    const auto circles = canvas.opsOf(Kind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    for (const auto& op : circles) {
        EXPECT_DOUBLE_EQ(op.x2, 50);
        EXPECT_NEAR(op.x1, 780, 1e-6); // (xL + xR) / 2 with r 50: the section's middle
    }
    const auto texts = canvas.texts();
    EXPECT_EQ(texts.at(0), "Asc = 0.00 cm^2");
    EXPECT_EQ(texts.at(1), "Ast = 4.14 cm^2");

    // No selection (a run that needs no longitudinal steel): chosen bars draw nothing.
    SketchInput shear;
    shear.B = 20, shear.D = 40, shear.V = 5000;
    shear.tensionBar = 2, shear.compressionBar = 2;
    shear.StirrupNote = "RB6 @ 13";
    RecordingCanvas sc(2400, 2055);
    ASSERT_TRUE(DisplayNoAscAst(sc, DesignWindow::General, SketchOutput::Screen,
                                screenFrame(DesignWindow::General, false), shear));
    EXPECT_TRUE(sc.opsOf(Kind::Circle).empty());
    EXPECT_EQ(sc.opsOf(Kind::Rect).size(), 2u);
    EXPECT_EQ(sc.texts(), (std::vector<std::string>{"Stirrup", "RB6 @ 13"}));
}

TEST(SectionSketch, HiddenWithoutForcesOrSection)
{
    const struct {
        double B, D, M, V, T;
        bool shown;
    } rows[] = {{20, 40, 0, 0, 0, false},  {0, 40, 100, 0, 0, false}, {20, 0, 100, 0, 0, false},
                {20, 40, 100, 0, 0, true}, {20, 40, 0, 1, 0, true},   {20, 40, 0, 0, 1, true}};
    for (const auto& r : rows) {
        EXPECT_EQ(sketchShown(r.B, r.D, r.M, r.V, r.T), r.shown);
        SketchInput s;
        s.B = r.B, s.D = r.D, s.M = r.M, s.V = r.V, s.T = r.T;
        RecordingCanvas canvas;
        EXPECT_EQ(DisplayNoAscAst(canvas, DesignWindow::General, SketchOutput::Screen,
                                  screenFrame(DesignWindow::General, false), s),
                  r.shown);
        EXPECT_EQ(canvas.ops().empty(), !r.shown);
    }
}
