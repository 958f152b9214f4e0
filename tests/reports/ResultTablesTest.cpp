// Result tables of the hand-solved cantilever (see CantileverFixture.h for every value).
#include "CantileverFixture.h"

#include "common/Error.h"
#include "reports/DisplacementReport.h"
#include "reports/InputListings.h"
#include "reports/OutputList.h"
#include "reports/ReactionReport.h"
#include "reports/StressReport.h"
#include "reports/VolumeReport.h"
#include "store/LoadCases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace vkr::test {
namespace {

using reports::LoadSelection;
using Lines = std::vector<std::string>;

// Right-aligns by hand, so expected lines read as the column rules state them.
std::string R(const std::string& text, std::size_t width)
{
    // R returns text untouched once it is as wide as the column or wider, so nothing is ever cut.
    // For example, R("(m)", 17) gives 14 spaces followed by "(m)".
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
// Rule lines come in three widths here: 42 under three-column headings, 62 around summaries and
// stress headings, and 20 in the volume print head.
std::string dashes(std::size_t n) { return std::string(n, '-'); }
// Placeholder for a summary cell with no listed value of that sign. The stored value fields expect
// it padded as "- - -    ", while the expected printed summary lines use it bare.
const std::string none = "- - -";

std::string summaryLine(const std::string& caption, const std::string& maxAt, const std::string& max,
                        const std::string& minAt, const std::string& min)
{
    // Widths 14 + 10 + 14 + 10 + 14 = 62, which is why each summary block is framed by dashes(62).
    return R(caption, 14) + R(maxAt, 10) + R(max, 14) + R(minAt, 10) + R(min, 14);
}

// ---------------------------------------------------------------- displacements

TEST(DisplacementTable, LoadCaseIsScaledByItsFactor)
{
    // Every test builds its own Cantilever and edits only that fixture's store c.s and files under
    // c.dir.
    Cantilever c;
    // Arguments are the store, which results to show (load case 1 here), and the node numbers to
    // list, in listing order.
    auto t = reports::displacementReport(c.s, LoadSelection::loadCase(1), {1, 2, 3});
    EXPECT_EQ(t.frameCaption, "<< Load Case Displacements >>");
    // " Node" plus six spaces plus "Z-Disp" ends at column 17. That matches R("(m)", 17), and each
    // later column is 12 wide.
    const std::string line2 =
        " Node" + std::string(6, ' ') + "Z-Disp" + std::string(6, ' ') + "X-Rotn" + std::string(6, ' ') + "Y-Rotn";
    const std::string line3 = R("(m)", 17) + R("(rad)", 12) + R("(rad)", 12);
    // The first heading line joins the case number, its factor and the title taken from that
    // case's load case file (see the title test below).
    EXPECT_EQ(t.heading, (Lines{"Load Case 1 (Factor = 1.5): Tip load", line2, line3}));
    // 1.5 x (-1/300) = -0.005, 1.5 x 0.003 = 0.0045, 1.5 x -0.0106667 = -0.016, 1.5 x 0.004.
    const Lines lines{"    1" + R("0.00000", 12) + R("0.00000", 12) + R("0.00000", 12),
                      "    2" + R("-0.00500", 12) + R("0.00000", 12) + R("0.00450", 12),
                      "    3" + R("-0.01600", 12) + R("0.00000", 12) + R("0.00600", 12)};
    // Rows are a 5-wide node number followed by three 12-wide values with five decimals.
    EXPECT_EQ(t.lines, lines);
    EXPECT_EQ(t.savedLines, lines);

    // There is one summary row per displayed column, in column order.
    ASSERT_EQ(t.summary.size(), 3u);
    EXPECT_EQ(t.summary[0].caption, " Z-Disp (m)");
    EXPECT_EQ(t.summary[0].maxItem, none);
    // No listed node has a positive Z-Disp, so both max fields fall back to the placeholder.
    EXPECT_EQ(t.summary[0].maxValue, "- - -    ");
    // Item numbers carry a leading space. Node 3's -0.016 is below node 2's -0.005, so node 3 is
    // the minimum.
    EXPECT_EQ(t.summary[0].minItem, " 3");
    EXPECT_EQ(t.summary[0].minValue, "-0.01600");
    EXPECT_EQ(t.summary[1].caption, " X-Rotn (rad)");
    // X-Rotn is 0 at every node. Zero counts as neither sign, so max and min both stay empty.
    EXPECT_EQ(t.summary[1].maxItem, none);
    EXPECT_EQ(t.summary[1].minItem, none);
    // Y-Rotn maximum is node 3, because 0.006 > 0.0045.
    EXPECT_EQ(t.summary[2].maxItem, " 3");
    EXPECT_EQ(t.summary[2].maxValue, "0.00600");
    EXPECT_EQ(t.summary[2].minValue, "- - -    ");

    // The print head prefixes the caption with "> ", indents the title line by one space, and ends
    // with a 42-dash rule.
    EXPECT_EQ(t.printHead,
              (Lines{"> Load Case Displacements", " Load Case 1 (Factor = 1.5): Tip load", line2, line3, dashes(42)}));
    // The print body is the data rows, a blank line, the summary title and column heading, then
    // the three summary rows between 62-dash rules.
    Lines body = lines;
    body.insert(body.end(),
                {"", "> Summary of Selected Results", "  Displacement      Node        Max(+)      Node        Max(-)",
                 dashes(62), summaryLine(" Z-Disp (m)", none, none, "3", "-0.01600"),
                 summaryLine(" X-Rotn (rad)", none, none, none, none),
                 summaryLine(" Y-Rotn (rad)", "3", "0.00600", none, none), dashes(62)});
    EXPECT_EQ(t.printBody, body);
}

// Combination results are read from CANTI.Dcom, a mixed-case name, and the heading shows the
// factors as stored, including ".5".
TEST(DisplacementTable, CombinationReadsTheCombinedFileWhateverItsLetterCase)
{
    Cantilever c;
    auto t = reports::displacementReport(c.s, LoadSelection::combinationOfCases(), {1, 2, 3});
    EXPECT_EQ(t.frameCaption, "<< Displacement Combination >>");
    EXPECT_EQ(t.heading[0], "Load Factor: 1.5/.5");
    // Each combined value is the sum of the two factored cases. Node 2: -0.005 + 0.000267 =
    // -0.00473 and 0.0045 - 0.0002 = 0.0043. Node 3: -0.016 + 0.000667 = -0.01533 and 0.006 -
    // 0.0002 = 0.0058.
    EXPECT_EQ(t.lines, (Lines{"    1" + R("0.00000", 12) + R("0.00000", 12) + R("0.00000", 12),
                              "    2" + R("-0.00473", 12) + R("0.00000", 12) + R("0.00430", 12),
                              "    3" + R("-0.01533", 12) + R("0.00000", 12) + R("0.00580", 12)}));
    EXPECT_EQ(t.printHead[0], "> Displacement Combination");
    EXPECT_EQ(t.printHead[1], " Load Factor: 1.5/.5");
    EXPECT_EQ(t.summary[0].minItem, " 3");
    EXPECT_EQ(t.summary[0].minValue, "-0.01533");
}

// With factor 0.5, both rotations are -0.0002. The minimum tie must resolve to node 2, the first
// in the list.
TEST(DisplacementTable, HalfFactorAndTiesGoToTheFirstListedNode)
{
    Cantilever c;
    auto t = reports::displacementReport(c.s, LoadSelection::loadCase(3), {1, 2, 3});
    EXPECT_EQ(t.heading[0], "Load Case 3 (Factor = 0.5): Mid load");
    // 0.5 x 32/60000 = 0.000267, 0.5 x 0.001333 = 0.000667; both rotations -0.0002.
    EXPECT_EQ(t.lines[1], "    2" + R("0.00027", 12) + R("0.00000", 12) + R("-0.00020", 12));
    EXPECT_EQ(t.lines[2], "    3" + R("0.00067", 12) + R("0.00000", 12) + R("-0.00020", 12));
    // Z-Disp is positive here, and node 3's 0.00067 beats node 2's 0.00027.
    EXPECT_EQ(t.summary[0].maxItem, " 3");
    EXPECT_EQ(t.summary[2].minItem, " 2");
    EXPECT_EQ(t.summary[2].minValue, "-0.00020");
}

// Listing only node 2 makes it the minimum, even though node 3 has the lower combined Z-Disp.
TEST(DisplacementTable, OnlyListedNodesCountAndAnEmptyListShowsNoSummary)
{
    Cantilever c;
    auto t = reports::displacementReport(c.s, LoadSelection::combinationOfCases(), {2});
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.summary[0].minItem, " 2");
    EXPECT_EQ(t.summary[0].minValue, "-0.00473");

    // An empty node list still yields summary rows, but every item and value is the placeholder.
    auto empty = reports::displacementReport(c.s, LoadSelection::combinationOfCases(), {});
    EXPECT_TRUE(empty.lines.empty());
    for (const auto& row : empty.summary) {
        EXPECT_EQ(row.maxItem, none);
        EXPECT_EQ(row.minValue, "- - -    ");
    }
}

// Reduces the project to one case with factor 1. The heading then shows "Load Factor: 1" and the
// values are case 1's unscaled ones, e.g. -0.0106667 printed as -0.01067.
TEST(DisplacementTable, SingleCaseWithFactorOneIsItsOwnCombination)
{
    Cantilever c;
    c.s.Control.LoadCaseCount = 1;
    c.s.Cases.LoadCaseNumbers[1] = 1;
    c.s.Cases.LoadFactors[1] = 1.0;
    // With CANTI.Dcom deleted, this combination must still produce values, so a single unit-factor
    // case does not depend on the combined file.
    std::filesystem::remove(c.dir.path() / "CANTI.Dcom");
    auto t = reports::displacementReport(c.s, LoadSelection::combinationOfCases(), {3});
    EXPECT_EQ(t.heading[0], "Load Factor: 1");
    EXPECT_EQ(t.lines, (Lines{"    3" + R("-0.01067", 12) + R("0.00000", 12) + R("0.00400", 12)}));
}

TEST(DisplacementTable, ValuesWiderThanTheColumnShowAsCrosses)
{
    Cantilever c;
    // 1.5 x -10000 = -15000 fills the 12 columns exactly; 1.5 x -100000 does not fit.
    c.reals("CANTI.ds01", {0, 0, 0, -10000, 0, 0, -100000, 0, 0});
    auto t = reports::displacementReport(c.s, LoadSelection::loadCase(1), {2, 3});
    // -15000.00000 is exactly 12 characters, so it fills its column and touches the node number
    // with no gap.
    EXPECT_EQ(t.lines[0], "    2-15000.00000" + R("0.00000", 12) + R("0.00000", 12));
    // A value too wide for its column prints as five x's, right-aligned.
    EXPECT_EQ(t.lines[1], "    3" + R("xxxxx", 12) + R("0.00000", 12) + R("0.00000", 12));
    EXPECT_EQ(t.summary[0].minValue, "-150000.00000"); // labels show it in full
}

TEST(DisplacementTable, MissingOrForeignResultsAreRefusedWithTheirFileNamed)
{
    Cantilever c;
    // With case 3's displacement file deleted, the Error text must contain that file name.
    std::filesystem::remove(c.dir.path() / "CANTI.ds03");
    try {
        reports::displacementReport(c.s, LoadSelection::loadCase(3), {1});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("CANTI.ds03"), std::string::npos) << e.what();
    }
    // These three reals are fewer than the node count needs, so the read is refused.
    c.reals("CANTI.ds01", {0, 0, 0}); // fewer values than nodes
    EXPECT_THROW(reports::displacementReport(c.s, LoadSelection::loadCase(1), {1}), Error);
    writeFile(c.dir.path() / "CANTI.ds01", "garbage"); // not a whole number of reals
    EXPECT_THROW(reports::displacementReport(c.s, LoadSelection::loadCase(1), {1}), Error);
    // Case 2 is not among the project's load cases, so selecting it throws.
    EXPECT_THROW(reports::displacementReport(c.s, LoadSelection::loadCase(2), {1}), Error); // not a case

    // With no load cases, the combination is refused with this exact message. The stress report's
    // message differs ("ERROR ..." with a space), and each is pinned exactly.
    c.s.Control.LoadCaseCount = 0;
    try {
        reports::displacementReport(c.s, LoadSelection::combinationOfCases(), {1});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "ERROR... Load data not complete.");
    }
}

TEST(DisplacementTable, TitleOfACaseWithoutLoadCaseFileIsEmptyAndStateIsKept)
{
    Cantilever c;
    // Simulates case 1 being open in the editor. Building case 3's report must read case 3's title
    // without overwriting this state.
    c.s.Current.CurrentLoadCase = 1;
    c.s.Current.LoadCaseFiles[0] = "being edited";
    auto t = reports::displacementReport(c.s, LoadSelection::loadCase(3), {1});
    EXPECT_EQ(t.heading[0], "Load Case 3 (Factor = 0.5): Mid load");
    EXPECT_EQ(c.s.Current.LoadCaseFiles[0], "being edited");
    // Without case 3's load case file, the title comes out empty, leaving the heading to end in ":
    // ".
    std::filesystem::remove(c.dir.path() / "CANTI.lc03");
    t = reports::displacementReport(c.s, LoadSelection::loadCase(3), {1});
    EXPECT_EQ(t.heading[0], "Load Case 3 (Factor = 0.5): ");
}

// ---------------------------------------------------------------- stresses

const std::string pad13(13, ' ');

std::string stressLine(const std::string& start, const std::string& x, const std::string& t, const std::string& v,
                       const std::string& m)
{
    // The start is always 13 characters: element number, set and hinge letter on an element's
    // first section, otherwise blanks. It is followed by x, T, V and M in 12-wide columns.
    return start + R(x, 12) + R(t, 12) + R(v, 12) + R(m, 12);
}

TEST(StressTable, CombinationReadsBothResultBlocks)
{
    Cantilever c;
    // Element records are read once and passed into every stressReport call.
    const auto records = reports::readElementRecords(c.s);
    auto t = reports::stressReport(c.s, LoadSelection::combinationOfCases(), {1, 2}, records);
    EXPECT_EQ(t.frameCaption, "<< Stress Combination >>");
    const std::string column = " Elem  Set Hinge" + std::string(2, ' ') + "Section" + std::string(5, ' ') + "Torsion" +
                               std::string(7, ' ') + "Shear" + std::string(6, ' ') + "Moment";
    const std::string units = R("(m)", 25) + R("(kN-m)", 12) + R("(kN)", 12) + R("(kN-m)", 12);
    EXPECT_EQ(t.heading, (Lines{"Load Factor: 1.5/.5", column, units}));
    // Element 1 has sections at x = 0, 1 and 2, and element 2 at every 0.5 m up to 2. Moment rises
    // by shear times distance: -56 + 13 x 1 = -43, and -30 + 15 x 0.5 = -22.5.
    const Lines lines{
        stressLine("    1   1    ", "0.00", "0.00", "13.00", "-56.00"),
        stressLine(pad13, "1.00", "0.00", "13.00", "-43.00"),
        stressLine(pad13, "2.00", "0.00", "13.00", "-30.00"),
        stressLine("    2   1    ", "0.00", "0.00", "15.00", "-30.00"),
        stressLine(pad13, "0.50", "0.00", "15.00", "-22.50"),
        stressLine(pad13, "1.00", "0.00", "15.00", "-15.00"),
        stressLine(pad13, "1.50", "0.00", "15.00", "-7.50"),
        stressLine(pad13, "2.00", "0.00", "15.00", "0.00"),
    };
    EXPECT_EQ(t.lines, lines);

    // Summary captions use the short names T, V and M rather than the column headings.
    EXPECT_EQ(t.summary[0].caption, " T (kN-m)");
    EXPECT_EQ(t.summary[0].maxItem, none);
    EXPECT_EQ(t.summary[0].minItem, none);
    EXPECT_EQ(t.summary[1].caption, " V (kN)");
    // The largest positive shear is element 2's 15.00, which beats element 1's 13.00.
    EXPECT_EQ(t.summary[1].maxItem, " 2");
    EXPECT_EQ(t.summary[1].maxValue, "15.00");
    EXPECT_EQ(t.summary[2].maxItem, none);
    EXPECT_EQ(t.summary[2].minItem, " 1");
    EXPECT_EQ(t.summary[2].minValue, "-56.00");

    // The stress print head closes with a 62-dash rule, the width of its four-column heading.
    EXPECT_EQ(t.printHead, (Lines{"> Stress Combination", " Load Factor: 1.5/.5", column, units, dashes(62)}));
    Lines body = lines;
    body.insert(body.end(),
                {"", "> Summary of Selected Results", "   Stresses         Elem        Max(+)      Elem        Max(-)",
                 dashes(62), summaryLine(" T (kN-m)", none, none, none, none),
                 summaryLine(" V (kN)", "2", "15.00", none, none), summaryLine(" M (kN-m)", none, none, "1", "-56.00"),
                 dashes(62)});
    EXPECT_EQ(t.printBody, body);
}

TEST(StressTable, SavedLinesFollowTheSystemType)
{
    Cantilever c;
    const auto records = reports::readElementRecords(c.s);
    auto beam = reports::stressReport(c.s, LoadSelection::combinationOfCases(), {1}, records);
    // With the default system type, saved rows drop set and hinge. The element number appears only
    // on the first section, followed by four spaces; later sections start with nine blanks.
    EXPECT_EQ(beam.savedLines,
              (Lines{"    1    " + R("0.00", 12) + R("0.00", 12) + R("13.00", 12) + R("-56.00", 12),
                     std::string(9, ' ') + R("1.00", 12) + R("0.00", 12) + R("13.00", 12) + R("-43.00", 12),
                     std::string(9, ' ') + R("2.00", 12) + R("0.00", 12) + R("13.00", 12) + R("-30.00", 12)}));
    // With SystemType 3, every saved row repeats the element number in 5 columns, while the
    // displayed lines stay the same.
    c.s.Control.SystemType = 3;
    auto plate = reports::stressReport(c.s, LoadSelection::combinationOfCases(), {1}, records);
    EXPECT_EQ(plate.savedLines, (Lines{"    1" + R("0.00", 12) + R("0.00", 12) + R("13.00", 12) + R("-56.00", 12),
                                       "    1" + R("1.00", 12) + R("0.00", 12) + R("13.00", 12) + R("-43.00", 12),
                                       "    1" + R("2.00", 12) + R("0.00", 12) + R("13.00", 12) + R("-30.00", 12)}));
    EXPECT_EQ(plate.lines, beam.lines);
}

TEST(StressTable, LoadCaseFactorScalesForcesButNotPositions)
{
    Cantilever c;
    const auto records = reports::readElementRecords(c.s);
    // Case 3 at factor 0.5 halves V and M, but the x positions of the sections are not scaled.
    auto t = reports::stressReport(c.s, LoadSelection::loadCase(3), {1, 2}, records);
    EXPECT_EQ(t.frameCaption, "<< Load Case Stresses >>");
    EXPECT_EQ(t.heading[0], "Load Case 3 (Factor = 0.5): Mid load");
    EXPECT_EQ(t.printHead[1], " Load Case 3 (Factor = 0.5): Mid load");
    // 0.5 x (V = -4, M = 8, 4, 0) on element 1; element 2 carries nothing.
    EXPECT_EQ(t.lines[0], stressLine("    1   1    ", "0.00", "0.00", "-2.00", "4.00"));
    EXPECT_EQ(t.lines[1], stressLine(pad13, "1.00", "0.00", "-2.00", "2.00"));
    // Row 7 is element 2's last section, which is all zero because element 2 carries nothing in
    // case 3.
    EXPECT_EQ(t.lines[7], stressLine(pad13, "2.00", "0.00", "0.00", "0.00"));
    EXPECT_EQ(t.summary[1].minItem, " 1");
    EXPECT_EQ(t.summary[1].minValue, "-2.00");
    EXPECT_EQ(t.summary[2].maxItem, " 1");
    EXPECT_EQ(t.summary[2].maxValue, "4.00");
}

TEST(StressTable, HingeLettersAndTheMaterialSetFilter)
{
    Cantilever c;
    auto records = reports::readElementRecords(c.s);
    // Hinge codes 0 to 3 must print as blank, S, E and B in the 13th character of an element's
    // first row.
    const std::string letters[] = {" ", "S", "E", "B"};
    for (int code = 0; code <= 3; ++code) {
        // Edits the flat integer record array in place; index 4 is element 1's hinge code.
        records[4] = code; // element 1's hinge code
        auto t = reports::stressReport(c.s, LoadSelection::combinationOfCases(), {1}, records);
        EXPECT_EQ(t.lines[0].substr(0, 13), "    1   1   " + letters[code]);
    }
    // filterByMaterialSet keeps only listed elements whose set matches. Both elements are in set
    // 1, so none remain for set 2.
    EXPECT_EQ(reports::filterByMaterialSet({1, 2}, records, 1), (std::vector<int>{1, 2}));
    EXPECT_TRUE(reports::filterByMaterialSet({1, 2}, records, 2).empty());
    // An empty element list gives no rows and placeholder summaries.
    auto t = reports::stressReport(c.s, LoadSelection::combinationOfCases(), {}, records);
    EXPECT_TRUE(t.lines.empty());
    EXPECT_EQ(t.summary[2].minItem, none);
}

TEST(StressTable, BlocksAreReadOnlyWhenAListedElementNeedsThem)
{
    Cantilever c;
    const auto records = reports::readElementRecords(c.s);
    // With element 2's block file removed, a report listing only element 1 still succeeds with its
    // three sections. Adding element 2 fails, naming that file.
    std::filesystem::remove(c.dir.path() / "CANTI.scb02");
    EXPECT_EQ(reports::stressReport(c.s, LoadSelection::combinationOfCases(), {1}, records).lines.size(), 3u);
    try {
        reports::stressReport(c.s, LoadSelection::combinationOfCases(), {1, 2}, records);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("CANTI.scb02"), std::string::npos) << e.what();
    }
}

TEST(StressTable, DamagedResultsOrBlockTablesAreRefused)
{
    Cantilever c;
    const auto records = reports::readElementRecords(c.s);
    // The leading count promises more data than follows, so the block is refused.
    c.reals("CANTI.s0102", {16, 0, 10, -20, 0, 10}); // truncated block
    EXPECT_THROW(reports::stressReport(c.s, LoadSelection::loadCase(1), {2}, records), Error);
    // The leading count of 3 disagrees with the amount of data present, which is also refused.
    c.reals("CANTI.s0102", {3, 0, 10, -20, 0, 10, -15, 0, 10, -10, 0, 10, -5, 0, 10, 0, 2}); // count says 3 reals
    EXPECT_THROW(reports::stressReport(c.s, LoadSelection::loadCase(1), {2}, records), Error);

    auto negative = records;
    // A negative section count in element 2's record must raise an Error.
    negative[10] = -7; // element 2 with a negative number of sections
    EXPECT_THROW(reports::stressReport(c.s, LoadSelection::combinationOfCases(), {2}, negative), Error);

    c.s.Blocks.ResultBlockCount = 0; // never solved
    EXPECT_THROW(reports::stressReport(c.s, LoadSelection::combinationOfCases(), {1}, records), Error);
    c.s.Blocks.ResultBlockCount = 1; // a table that stops short of the last element
    // A result block count of 1 does not reach element 2, which the report refuses even though
    // only element 1 is listed.
    EXPECT_THROW(reports::stressReport(c.s, LoadSelection::combinationOfCases(), {1}, records), Error);

    // The stress report's message for missing load data is pinned exactly; note the space after
    // "ERROR".
    c.s.Control.LoadCaseCount = 0;
    try {
        reports::stressReport(c.s, LoadSelection::combinationOfCases(), {1}, records);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "ERROR ... Load data not complete.");
    }
}

TEST(StressTable, ElementRecordsMustCoverTheElementCount)
{
    Cantilever c;
    // Five integers do not cover the model's element count, so reading the records throws.
    c.ints("CANTI.elem", {1, 2, 1, 0, 1});
    EXPECT_THROW(reports::readElementRecords(c.s), Error);
    // An empty entry at FileTable[2] also makes reading the element records throw.
    c.s.FileTable[2].clear();
    EXPECT_THROW(reports::readElementRecords(c.s), Error);
}

// ---------------------------------------------------------------- reactions

TEST(ReactionTable, LoadCaseAndCombination)
{
    Cantilever c;
    // Reactions take no item list; each supported node in the result file is reported.
    auto t = reports::reactionReport(c.s, LoadSelection::loadCase(1));
    EXPECT_EQ(t.frameCaption, "<< Load Case Support Reactions >>");
    const std::string line2 = " Node" + std::string(5, ' ') + "Rz-Reac" + std::string(3, ' ') + "Mx-Moment" +
                              std::string(3, ' ') + "My-Moment";
    const std::string line3 = R("(kN)", 17) + R("(kN-m)", 12) + R("(kN-m)", 12);
    EXPECT_EQ(t.heading, (Lines{"Load Case 1 (Factor = 1.5): Tip load", line2, line3}));
    // 1.5 x (Rz = 10, My = -40).
    const Lines lines{"    1" + R("15.00", 12) + R("0.00", 12) + R("-60.00", 12)};
    EXPECT_EQ(t.lines, lines);
    EXPECT_EQ(t.savedLines, lines);
    // Reaction summary captions are Rz, Mx and My with their units.
    EXPECT_EQ(t.summary[0].caption, " Rz (kN)");
    EXPECT_EQ(t.summary[1].caption, " Mx (kN-m)");
    EXPECT_EQ(t.summary[2].caption, " My (kN-m)");
    Lines body = lines;
    body.insert(body.end(),
                {"", "> Summary of Selected Results", "   Reactions        Node        Max(+)      Node        Max(-)",
                 dashes(62), summaryLine(" Rz (kN)", "1", "15.00", none, none),
                 summaryLine(" Mx (kN-m)", none, none, none, none),
                 summaryLine(" My (kN-m)", none, none, "1", "-60.00"), dashes(62)});
    EXPECT_EQ(t.printBody, body);
    EXPECT_EQ(t.printHead, (Lines{"> Load Case Support Reactions", " Load Case 1 (Factor = 1.5): Tip load", line2,
                                  line3, dashes(42)}));

    // The combination is 1.5 x 10 + 0.5 x (-4) = 13 for Rz and 1.5 x (-40) + 0.5 x 8 = -56 for My,
    // matching the stress combination at element 1's root.
    auto comb = reports::reactionReport(c.s, LoadSelection::combinationOfCases());
    EXPECT_EQ(comb.frameCaption, "<< Support Reactions (Combination) >>");
    // The displayed combination heading has no space after the colon, while the print head has
    // one; both forms are pinned.
    EXPECT_EQ(comb.heading[0], "Load Factor:1.5/.5");
    EXPECT_EQ(comb.printHead[0], "> Support Reactions (Combination)");
    EXPECT_EQ(comb.printHead[1], " Load Factor: 1.5/.5");
    EXPECT_EQ(comb.lines, (Lines{"    1" + R("13.00", 12) + R("0.00", 12) + R("-56.00", 12)}));
}

TEST(ReactionTable, DamagedFilesAreRefused)
{
    Cantilever c;
    // Each bad file is written in turn: a node count larger than the records present, a
    // non-integer count, and a negative count.
    for (const std::vector<double>& bad : {std::vector<double>{2, 1, 10, 0, -40},   // two nodes announced, one there
                                           std::vector<double>{1.5, 1, 10, 0, -40}, // not a count
                                           std::vector<double>{-1}}) {
        c.reals("CANTI.R01", bad);
        EXPECT_THROW(reports::reactionReport(c.s, LoadSelection::loadCase(1)), Error);
    }
    // An empty reaction file is refused too.
    writeFile(c.dir.path() / "CANTI.R01", ""); // an empty file
    EXPECT_THROW(reports::reactionReport(c.s, LoadSelection::loadCase(1)), Error);
}

// ---------------------------------------------------------------- volumes

TEST(VolumeTable, SetsTotalsAndWeight)
{
    Cantilever c;
    // The unit weight is passed as text and parsed by the report.
    auto t = reports::volumeReport(c.s, "24");
    EXPECT_EQ(t.frameCaption, "<< Volume of Materials >>");
    EXPECT_EQ(t.heading, (Lines{"  Set        Volume", R("(m^3)", 19)}));
    const std::string rule(48, '=');
    // Set volumes print with two decimals in 14 columns. The totals use 20 columns: volume and
    // weight with three decimals, unit weight with four.
    const Lines lines{"    1" + R("0.08", 14),
                      "    2" + R("0.00", 14),
                      rule,
                      "  Total Volume  =" + R("0.080", 20) + "  m^3",
                      "  Unit Weight   =" + R("24.0000", 20) + "  kN/m^3",
                      "  Total Weight  =" + R("1.920", 20) + "  kN", // 0.08 x 24
                      rule};
    EXPECT_EQ(t.lines, lines);
    EXPECT_EQ(t.savedLines, lines);
    // The print head aligns the unit under a 17-wide field, against 19 on screen, and closes with
    // a 20-dash rule.
    EXPECT_EQ(t.printHead, (Lines{"> Volume of Materials", "  Set        Volume", R("(m^3)", 17), dashes(20)}));
    EXPECT_EQ(t.printBody, lines);
    // The volume table has no summary rows.
    EXPECT_TRUE(t.summary.empty());
}

TEST(VolumeTable, UnitWeightCases)
{
    struct Case {
        const char* unitWeight;
        std::string weightLine, totalLine;
    };
    // Total volume 1.5 (set 1) + 0 (set 2).
    const Case cases[] = {
        {"2400", "  Unit Weight   =" + R("2400.0000", 20) + "  kN/m^3",
         "  Total Weight  =" + R("3600.000", 20) + "  kN"},
        {"1.0", "  Unit Weight   =" + R("1.0000", 20) + "  kN/m^3", "  Total Weight  =" + R("1.500", 20) + "  kN"},
        {"abc", "  Unit Weight   =" + R("0.0000", 20) + "  kN/m^3", "  Total Weight  =" + R("0.000", 20) + "  kN"},
        {"1E+20", "  Unit Weight   =" + R("1.00E+20", 20) + "  kN/m^3",
         "  Total Weight  =" + R("1.50E+20", 20) + "  kN"},
    };
    Cantilever c;
    // The reaction record (one node, node 1, 13, 0, -56) comes first in CANTI.reac, followed by
    // one volume per set: 1.5 for set 1 and 0 for set 2.
    c.reals("CANTI.reac", {1, 1, 13, 0, -56, 1.5, 0});
    for (const auto& k : cases) {
        auto t = reports::volumeReport(c.s, k.unitWeight);
        EXPECT_EQ(t.lines[3], "  Total Volume  =" + R("1.500", 20) + "  m^3") << k.unitWeight;
        EXPECT_EQ(t.lines[4], k.weightLine) << k.unitWeight;
        EXPECT_EQ(t.lines[5], k.totalLine) << k.unitWeight;
    }
}

TEST(VolumeTable, VolumesMissingFromTheFileAreRefused)
{
    Cantilever c;
    // Only set 1's volume follows the reaction record, so the report refuses the file.
    c.reals("CANTI.reac", {1, 1, 13, 0, -56, 0.08}); // set 2's volume missing
    EXPECT_THROW(reports::volumeReport(c.s, "1"), Error);
    // A missing CANTI.reac is refused as well.
    std::filesystem::remove(c.dir.path() / "CANTI.reac");
    EXPECT_THROW(reports::volumeReport(c.s, "1"), Error);
}

} // namespace
} // namespace vkr::test

namespace vkr::test {
namespace {

// Every result and model file replaced in turn by garbage of many lengths: each table
// either reads it or refuses it with an Error, and never reads outside what it loaded.
TEST(ResultFiles, GarbageNeverCrashesAReader)
{
    // The list covers displacement, stress, block, reaction, element, load case and other model
    // files. Each one is spoiled while the rest stay intact.
    const char* files[] = {"CANTI.ds01", "CANTI.Dcom", "CANTI.s0101", "CANTI.s0102", "CANTI.scb01", "CANTI.scb02",
                           "CANTI.R01",  "CANTI.reac", "CANTI.elem",  "CANTI.lc01",  "CANTI.coor",  "CANTI.fc01"};
    // A fixed seed makes the garbage identical on every run, so a failure can be reproduced.
    std::uint32_t seed = 12345;
    // A 32-bit linear congruential step; the unsigned arithmetic wraps modulo 2^32.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    Cantilever c;
    std::map<std::string, std::string> intact;
    // Keeps each file's original bytes so it can be restored before the next file is spoiled.
    for (const char* name : files) intact[name] = readFile(c.dir.path() / name);
    for (const char* name : files) {
        for (int round = 0; round < 6; ++round) {
            // Lengths run from 0 to 159 bytes, so empty and very short files are included.
            std::string bytes(next() % 160, '\0');
            // Each byte comes from the top eight bits of a fresh step.
            for (char& b : bytes) b = static_cast<char>(next() >> 24);
            writeFile(c.dir.path() / name, bytes);
            // Only Error is swallowed. Any other exception escapes and fails the test.
            auto attempt = [&](auto&& build) {
                try {
                    build();
                } catch (const Error&) {
                }
            };
            // Every reader runs after each spoiled file, not only the file's own reader, because
            // titles, element records and other model files feed several tables.
            attempt([&] { reports::displacementReport(c.s, LoadSelection::loadCase(1), {1, 2, 3}); });
            attempt([&] { reports::displacementReport(c.s, LoadSelection::combinationOfCases(), {1, 2, 3}); });
            attempt([&] {
                reports::stressReport(c.s, LoadSelection::loadCase(1), {1, 2}, reports::readElementRecords(c.s));
            });
            attempt([&] {
                reports::stressReport(c.s, LoadSelection::combinationOfCases(), {1, 2},
                                      reports::readElementRecords(c.s));
            });
            attempt([&] { reports::reactionReport(c.s, LoadSelection::loadCase(1)); });
            attempt([&] { reports::volumeReport(c.s, "24"); });
            attempt([&] {
                // The load case is chosen before the data view is built. If choosing throws, the
                // view is skipped for that round.
                store::chooseLoadCase(c.s, 1);
                reports::allDataView(c.s);
            });
        }
        writeFile(c.dir.path() / name, intact[name]); // the next file is spoilt on an intact project
    }
}

} // namespace
} // namespace vkr::test
