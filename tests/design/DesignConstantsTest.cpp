#include "design/DesignConstants.h"
#include "design/UnitConversion.h"

#include <gtest/gtest.h>

using namespace vkr::design;

namespace {

DesignCriteria criteria(int concrete, int factor, int steel)
{
    DesignCriteria c;
    c.concrete = static_cast<std::int16_t>(concrete);
    c.factor = static_cast<std::int16_t>(factor);
    c.steel = static_cast<std::int16_t>(steel);
    return c;
}

} // namespace

// fc = fc' x factor to the nearest integer (halves to even), Ec = 15210 sqrt(fc'),
// n = 2.04e6 / Ec, both rounded, for every offered concrete.
TEST(DesignConstants, MaterialTableForEveryConcrete)
{
    const struct {
        int choice, fcPrime, Ec, n, fc375, fc45;
    } rows[] = {
        {1, 173, 200056, 10, 65, 78},  {2, 208, 219362, 9, 78, 94},   {3, 240, 235632, 9, 90, 108},
        {4, 280, 254512, 8, 105, 126}, {5, 300, 263445, 8, 112, 135}, {6, 320, 272085, 7, 120, 144},
    };
    for (const auto& r : rows) {
        const DesignConstants a = computeDesignConstants(criteria(r.choice, 1, 2));
        const DesignConstants b = computeDesignConstants(criteria(r.choice, 2, 2));
        EXPECT_EQ(a.fcPrime, r.fcPrime);
        EXPECT_EQ(a.Ec, r.Ec) << r.fcPrime;
        EXPECT_EQ(a.n, r.n) << r.fcPrime;
        EXPECT_EQ(a.fc, r.fc375) << r.fcPrime;
        EXPECT_EQ(b.fc, r.fc45) << r.fcPrime;
        EXPECT_EQ(a.Es, 2040000);
        EXPECT_EQ(a.fv, 1200);
    }
}

TEST(DesignConstants, TiesAndNearTiesRound)
{
    // 300 x 0.375 = 112.5: the tie goes to the even 112, not 113.
    EXPECT_EQ(computeDesignConstants(criteria(5, 1, 2)).fc, 112);
    // 2.04e6 / 272085 = 7.4977 rounds to 7.
    EXPECT_EQ(computeDesignConstants(criteria(6, 1, 2)).n, 7);
    // The caption "208" belongs to choice 2, which is 208 ksc (not 210).
    EXPECT_STREQ(ConcreteCaptions[1], "208");
    EXPECT_EQ(concreteStrength(2), 208);
}

TEST(DesignConstants, SteelChoices)
{
    const struct {
        int choice, fs, Fy;
    } rows[] = {{1, 1200, 2400}, {2, 1500, 4000}, {3, 1700, 4000}, {0, 1500, 4000}, {7, 1500, 4000}};
    for (const auto& r : rows) {
        const DesignConstants c = computeDesignConstants(criteria(2, 1, r.choice));
        EXPECT_EQ(c.fs, r.fs) << r.choice;
        EXPECT_EQ(c.Fy, r.Fy) << r.choice;
    }
}

// k = 1 / (1 + fs / (n fc)), j = 1 - k/3, R = fc j k / 2 from the rounded fc and n:
// 208/0.375/1500: n fc = 702, k = 702/2202 = 0.3188, j = 0.8937, R = 11.112;
// 173/0.45/1500: n fc = 780, k = 780/2280 = 0.3421, j = 0.8860, R = 11.821.
TEST(DesignConstants, WorkingStressRatios)
{
    const struct {
        int concrete, factor, steel;
        double k, j, R;
        const char *kText, *jText, *RText;
    } rows[] = {
        {2, 1, 2, 702.0 / 2202.0, 1 - 702.0 / 6606.0, 11.1120, "0.319", "0.894", "11.11"},
        {1, 2, 2, 780.0 / 2280.0, 1 - 780.0 / 6840.0, 11.8206, "0.342", "0.886", "11.82"},
    };
    for (const auto& r : rows) {
        const DesignConstants c = computeDesignConstants(criteria(r.concrete, r.factor, r.steel));
        EXPECT_NEAR(c.k, r.k, 1e-6);
        EXPECT_NEAR(c.j, r.j, 1e-6);
        EXPECT_NEAR(c.R, r.R, 1e-3);
        const DesignConstantTexts t = designConstantTexts(c);
        EXPECT_EQ(t.Lbl_k, r.kText);
        EXPECT_EQ(t.Lbl_j, r.jText);
        EXPECT_EQ(t.Lbl_R, r.RText);
    }
}

// B 20, D 40, d' 4: d = 36, Mc = 11.112 x 0.2 x 1296 = 2880.2 kg-m,
// k' = 0.5 (1 - 0.3188) / (0.3188 - 4/36) = 1.640, Vc = 0.292 sqrt(208) x 20 x 36 = 3032.1 kg.
TEST(DesignConstants, SectionValuesAndLabels)
{
    const DesignConstants c = computeDesignConstants(criteria(2, 1, 2), 20, 40, 4);
    EXPECT_FLOAT_EQ(c.d, 36.0f);
    EXPECT_NEAR(c.Mc, 2880.23, 0.01);
    EXPECT_NEAR(c.kPrime, 1.63994, 1e-4);
    EXPECT_TRUE(c.kPrimeDefined);
    EXPECT_NEAR(c.Vc, 3032.12, 0.01);

    const DesignConstantTexts t = designConstantTexts(c);
    EXPECT_EQ(t.LblFcpi, "208");
    EXPECT_EQ(t.LblFc, "78");
    EXPECT_EQ(t.LblEs, "2040000");
    EXPECT_EQ(t.LblFs, "1500");
    EXPECT_EQ(t.LblFv, "1200");
    EXPECT_EQ(t.LblEc, "219362");
    EXPECT_EQ(t.Lbl_n, "9");
    EXPECT_EQ(t.Lbl_kpi.value_or("?"), "1.640");
    EXPECT_EQ(t.Lbl_Mc, "2880");
    EXPECT_EQ(t.Lbl_Vc, "3032");
    EXPECT_EQ(t.factorText, "0.375");
    EXPECT_EQ(designConstantTexts(computeDesignConstants(criteria(2, 2, 2))).factorText, "0.450");
}

TEST(DesignConstants, CompressionRatioWithoutAValue)
{
    // d <= 0: k' is 0 and its label keeps its previous text.
    for (double D : {4.0, 3.0}) {
        const DesignConstants c = computeDesignConstants(criteria(2, 1, 2), 20, D, 4);
        EXPECT_EQ(c.kPrime, 0.0f);
        EXPECT_FALSE(c.kPrimeDefined);
        EXPECT_FALSE(designConstantTexts(c).Lbl_kpi.has_value());
    }
    // k = d'/d exactly (d = 8, d' = 8k): the ratio has no value instead of an infinity.
    const float k = computeDesignConstants(criteria(2, 1, 2)).k;
    const double cover = 8.0 * static_cast<double>(k);
    const DesignConstants c = computeDesignConstants(criteria(2, 1, 2), 20, 8.0 + cover, cover);
    EXPECT_FLOAT_EQ(c.d, 8.0f);
    EXPECT_FALSE(c.kPrimeDefined);
    EXPECT_EQ(c.kPrime, 0.0f);
    // k < d'/d: a negative ratio, shown as it is.
    const DesignConstants shallow = computeDesignConstants(criteria(2, 1, 2), 20, 10, 4);
    EXPECT_TRUE(shallow.kPrimeDefined);
    EXPECT_LT(shallow.kPrime, 0.0f);
}

TEST(DesignConstants, SingleValuesReadAsTheirShortForm)
{
    EXPECT_EQ(singleText(17.85f), "17.85");
    EXPECT_EQ(singleTextBlankLed(18.0f), " 18");
    EXPECT_EQ(singleTextBlankLed(-2.5f), "-2.5");
    EXPECT_EQ(twoDecimals(4.144083f), "4.14");
    EXPECT_EQ(twoDecimals(0.0f), "0.00");
}

TEST(UnitConversion, FactorsByUnitName)
{
    const struct {
        const char* unit;
        double toCm, toM;
    } lengths[] = {{"MM", 0.1, 0.001},   {"CM", 1, 0.01},       {"M", 100, 1}, {"m", 100, 1},
                   {"In", 2.54, 0.0254}, {"FT", 30.48, 0.3048}, {"YD", 1, 1},  {"", 1, 1}};
    for (const auto& l : lengths) {
        EXPECT_DOUBLE_EQ(ConvLengthToCm(2.0, l.unit), 2.0 * l.toCm) << l.unit;
        EXPECT_DOUBLE_EQ(ConvLengthToM(2.0, l.unit), 2.0 * l.toM) << l.unit;
    }
    const struct {
        const char* unit;
        double toKg;
    } forces[] = {{"KG", 1}, {"TON", 1000}, {"N", 0.1}, {"kn", 100}, {"LB", 0.453}, {"KIP", 453}, {"LBF", 1}};
    for (const auto& f : forces) EXPECT_DOUBLE_EQ(ConvForceToKg(3.0, f.unit), 3.0 * f.toKg) << f.unit;
}

TEST(UnitConversion, MomentsBecomeKgM)
{
    EXPECT_DOUBLE_EQ(ConvMomentToKgM(1.0, "KN", "M"), 100.0);
    EXPECT_NEAR(ConvMomentToKgM(1.0, "KIP", "FT"), 138.0744, 1e-9); // 453 x 0.3048
    EXPECT_DOUBLE_EQ(ConvMomentToKgM(25.0, "kN", "m"), 2500.0);
    EXPECT_DOUBLE_EQ(ConvMomentToKgM(5000.0, "KG", "CM"), 50.0);
}
