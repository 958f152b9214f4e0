#include "common/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vkr::common;

TEST(Numbers, LeadingNumberReadsTheNumberAtTheStart)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},       {"abc", 0},     {"-", 0},     {".", 0},           {"2.50", 2.5},
        {"1E3", 1000}, {"1e-2", 0.01}, {"  12", 12}, {"12abc", 12},      {"-3.25kg", -3.25},
        {".5", 0.5},   {"+7", 7},      {"1E", 1},    {"1E+", 1},         {"2.5D2", 250},
        {"3 4", 3},    {"1,5", 1},     {"1e999", 0}, {"0.000001", 1e-6}, {"-.75", -0.75},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, RoundingTakesExactHalvesToTheEvenNeighbour)
{
    const struct {
        double value;
        int rounded;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4}, {-0.5, 0},          {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7},   {1e12, 2147483647}, {-1e12, -2147483647 - 1},
                 {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(typedInteger("12.5"), 12);
    EXPECT_EQ(typedInteger("13.5 nodes"), 14);
    EXPECT_EQ(typedInteger("x"), 0);
}

TEST(Numbers, ShortestDecimalAndBlankLedForms)
{
    const struct {
        double value;
        const char* text;
        const char* noZero;
    } cases[] = {
        {0, "0", "0"},
        {0.75, "0.75", ".75"},
        {1.5, "1.5", "1.5"},
        {-0.25, "-0.25", "-.25"},
        {12, "12", "12"},
        {1e-7, "1E-07", "1E-07"},
        {0.0001, "0.0001", ".0001"},
        {0.00001, "1E-05", "1E-05"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {2.5e20, "2.5E+20", "2.5E+20"},
        {0.1 + 0.2, "0.3", ".3"}, // display rounds to 15 significant digits
        {1.0 / 3.0, "0.333333333333333", ".333333333333333"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortestDecimal(c.value), c.text) << c.value;
        EXPECT_EQ(shortestDecimalNoLeadingZero(c.value), c.noZero) << c.value;
    }
    // Files keep every bit: the 17-digit form reads back exactly.
    for (double v : {0.1 + 0.2, 1.0 / 3.0, 1e-7, 123.456, -9.87654321e-12}) {
        EXPECT_EQ(std::strtod(shortestDecimal(v, 17).c_str(), nullptr), v) << shortestDecimal(v, 17);
    }
    EXPECT_EQ(shortestDecimal(0.1 + 0.2, 17), "0.30000000000000004");
    EXPECT_EQ(blankLed(std::int64_t{12}), " 12");
    EXPECT_EQ(blankLed(std::int64_t{-3}), "-3");
    EXPECT_EQ(blankLed(std::int64_t{0}), " 0");
    EXPECT_EQ(blankLed(1.5), " 1.5");
    EXPECT_EQ(blankLed(-0.5), "-0.5");
}

TEST(Numbers, PictureFormatsRoundHalfAwayFromZero)
{
    const struct {
        double value;
        const char* picture;
        const char* text;
    } cases[] = {
        {0, "###0.00", "0.00"},
        {3.14159, "###0.00", "3.14"},
        {2.675, "###0.00", "2.68"}, // decimal expansion 2.675, not the binary 2.67499...
        {-2.675, "###0.00", "-2.68"},
        {0.125, "#0.00", "0.13"},
        {1234567.5, "###0.00", "1234567.50"},
        {0.000005, "###0.00000", "0.00001"},
        {-0.0000049, "###0.00000", "-0.00000"}, // negative values keep their sign
        {0.5, "#0", "1"},
        {1.5, "#0", "2"},
        {2.5, "#0", "3"},
        {-2.5, "###0", "-3"},
        {9.9996, "#0.000", "10.000"},
        {0.9995, "#0.000", "1.000"},
        {1234.5678, "####0.000", "1234.568"},
        {0.05, "#0.0", "0.1"},
        {99.95, "##0.000", "99.950"},
        {12.3456, "#0.0000", "12.3456"},
        {5, "#.##", "5."},
        {0.5, "#.00", ".50"},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureFormat(c.value, c.picture), c.text) << c.value << " " << c.picture;
}

TEST(Numbers, SinglePrecisionColumnsRoundAtSevenDigits)
{
    // 0.1f is 0.100000001490116...; at seven significant digits it is exactly 0.1000000.
    EXPECT_EQ(pictureFormatSingle(0.1, "###0.00000"), "0.10000");
    // 1.005 as a single is 1.00499999523...; seven digits give 1.005000, rounded up.
    EXPECT_EQ(pictureFormatSingle(1.005, "###0.00"), "1.01");
    EXPECT_EQ(pictureFormatSingle(-1234.5671, "###0.00"), "-1234.57");
}

TEST(Numbers, ScientificFormat)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{2100000, "2.10E+06"}, {0, "0.00E+00"},         {-0.000123456, "-1.23E-04"}, {9.995, "1.00E+01"},
                 {1e20, "1.00E+20"},    {1.5e-120, "1.50E-120"}, {0.3, "3.00E-01"},           {812500, "8.13E+05"}};
    for (const auto& c : cases) EXPECT_EQ(scientific(c.value), c.text) << c.value;
}

TEST(Numbers, FieldsAlignRightAndOverflowAsXxxxx)
{
    EXPECT_EQ(rightAlign("12", 5), "   12");
    EXPECT_EQ(rightAlign("123456", 5), "123456");
    EXPECT_EQ(rightAlignOrOverflow("1234567.50000", 12), "       xxxxx");
    EXPECT_EQ(rightAlignOrOverflow("123456.50000", 12), "123456.50000");
    EXPECT_EQ(padRight(" 3", 7), " 3     ");
    EXPECT_EQ(twoDigits(1), "01");
    EXPECT_EQ(twoDigits(9), "09");
    EXPECT_EQ(twoDigits(10), "10");
    EXPECT_EQ(twoDigits(20), "20");
}

TEST(Numbers, CountsWithTheirNouns)
{
    EXPECT_EQ(counted(1, "load case", "load cases"), "1 load case");
    EXPECT_EQ(counted(0, "load case", "load cases"), "0 load cases");
    EXPECT_EQ(counted(9999, "node", "nodes"), "9,999 nodes");
    EXPECT_EQ(withThousands(-1234567), "-1,234,567");
}
