#include "graphics/ZoomStack.h"

#include <gtest/gtest.h>

using namespace vkr::graphics;

namespace {
constexpr int SW = 8784, SH = 8208;
}

TEST(Zoom, ARectangleFillsTheUsableAreaCentred)
{
    ZoomStack z;
    // 1746 x 1601: f = min(6984/1746 = 4, 6408/1601 = 4.0025) = 4.
    ASSERT_TRUE(z.add({900, 900, 2646, 2501}, SW, SH));
    const auto& lv = z.level(1);
    EXPECT_DOUBLE_EQ(lv.factor, 4);
    EXPECT_DOUBLE_EQ(lv.window.left, 900);
    EXPECT_DOUBLE_EQ(lv.window.top, (8208 - 1601 * 4) / 2.0); // 902
    EXPECT_DOUBLE_EQ(lv.window.right, 900 + 6984);
    EXPECT_DOUBLE_EQ(lv.window.bottom, 902 + 6404);
    EXPECT_DOUBLE_EQ(lv.xOffset, 900 - 900 * 4);
    EXPECT_DOUBLE_EQ(lv.yOffset, 902 - 900 * 4);
    // The rectangle's corners land on the window's corners.
    XY a = z.WindowCoor({900, 900}), b = z.WindowCoor({2646, 2501});
    EXPECT_DOUBLE_EQ(a.x, 900);
    EXPECT_DOUBLE_EQ(a.y, 902);
    EXPECT_DOUBLE_EQ(b.x, 7884);
    EXPECT_DOUBLE_EQ(b.y, 7306);
    EXPECT_DOUBLE_EQ(z.factor(), 4);
}

TEST(Zoom, LevelsComposeOnTheViewAsShown)
{
    ZoomStack z;
    z.add({900, 900, 2646, 2501}, SW, SH); // factor 4
    // Second rectangle drawn on the zoomed view: 3492 wide, 1000 high: f = 2.
    z.add({1000, 2000, 4492, 3000}, SW, SH);
    EXPECT_DOUBLE_EQ(z.factor(), 8);
    // A base point that level 1 puts at (1000, 2000) ends at level 2's window corner.
    const XY base{(1000 + 2700) / 4.0, (2000 + 2698) / 4.0};
    const XY p = z.WindowCoor(base);
    EXPECT_NEAR(p.x, z.window().left, 1e-9);
    EXPECT_NEAR(p.y, z.window().top, 1e-9);
    EXPECT_DOUBLE_EQ(z.window().left, 900);
    EXPECT_DOUBLE_EQ(z.window().top, (8208 - 2000) / 2.0);
}

TEST(Zoom, TheTwentyFirstRectangleReplacesLevelTwentyAndBackStepsDown)
{
    ZoomStack z;
    for (int i = 1; i <= 21; ++i) ASSERT_TRUE(z.add({0, 0, 1000.0 + i, 1000}, SW, SH));
    EXPECT_EQ(z.count(), 20);
    EXPECT_EQ(z.highest(), 20);
    EXPECT_DOUBLE_EQ(z.level(20).factor, 6408.0 / 1000); // height-limited for every one
    EXPECT_DOUBLE_EQ(z.level(20).window.right - z.level(20).window.left, 1021 * 6.408);
    EXPECT_DOUBLE_EQ(z.level(19).window.right - z.level(19).window.left, 1019 * 6.408);
    EXPECT_FALSE(z.canNext());
    for (int expected = 19; expected >= 0; --expected) {
        ASSERT_TRUE(z.back());
        EXPECT_EQ(z.count(), expected);
        EXPECT_TRUE(z.canNext());
    }
    EXPECT_FALSE(z.zoomed());
    EXPECT_FALSE(z.canBack());
    EXPECT_FALSE(z.back());
}

TEST(Zoom, NextRestoresUpToTheHighestLevelAndANewRectangleDropsTheRest)
{
    ZoomStack z;
    z.add({0, 0, 2000, 2000}, SW, SH);
    z.add({0, 0, 3000, 3000}, SW, SH);
    z.add({0, 0, 4000, 4000}, SW, SH);
    z.back();
    z.back();
    EXPECT_EQ(z.count(), 1);
    ASSERT_TRUE(z.next());
    EXPECT_EQ(z.count(), 2);
    EXPECT_TRUE(z.canNext());
    z.next();
    EXPECT_FALSE(z.canNext());
    EXPECT_FALSE(z.next());
    EXPECT_EQ(z.count(), 3);

    z.back();
    z.back(); // at level 1 of 3
    z.add({0, 0, 5000, 5000}, SW, SH);
    EXPECT_EQ(z.count(), 2);
    EXPECT_EQ(z.highest(), 2);
    EXPECT_FALSE(z.canNext());

    z.clear();
    EXPECT_EQ(z.count(), 0);
    EXPECT_EQ(z.highest(), 0);
    EXPECT_DOUBLE_EQ(z.factor(), 1);
}

TEST(Zoom, AClickIsIgnoredAndAFlatRectangleCountsItsZeroSideAsOne)
{
    ZoomStack z;
    EXPECT_FALSE(z.add({500, 500, 500, 500}, SW, SH));
    EXPECT_EQ(z.count(), 0);
    // 0 high, 3492 wide: h counts 1, f = min(6984/3492 = 2, 6408/1) = 2.
    ASSERT_TRUE(z.add({100, 700, 3592, 700}, SW, SH));
    EXPECT_DOUBLE_EQ(z.level(1).factor, 2);
    EXPECT_DOUBLE_EQ(z.level(1).window.top, (8208 - 2) / 2.0);
}

TEST(Zoom, RubberBandIsNormalisedAndLimitedToThePicture)
{
    const Rect r = rubberBand(5000, 3000, 1000, 9000, SW, SH);
    EXPECT_DOUBLE_EQ(r.left, 1000);
    EXPECT_DOUBLE_EQ(r.right, 5000);
    EXPECT_DOUBLE_EQ(r.top, 3000);
    EXPECT_DOUBLE_EQ(r.bottom, SH);
    const Rect q = rubberBand(100, 100, -50, 9999, SW, SH);
    EXPECT_DOUBLE_EQ(q.left, 0);
    EXPECT_DOUBLE_EQ(q.right, 100);
}

TEST(Clipping, SegmentsAreCutToTheWindow)
{
    const Rect w{1000, 1000, 2000, 2000};
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        bool drawn;
        double ex1, ey1, ex2, ey2;
    };
    const Case cases[] = {
        {"outside to outside across", 0, 1500, 3000, 1500, true, 1000, 1500, 2000, 1500},
        {"diagonal corner to corner", 500, 500, 2500, 2500, true, 1000, 1000, 2000, 2000},
        {"inside to outside", 1500, 1500, 1500, 2600, true, 1500, 1500, 1500, 2000},
        {"entirely inside", 1100, 1200, 1800, 1900, true, 1100, 1200, 1800, 1900},
        {"entirely left", 100, 1200, 900, 1800, false, 0, 0, 0, 0},
        {"both below", 1200, 2100, 1800, 2500, false, 0, 0, 0, 0},
        {"passes the corner outside", 0, 1900, 1100, 800, false, 0, 0, 0, 0},
        {"reversed direction", 3000, 1200, 0, 1200, true, 2000, 1200, 1000, 1200},
    };
    for (const auto& c : cases) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ASSERT_EQ(clipLine(w, x1, y1, x2, y2), c.drawn) << c.name;
        if (!c.drawn) continue;
        EXPECT_NEAR(x1, c.ex1, 1e-9) << c.name;
        EXPECT_NEAR(y1, c.ey1, 1e-9) << c.name;
        EXPECT_NEAR(x2, c.ex2, 1e-9) << c.name;
        EXPECT_NEAR(y2, c.ey2, 1e-9) << c.name;
    }
}
