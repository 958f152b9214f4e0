#include "design/BarSelection.h"
#include "design/SectionSketch.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vkr::design;

// n = Int(As / a) + 1, at least 2; provided n a in the general number form.
TEST(BarSelection, CountsAndProvidedAreas)
{
    const struct {
        float Ast;
        int counts[5];
        const char* areas[5];
    } rows[] = {
        // 3.0 / 1.13 = 2.65, / 2.01 = 1.49, the others below 1
        {3.0f, {3, 2, 2, 2, 2}, {"3.39", "4.02", "6.28", "9.82", "12.32"}},
        // nothing required still gets two hanger bars
        {0.0f, {2, 2, 2, 2, 2}, {"2.26", "4.02", "6.28", "9.82", "12.32"}},
        // 6 x 1.13: one bar more even at a multiple; 6.78 / 2.01 = 3.37; / 3.14 = 2.16
        {6.78f, {7, 4, 3, 2, 2}, {"7.91", "8.04", "9.42", "9.82", "12.32"}},
        // 24.23 / 1.13 = 21.4, / 2.01 = 12.05, / 3.14 = 7.7, / 4.91 = 4.9, / 6.16 = 3.9
        {24.23f, {22, 13, 8, 5, 4}, {"24.86", "26.13", "25.12", "24.55", "24.64"}},
    };
    for (const auto& r : rows) {
        const BarSelection s = GetNoBarAscAst(r.Ast, 0.0f);
        EXPECT_TRUE(s.selected);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(s.ast[i].count, r.counts[i]) << r.Ast << " bar " << i;
            EXPECT_EQ(s.ast[i].countText, std::to_string(r.counts[i]));
            EXPECT_EQ(s.ast[i].areaText, r.areas[i]) << r.Ast << " bar " << i;
            // Asc 0 with Ast > 0: two compression bars of every diameter
            EXPECT_EQ(s.asc[i].count, 2);
        }
    }
}

TEST(BarSelection, EmptyStateAndChosenCount)
{
    const BarSelection e = emptyBarSelection();
    EXPECT_FALSE(e.selected);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(e.ast[i].countText, "#");
        EXPECT_EQ(e.ast[i].areaText, "Ast");
        EXPECT_EQ(e.asc[i].countText, "#");
        EXPECT_EQ(e.asc[i].areaText, "Asc");
        EXPECT_EQ(e.ast[i].count, 0);
    }
    const BarSelection s = GetNoBarAscAst(3.0f, 5.0f);
    EXPECT_EQ(chosenBarCount(s.ast, 1), 3);
    EXPECT_EQ(chosenBarCount(s.asc, 1), 5); // 5.0 / 1.13 = 4.4
    EXPECT_EQ(chosenBarCount(s.ast, 0), 0);
    EXPECT_EQ(chosenBarCount(s.ast, 6), 0);
    // Negative or non-finite areas never reach here from a run; they count as none.
    EXPECT_EQ(GetNoBarAscAst(-3.0f, NAN).ast[0].count, 2);
    EXPECT_EQ(GetNoBarAscAst(-3.0f, NAN).asc[0].count, 2);
}

// Clear width B - 8 cm; more than 4.5 + db: Int(clear / (4.5 + db)) + 1, else 2.
TEST(BarSelection, BarsPerLayer)
{
    const struct {
        double B;
        int bar;
        int perLayer;
    } rows[] = {
        {20, 2, 2},               // 12 / 6.1 = 1.97
        {20, 1, 3},               // 12 / 5.7 = 2.1
        {10, 1, 2},               // clear width 2
        {10, 5, 2},   {30, 1, 4}, // 22 / 5.7 = 3.86
        {30, 4, 4},               // 22 / 7.0 = 3.14
        {30, 5, 4},               // 22 / 7.3 = 3.01
        {12.5, 1, 2},             // 4.5 is not above 5.7
        {20, 0, 1},               // "None": one bar per layer
    };
    for (const auto& r : rows) EXPECT_EQ(barsPerLayer(r.B, r.bar), r.perLayer) << r.B << " / " << r.bar;
}

TEST(BarSelection, BarTexts)
{
    SketchInput in;
    in.bars = GetNoBarAscAst(3.0f, 0.0f);
    in.Ast = 3.0f;
    in.Asc = 0.0f;
    in.tensionBar = 1;
    in.compressionBar = 2;
    in.steelChoice = 2;
    EXPECT_EQ(barText(in, true), "3-DB12 = 3.39");
    EXPECT_EQ(barText(in, false), "2-DB16 = 4.02");
    in.steelChoice = 1; // fs 1200: plain round bars
    EXPECT_EQ(barText(in, true), "3-RB12 = 3.39");
    in.tensionBar = 0;
    in.compressionBar = 0;
    EXPECT_EQ(barText(in, true), "Ast = 3.00 cm^2");
    EXPECT_EQ(barText(in, false), "Asc = 0.00 cm^2");
    in.tensionBar = 5;
    in.steelChoice = 3;
    EXPECT_EQ(barText(in, true), "2-DB28 = 12.32");
}
