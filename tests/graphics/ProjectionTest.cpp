#include "graphics/Projection.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vkr::graphics;

namespace {

constexpr int SW = 8784, SH = 8208; // the graphics window's picture
const double Pi = std::acos(-1.0);

std::vector<Point> pts(std::initializer_list<Point> list)
{
    std::vector<Point> v{Point{}};
    v.insert(v.end(), list);
    return v;
}

// Screen angle of the segment a -> b above the horizontal (screen y runs downward).
double screenAngle(Point a, Point b) { return std::atan2(-(b.y - a.y), b.x - a.x) * 180 / Pi; }

} // namespace

TEST(Projection, PlanViewKeepsXToTheRightAndYUpward)
{
    // A 4 x 3 rectangle: usable area 6984 x 6408; 6984/4 = 1746 < 6408/3 = 2136, so the
    // width sets the scale. Left margin (8784 - 4*1746)/2 = 900, top (8208 - 3*1746)/2 = 1485.
    const auto model = pts({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    const auto projected = CoorRotateAxis(model, 0, 90);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(projected[k].x, model[k].x, 1e-6);
        EXPECT_NEAR(projected[k].y, model[k].y, 1e-6);
    }
    const Fit fit = FindMaxMinCoor(projected, SW, SH);
    EXPECT_NEAR(fit.scale, 1746, 1e-3);
    EXPECT_TRUE(fit.widthLimited);
    const double expected[][2] = {
        {900, 1485 + 3 * 1746}, {900 + 4 * 1746, 1485 + 3 * 1746}, {900 + 4 * 1746, 1485}, {900, 1485}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(fit.base[k].x, expected[k - 1][0], 0.05) << "node " << k;
        EXPECT_NEAR(fit.base[k].y, expected[k - 1][1], 0.05) << "node " << k;
    }
    // Width-limited: the base line moves down, 0.53 x (lowest point + SH - 1800).
    EXPECT_NEAR(fit.baseLine, 0.53 * (1485 + 3 * 1746 + 6408), 0.05);
}

TEST(Projection, IsometricViewDrawsTheAxesAtTheirAngles)
{
    const auto model = pts({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    const auto p = CoorRotateAxis(model, 30, 150);
    const double c30 = std::sqrt(3.0) / 2;
    // X' = X cos30 + Y cos150, Y' = X sin30 + Y sin150
    EXPECT_NEAR(p[2].x, 4 * c30, 1e-5);
    EXPECT_NEAR(p[2].y, 2, 1e-5);
    EXPECT_NEAR(p[3].x, 4 * c30 - 3 * c30, 1e-5);
    EXPECT_NEAR(p[3].y, 3.5, 1e-5);
    EXPECT_NEAR(p[4].x, -3 * c30, 1e-5);
    EXPECT_NEAR(p[4].y, 1.5, 1e-5);

    // Extents W = 7 cos30 = 6.0622, H = 3.5: 6984/W = 1152.1 < 6408/3.5, width-limited.
    const Fit fit = FindMaxMinCoor(p, SW, SH);
    const double s = 6984 / (7 * c30);
    EXPECT_NEAR(fit.scale, s, 0.01);
    EXPECT_NEAR(screenAngle(fit.base[1], fit.base[2]), 30, 1e-3);  // model X axis
    EXPECT_NEAR(screenAngle(fit.base[1], fit.base[4]), 150, 1e-3); // model Y axis
    // Leftmost node (4) on the left margin, topmost node (3) on the top margin.
    EXPECT_NEAR(fit.base[4].x, 900, 0.05);
    EXPECT_NEAR(fit.base[3].y, (SH - 3.5 * s) / 2, 0.05);
    EXPECT_NEAR(fit.base[1].y, (SH - 3.5 * s) / 2 + 3.5 * s, 0.05); // node 1 is the lowest
}

TEST(Projection, DegenerateExtentsCountAsOneAndStayCentred)
{
    struct Case {
        const char* name;
        std::vector<Point> model;
        double scale, x1, y1;
    };
    const Case cases[] = {
        // One node: W = H = 1, s = min(6984, 6408) = 6408, in the middle of the picture.
        {"single node", pts({{2, 5}}), 6408, SW / 2.0, SH / 2.0},
        // Nodes on a line parallel to X, 10 long: s = 6984/10; the line on the middle height.
        {"line along X", pts({{0, 1}, {5, 1}, {10, 1}}), 698.4, 900, SH / 2.0},
        // Along Y, 4 long: s = 6408/4 = 1602 (height-limited); centred across.
        {"line along Y", pts({{3, 0}, {3, 4}}), 1602, SW / 2.0, 900 + 4 * 1602},
    };
    for (const auto& c : cases) {
        const Fit fit = FindMaxMinCoor(CoorRotateAxis(c.model, 0, 90), SW, SH);
        EXPECT_NEAR(fit.scale, c.scale, 1e-3) << c.name;
        EXPECT_NEAR(fit.base[1].x, c.x1, 0.05) << c.name;
        EXPECT_NEAR(fit.base[1].y, c.y1, 0.05) << c.name;
    }
}

TEST(Projection, HeightLimitedBaseLineIsTheLowestPoint)
{
    // 1 x 4: 6408/4 = 1602 < 6984, so the height sets the scale; base line = bottom margin.
    const Fit fit = FindMaxMinCoor(pts({{0, 0}, {1, 4}}), SW, SH);
    EXPECT_FALSE(fit.widthLimited);
    EXPECT_NEAR(fit.baseLine, 900 + 6408, 0.05);
}

TEST(Projection, PreviewMarginIsAThousandTwips)
{
    // A 2000 x 1500 picture, margin 1000 in all per direction: usable 1000 x 500.
    const Fit fit = FindMaxMinCoor(pts({{0, 0}, {10, 2}}), 2000, 1500, 1000);
    EXPECT_NEAR(fit.scale, 100, 1e-4); // min(1000/10, 500/2 = 250)
    EXPECT_NEAR(fit.base[1].x, 500, 1e-3);
    EXPECT_NEAR(fit.base[2].x, 1500, 1e-3);
    EXPECT_NEAR(fit.base[1].y, (1500 - 200) / 2.0 + 200, 1e-3);
}
