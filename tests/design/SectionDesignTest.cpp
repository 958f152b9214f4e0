#include "design/SectionDesign.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vkr::design;

namespace {

// fc' 208, factor 0.375, fs 1500 (k 0.3188, j 0.8937, R 11.112) unless a row says otherwise.
DesignCriteria standard(int stirrup = 1)
{
    DesignCriteria c;
    c.stirrup = static_cast<std::int16_t>(stirrup);
    return c;
}

SectionInput section(double M, double V, double T, double B = 20, double D = 40, double cover = 4)
{
    SectionInput in;
    in.B = B, in.D = D, in.cover = cover;
    in.M = M, in.V = V, in.T = T;
    return in;
}

} // namespace

// Hand calculations for B 20, D 40, d' 4 (d 36, Mc 2880.23 kg-m, k' 1.6399, Vc 3032.12 kg,
// Amin 14/4000 x 20 x 36 = 2.52 cm^2):
//   M 2000: Ast = 200000 / (1500 x 0.89373 x 36) = 4.1441
//   M 4000: As2 = (400000 - 288023) / (1500 x 32) = 2.3329, Ast = 5.9680 + 2.3329 = 8.3008,
//           Asc = 1.6399 x 2.3329 = 3.8257
//   T 500:  x1 15, y1 32, A1 480, 2 Al = 2 x 50000 x 23.5 / (2 x 480 x 1500) = 1.6319
//   M 500:  Ast = 1.0360, Amin = min(2.52, 1.34 x 1.0360 = 1.3883)
TEST(SectionDesign, FlexureTorsionSteelAndMinimum)
{
    const struct {
        const char* name;
        SectionInput in;
        double Ast, Asc, Amin;
        bool offered;
        const char *lblAst, *lblAsc, *lblMin;
    } rows[] = {
        {"no forces", section(0, 0, 0), 0, 0, 0, false, "0.00", "0.00", "0.00"},
        {"singly reinforced", section(2000, 0, 0), 4.14408, 0, 2.52, false, "4.14", "0.00", "2.52"},
        {"doubly reinforced", section(4000, 0, 0), 8.30081, 3.82574, 2.52, false, "8.30", "3.83", "2.52"},
        {"torsion only", section(0, 5000, 500), 1.63194, 1.63194, 1.34 * 1.63194, true, "1.63", "1.63", "2.19"},
        {"moment and torsion", section(2000, 0, 500), 5.77602, 1.63194, 2.52, false, "5.78", "1.63", "2.52"},
        {"minimum capped at 1.34 Ast", section(500, 0, 0), 1.03602, 0, 1.38827, true, "1.04", "0.00", "1.39"},
        {"shear only needs no steel", section(0, 5000, 0), 0, 0, 0, false, "0.00", "0.00", "0.00"},
    };
    for (const auto& r : rows) {
        const SectionDesignResult res = designSection(standard(), r.in);
        ASSERT_TRUE(res.designed) << r.name << ": " << res.reason;
        EXPECT_NEAR(res.Ast, r.Ast, 1e-4) << r.name;
        EXPECT_NEAR(res.requiredAst, r.Ast, 1e-4) << r.name;
        EXPECT_NEAR(res.Asc, r.Asc, 1e-4) << r.name;
        EXPECT_NEAR(res.Amin, r.Amin, 1e-4) << r.name;
        EXPECT_EQ(res.minAstOffered, r.offered) << r.name;
        EXPECT_FALSE(res.minAstUsed) << r.name;
        EXPECT_EQ(res.LblAst, r.lblAst) << r.name;
        EXPECT_EQ(res.LblAsc, r.lblAsc) << r.name;
        EXPECT_EQ(res.LblMinAst, r.lblMin) << r.name;
        EXPECT_EQ(res.bars.selected, r.Ast > 0 || r.Asc > 0) << r.name;
    }
}

TEST(SectionDesign, UseMinimumAstOnlyWhileItGoverns)
{
    SectionInput in = section(500, 0, 0);
    in.useMinAst = true;
    SectionDesignResult r = designSection(standard(), in);
    EXPECT_TRUE(r.minAstUsed);
    EXPECT_NEAR(r.Ast, 1.38827, 1e-4);         // governing: the minimum
    EXPECT_NEAR(r.requiredAst, 1.03602, 1e-4); // the label keeps the computed value
    EXPECT_EQ(r.LblAst, "1.04");
    EXPECT_EQ(r.bars.ast[0].count, 2); // 12 mm bars for 1.388: Int(1.23) + 1

    // M 2000 needs more than the minimum: the option is withdrawn and has no effect.
    in = section(2000, 0, 0);
    in.useMinAst = true;
    r = designSection(standard(), in);
    EXPECT_FALSE(r.minAstOffered);
    EXPECT_FALSE(r.minAstUsed);
    EXPECT_NEAR(r.Ast, 4.14408, 1e-4);

    // fs 1200 has Fy 2400: 14/2400 x 20 x 36 = 4.2 cm^2, below 1.34 Ast for M 1400:
    // fc 78, n 9: k = 702/1902, j = 1 - k/3, Ast = 140000 / (1200 x j x 36) = 3.6954.
    DesignCriteria mild = standard();
    mild.steel = 1;
    r = designSection(mild, section(1400, 0, 0));
    const double k = 702.0 / 1902.0, j = 1 - k / 3;
    EXPECT_NEAR(r.Ast, 140000 / (1200 * j * 36), 1e-4);
    EXPECT_NEAR(r.Ast, 3.6954, 1e-4);
    EXPECT_NEAR(r.Amin, 4.2, 1e-5);
    EXPECT_TRUE(r.minAstOffered);
}

// Compression steel whose ratio k' is below 1 would have to carry more than fs; it is
// capped, so Asc = max(k', 1) As2. fc' 280, 0.45, fs 1200: fc 126, n 8, k = 1008/2208,
// j = 0.84783, R = 24.3842; B 20, D 40, d' 4: Mc = 6320.39 kg-m, k' = 0.78671,
// As2 = (900000 - 632038.9) / (1200 x 32) = 6.97815, Ast = 17.25652 + 6.97815 = 24.23468.
TEST(SectionDesign, CompressionSteelIsAtLeastTheExtraTensionSteel)
{
    DesignCriteria c;
    c.concrete = 4, c.factor = 2, c.steel = 1;
    const SectionDesignResult r = designSection(c, section(9000, 0, 0));
    ASSERT_TRUE(r.designed);
    EXPECT_NEAR(r.constants.kPrime, 0.78671, 1e-4);
    EXPECT_NEAR(r.Ast, 24.23468, 1e-3);
    EXPECT_NEAR(r.Asc, 6.97815, 1e-3); // not k' As2 = 5.49
    EXPECT_EQ(r.LblAsc, "6.98");
    // With k' above 1 the ratio applies as it stands (M 4000 above: 1.6399 x As2).
    EXPECT_NEAR(designSection(standard(), section(4000, 0, 0)).Asc, 1.63994 * 2.33285, 1e-3);
}

// w = V - Vc - 2400 x 0.2 x 0.4 x 0.36 = 5000 - 3032.12 - 69.12 = 1898.76 kg;
// sv = Av 1200 x 36 / w; st = 2 x 480 x 1200 x (Av/2) / 50000; combined sv st / (sv + st).
TEST(SectionDesign, StirrupSpacings)
{
    const struct {
        const char* name;
        SectionInput in;
        int stirrup;
        bool doubled;
        double s6, s9, s12; // 0: none
        const char *t6, *t9, *t12, *note;
    } rows[] = {
        {"shear", section(0, 5000, 0), 1, false, 12.74098, 29.12223, 51.41894, "12.74", "29.12", "51.42", "RB6 @ 13"},
        {"torsion alone", section(0, 0, 500), 1, false, 6.4512, 14.7456, 26.0352, "6.45", "14.75", "26.04", "RB6 @ 6"},
        {"shear and torsion", section(0, 5000, 500), 2, false, 4.28271, 9.78906, 17.28381, "4.28", "9.79", "17.28",
         "RB9 @ 10"},
        {"double, shear", section(0, 5000, 0), 2, true, 25.48195, 58.24446, 102.83788, "25.48", "58.24", "102.84",
         "2-RB9 @ 58"},
        {"double, torsion", section(0, 0, 500), 3, true, 12.9024, 29.4912, 52.0704, "12.90", "29.49", "52.07",
         "2-RB12 @ 52"},
        {"no shear left", section(0, 3101.2, 0), 1, false, 0, 0, 0, "none", "none", "none", "Use minimum"},
        {"moment alone", section(2000, 0, 0), 1, false, 0, 0, 0, "none", "none", "none", "Use minimum"},
    };
    for (const auto& r : rows) {
        SectionInput in = r.in;
        in.doubleStirrups = r.doubled;
        const SectionDesignResult res = designSection(standard(r.stirrup), in);
        ASSERT_TRUE(res.designed) << r.name;
        const double expected[] = {r.s6, r.s9, r.s12};
        for (int b = 0; b < 3; ++b) {
            if (expected[b] == 0) {
                EXPECT_FALSE(res.spacing[b].has_value()) << r.name << " bar " << b;
            } else {
                ASSERT_TRUE(res.spacing[b].has_value()) << r.name << " bar " << b;
                EXPECT_NEAR(*res.spacing[b], expected[b], 2e-4 * expected[b]) << r.name << " bar " << b;
            }
        }
        EXPECT_EQ(res.spacingText[0], r.t6) << r.name;
        EXPECT_EQ(res.spacingText[1], r.t9) << r.name;
        EXPECT_EQ(res.spacingText[2], r.t12) << r.name;
        EXPECT_EQ(res.StirrupNote, r.note) << r.name;
    }
}

TEST(SectionDesign, ShearJustAboveTheConcreteShareIsNotCapped)
{
    // Vc + weight = 3101.2444 kg: 0.0056 kg left gives RB6 24192 / 0.0056 = 4.3E6 cm.
    const SectionDesignResult r = designSection(standard(), section(0, 3101.25, 0));
    ASSERT_TRUE(r.spacing[0].has_value());
    EXPECT_GT(*r.spacing[0], 1.0e6);
    EXPECT_NE(r.StirrupNote, "Use minimum");
}

TEST(SectionDesign, SpacingOptionsOverrideTheNote)
{
    SectionInput in = section(0, 5000, 0);
    in.minSpacing = true;
    SectionDesignResult r = designSection(standard(1), in);
    EXPECT_EQ(r.StirrupNote, "RB6 @ 18"); // d/2
    EXPECT_EQ(r.minSpacingCaption, "Use minimum spacing =  18 cm");
    EXPECT_EQ(r.spacingText[0], "12.74"); // the spacings stay as computed

    // A given spacing wins whatever the computed spacing, and stays as typed.
    in.minSpacing = false;
    in.givenSpacing = true;
    in.givenSpacingText = "20";
    EXPECT_EQ(designSection(standard(2), in).StirrupNote, "RB9 @ 20");
    in.doubleStirrups = true;
    EXPECT_EQ(designSection(standard(2), in).StirrupNote, "2-RB9 @ 20");
    // Even when no stirrups are needed.
    in = section(2000, 0, 0);
    in.givenSpacing = true, in.givenSpacingText = "12.5";
    EXPECT_EQ(designSection(standard(3), in).StirrupNote, "RB12 @ 12.5");

    // d' 5: d/2 = 17.5, written in its shortest form with a leading blank, and as 18 in
    // the whole-cm note.
    in = section(0, 5000, 0, 20, 40, 5);
    in.minSpacing = true;
    r = designSection(standard(1), in);
    EXPECT_EQ(r.minSpacingCaption, "Use minimum spacing =  17.5 cm");
    EXPECT_EQ(r.StirrupNote, "RB6 @ 18");
    EXPECT_EQ(r.halfDepthText, "17.5");

    // No depth typed yet (d = 0 - 4): the caption offers no spacing rather than -2 cm.
    for (double D : {0.0, 4.0}) {
        in = section(0, 5000, 0, 20, D, 4);
        EXPECT_EQ(designSection(standard(1), in).minSpacingCaption, "Use minimum spacing") << D;
    }
}

// 1.65 sqrt(fc') against V/(B d) + 3.5 T'/(x^2 y), x the smaller side.
TEST(SectionDesign, TorsionAdequacy)
{
    const struct {
        const char* name;
        SectionInput in;
        bool adequate;
    } rows[] = {
        // 23.80 against 5000/720 + 3.5 x 50000/16000 = 17.88
        {"adequate", section(0, 5000, 500), true},
        // 23.80 against 6.94 + 3.5 x 200000/16000 = 50.69
        {"too much torsion", section(0, 5000, 2000), false},
        // B 60 > D 30: x^2 y = 30^2 x 60 = 54000; 3.5 x 500000/54000 = 32.4 > 23.80
        // (B^2 D = 108000 would have passed it at 16.2).
        {"wide section uses D^2 B", section(0, 0, 5000, 60, 30, 4), false},
        {"no torsion, no check", section(0, 50000, 0), true},
    };
    for (const auto& r : rows) {
        const SectionDesignResult res = designSection(standard(), r.in);
        ASSERT_TRUE(res.designed) << r.name;
        EXPECT_EQ(res.torsionAdequate, r.adequate) << r.name;
    }
}

TEST(SectionDesign, NothingToDesign)
{
    const SectionDesignResult r = designSection(standard(), section(0, 0, 0));
    EXPECT_TRUE(r.designed);
    EXPECT_EQ(r.StirrupNote, "Use minimum");
    EXPECT_FALSE(r.drawSketch);
    EXPECT_FALSE(r.bars.selected);
    EXPECT_EQ(r.bars.ast[0].countText, "#");
    EXPECT_EQ(r.bars.asc[4].areaText, "Asc");
    EXPECT_TRUE(designSection(standard(), section(0, 1, 0)).drawSketch);
}

TEST(SectionDesign, DegenerateSectionsCannotBeDesigned)
{
    const struct {
        const char* name;
        SectionInput in;
        const char* reasonPart;
    } rows[] = {
        {"no width", section(2000, 0, 0, 0, 40, 4), "width B"},
        {"negative width under torsion", section(0, 0, 500, -20, 40, 4), "width B"},
        {"no depth", section(2000, 0, 0, 20, 0, 4), "depth D"},
        {"d = 0", section(2000, 1000, 0, 20, 4, 4), "less than the depth"},
        {"D below d'", section(2000, 0, 0, 20, 3, 4), "less than the depth"},
        {"negative covering", section(2000, 0, 0, 20, 40, -1), "negative"},
        // d 6, d'/d 0.667 above k 0.319; Mc = 11.112 x 0.2 x 36 = 80 kg-m < 500
        {"too shallow for compression steel", section(500, 0, 0, 20, 10, 4), "too shallow"},
        {"not a number", section(NAN, 0, 0), "numbers"},
    };
    for (const auto& r : rows) {
        const SectionDesignResult res = designSection(standard(), r.in);
        EXPECT_FALSE(res.designed) << r.name;
        EXPECT_NE(res.reason.find(r.reasonPart), std::string::npos) << r.name << ": " << res.reason;
        EXPECT_EQ(res.Ast, 0.0f) << r.name;
        EXPECT_EQ(res.Asc, 0.0f) << r.name;
        EXPECT_FALSE(res.drawSketch) << r.name;
        EXPECT_EQ(res.spacingText[0], "none") << r.name;
        for (float s : {res.Ast, res.Asc, res.Amin}) EXPECT_TRUE(std::isfinite(s)) << r.name;
    }

    // k = d'/d exactly: no compression ratio, so a doubly reinforced run is refused.
    const float k = computeDesignConstants(standard()).k;
    const double cover = 8.0 * static_cast<double>(k);
    const SectionDesignResult tie = designSection(standard(), section(5000, 0, 0, 20, 8.0 + cover, cover));
    EXPECT_FALSE(tie.designed);

    // The same shallow section designs while it needs no compression steel:
    // M 50 < Mc 80: Ast = 5000 / (1500 x 0.89373 x 6) = 0.62163.
    const SectionDesignResult singly = designSection(standard(), section(50, 0, 0, 20, 10, 4));
    ASSERT_TRUE(singly.designed);
    EXPECT_NEAR(singly.Ast, 0.62163, 1e-4);
}

TEST(SectionDesign, AllSectionsVariant)
{
    // RB6 and RB9 only, single stirrups, one decimal; a stored RB12 designs as RB6.
    SectionInput in = section(0, 5000, 0);
    in.doubleStirrups = true; // not offered there
    in.minSpacing = true;
    SectionDesignResult r = designSection(standard(3), in, DesignWindow::AllSections);
    ASSERT_TRUE(r.designed);
    EXPECT_EQ(r.spacingText[0], "12.7");
    EXPECT_EQ(r.spacingText[1], "29.1");
    EXPECT_EQ(r.spacingText[2], "none");
    EXPECT_FALSE(r.spacing[2].has_value());
    EXPECT_EQ(r.StirrupNote, "RB6 @ 13");
    EXPECT_EQ(r.halfDepthText, "18");
    EXPECT_EQ(designSection(standard(2), in, DesignWindow::AllSections).StirrupNote, "RB9 @ 29");

    // "Check Minimum  Ast." is never withdrawn, and raises Ast to Amin when it governs.
    in = section(2000, 0, 0);
    r = designSection(standard(), in, DesignWindow::AllSections);
    EXPECT_TRUE(r.minAstOffered);
    EXPECT_NEAR(r.Ast, 4.14408, 1e-4);
    in = section(500, 0, 0);
    in.useMinAst = true;
    r = designSection(standard(), in, DesignWindow::AllSections);
    EXPECT_NEAR(r.Ast, 1.38827, 1e-4);

    // d' 5: d/2 in its shortest form without blanks.
    EXPECT_EQ(designSection(standard(), section(100, 0, 0, 20, 40, 5), DesignWindow::AllSections).halfDepthText,
              "17.5");

    // A material set without B and D cannot be designed (its table line shows xxxxx).
    EXPECT_FALSE(designSection(standard(), section(2000, 0, 0, 0, 0, 4), DesignWindow::AllSections).designed);
}

TEST(SectionDesign, NegativeForcesAreTakenAsMagnitudes)
{
    const SectionDesignResult a = designSection(standard(), section(-2000, -5000, -500));
    const SectionDesignResult b = designSection(standard(), section(2000, 5000, 500));
    EXPECT_EQ(a.Ast, b.Ast);
    EXPECT_EQ(a.Asc, b.Asc);
    EXPECT_EQ(a.StirrupNote, b.StirrupNote);
}
