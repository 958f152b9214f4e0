/*
 * Checks the text listings and printouts of the cantilever project's input data: the node, element
 * and material views, the load data of the current case, the all-data view, and the print
 * functions that send the same content to a recording print device. The fixture rewrites the
 * boundary, element and case-3 load files so that every listing section has rows. Each test builds
 * its expected lines from the R padding helper and the shared row vectors, in the order the
 * listing emits them. Tests also check that listing or printing every case leaves the current case
 * and its in-memory file entries as they were, and that each print job reports its PDF path or its
 * failure in a dialog box.
 */
#include "CantileverFixture.h"

#include "common/Error.h"
#include "reports/InputListings.h"
#include "store/LoadCases.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vkr::test {
namespace {

using Lines = std::vector<std::string>;

// Right-aligns text in a field of the given width by padding blanks on the left, so R("0.00", 12)
// is eight blanks then "0.00". Text that is already as wide or wider is returned whole, not cut.
std::string R(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
std::string dashes(std::size_t n) { return std::string(n, '-'); }

// Column header lines shared by the view tests and the print tests. The node and element dash
// lines used below (54 and 59) equal the lengths of these two headers.
const std::string nodeColumn = " Node      X-Coor      Y-Coor   Z-Boun  X-Rotn  Y-Rotn";
const std::string elementColumn = " Elem   StartNode   EndNode   MatSet  HingeCode  AddSection";
const std::string materialColumn = "  Set  E-modulus       Area    Inertia  G-modulus  J-Torsion   Section";

// The cantilever with node 2 locked against rotation only and hinge codes on both
// elements, and load case 3 carrying every kind of load: a force at node 2, a settlement
// of node 1, two point loads, an all-elements and an element-2 uniform load and a volume
// load on element 1.
struct Listings : ::testing::Test {
    // Boundary records hold three codes per node, and element records hold five values per
    // element: start, end, set, hinge code and additional sections. Case 3's force file gives node
    // 1 a Z value of -0.002; node 1 is fixed in Z, so the expected sections below list that value
    // as a prescribed displacement, while node 2's 4 appears as a force. The point-load file
    // starts with its record count 2, and the uniform-load element 9999 is listed as "All".
    Listings()
    {
        c.ints("CANTI.boun", {1, 1, 1, 0, 1, 1, 0, 0, 0});
        c.ints("CANTI.elem", {1, 2, 1, 1, 1, 2, 3, 1, 3, 0});
        c.loadCase("CANTI.lc03", "Mid load", {"CANTI.fc03", "CANTI.pl03", "CANTI.ul03", "CANTI.vl03"}, {2, 2, 1, 0});
        c.reals("CANTI.fc03", {-0.002, 0, 0, 4, 0, 0, 0, 0, 0});
        c.reals("CANTI.pl03", {2, 1, -5, 0.5, 2, -3, 1.25});
        c.reals("CANTI.ul03", {2, 9999, -1.5, 2, -0.75});
        c.reals("CANTI.vl03", {1, 1, -24});
    }

    // loadDataView and the load printout work on the current case only, so tests choose one before
    // calling them.
    void makeCurrent(int number) { store::chooseLoadCase(c.s, number); }

    // Boundary code 1 shows "L" and 0 shows "F". Node 3, whose three codes are all 0, gets no
    // boundary columns, so its row ends after Y-Coor.
    const Lines nodeRows{"    1" + R("0.00", 12) + R("0.00", 12) + R("L", 8) + R("L", 8) + R("L", 8),
                         "    2" + R("2.00", 12) + R("0.00", 12) + R("F", 8) + R("L", 8) + R("L", 8),
                         "    3" + R("4.00", 12) + R("0.00", 12)};
    // Right-aligning "(m)" to width 17 puts it under X-Coor, which ends at column 17 of
    // nodeColumn.
    const std::string nodeUnits = R("(m)", 17) + R("(m)", 12);
    // Hinge code 1 shows "S" and 3 shows "B". An additional-section value of 0 leaves ten blanks
    // instead of printing "0".
    const Lines elementRows{"    1" + R("1", 10) + R("2", 10) + R("1", 10) + R("S", 10) + R("1", 10),
                            "    2" + R("2", 10) + R("3", 10) + R("1", 10) + R("B", 10) + std::string(10, ' ')};
    // Set 1's last three material values are 0 and it shows "----". Set 2 has 1, 0.2 and 0.3 there
    // and shows "0.2x0.3".
    const Lines materialRows{"    1" + R("2.00E+07", 11) + R("2.00E-02", 11) + R("1.00E-03", 11) + R("8.00E+06", 11) +
                                 R("2.00E-03", 11) + "    ----",
                             "    2" + R("3.00E+07", 11) + R("6.00E-02", 11) + R("4.50E-04", 11) + R("1.20E+07", 11) +
                                 R("9.00E-04", 11) + "    0.2x0.3"};
    // The unit line ends with a section-column header chosen by the caller: the material view uses
    // "bxd   ", and the all-data view and the printout use "BxD   ".
    std::string materialUnits(const char* section) const
    {
        return R("(kN/m^2)", 16) + R("(m^2)", 11) + R("(m^4)", 11) + R("(kN/m^2)", 11) + R("(m^4)", 11) +
               R(section, 11);
    }

    // Load case 1: the tip force only.
    const Lines case1Force{"> Nodal Force Data", " Node      Z-Forc      Mom-Mx      Mom-My",
                           R("(kN)", 17) + R("(kN-m)", 12) + R("(kN-m)", 12), dashes(42),
                           "    3" + R("-10.00", 12) + R("0.00", 12) + R("0.00", 12)};
    // Load case 3, section by section (title, column, unit, dash, rows).
    const std::vector<Lines> case3{
        {"> Nodal Force Data", " Node      Z-Forc      Mom-Mx      Mom-My",
         R("(kN)", 17) + R("(kN-m)", 12) + R("(kN-m)", 12), dashes(42),
         "    2" + R("4.00", 12) + R("0.00", 12) + R("0.00", 12)},
        {"> Prescribed Displacement Data", " Node      Z-Disp       Rot-X       Rot-Y",
         R("(m)", 17) + R("(rad)", 12) + R("(rad)", 12), dashes(42),
         "    1" + R("-0.0020", 12) + R("0.0000", 12) + R("0.0000", 12)},
        {"> Point Load Data", " Elem    Pz-Load   distance", R("(kN)", 16) + R("(m)", 11), dashes(28),
         "    1" + R("-5.00", 11) + R("0.500", 11), "    2" + R("-3.00", 11) + R("1.250", 11)},
        {"> Uniform Load Data", " Elem    Wz-Load", R("(kN/m)", 16), dashes(17), "  All" + R("-1.50", 11),
         "    2" + R("-0.75", 11)},
        {"> Volume Load Data", " Elem    Vz-Load", R("(kN/m^3)", 16), dashes(17), "    1" + R("-24.0000", 11)},
    };

    // gtest builds a new fixture for each test, so the file rewrites made inside one test start
    // again from the constructor's files in the next.
    Cantilever c;
};

// Each single view puts the column and unit lines in its heading and ends its list with one empty
// line, which emplace_back adds here. The element view has no unit line. None of these headings
// holds a dash line; the all-data view carries the dash lines in its list instead.
TEST_F(Listings, NodeElementAndMaterialViews)
{
    auto nodes = reports::nodeDataView(c.s);
    EXPECT_EQ(nodes.caption, "<< Node Data >>");
    EXPECT_EQ(nodes.heading, (Lines{nodeColumn, nodeUnits}));
    Lines rows = nodeRows;
    rows.emplace_back();
    EXPECT_EQ(nodes.lines, rows);

    auto elements = reports::elementDataView(c.s);
    EXPECT_EQ(elements.caption, "<< Element Data >>");
    EXPECT_EQ(elements.heading, (Lines{elementColumn}));
    rows = elementRows;
    rows.emplace_back();
    EXPECT_EQ(elements.lines, rows);

    auto materials = reports::materialDataView(c.s);
    EXPECT_EQ(materials.caption, "<< Material Data >>");
    EXPECT_EQ(materials.heading, (Lines{materialColumn, materialUnits("bxd   ")}));
    rows = materialRows;
    rows.emplace_back();
    EXPECT_EQ(materials.lines, rows);
}

// For case 3 the heading names the number and the title, and the list gives every section of the
// case3 table, each followed by one empty line.
TEST_F(Listings, LoadDataViewOfTheCurrentCase)
{
    makeCurrent(3);
    auto l = reports::loadDataView(c.s);
    EXPECT_EQ(l.caption, "<< Load Case Data >>");
    EXPECT_EQ(l.heading, (Lines{"Load case no.3", "Title : Mid load", ""}));
    Lines expected;
    for (const auto& section : case3) {
        expected.insert(expected.end(), section.begin(), section.end());
        expected.emplace_back();
    }
    EXPECT_EQ(l.lines, expected);
}

// With node 2's force set to zero, the nodal force section disappears even though the force file
// is still named. Deleting the point-load file drops its section instead of failing. The titles
// left keep their order.
TEST_F(Listings, ZeroValuesAtFreeDofsGiveNoForceSectionAndMissingLoadFilesNoSection)
{
    c.reals("CANTI.fc03", {-0.002, 0, 0, 0, 0, 0, 0, 0, 0});
    std::filesystem::remove(c.dir.path() / "CANTI.pl03");
    makeCurrent(3);
    auto l = reports::loadDataView(c.s);
    Lines titles;
    for (const auto& line : l.lines)
        if (line.rfind("> ", 0) == 0) titles.push_back(line);
    EXPECT_EQ(titles, (Lines{"> Prescribed Displacement Data", "> Uniform Load Data", "> Volume Load Data"}));
}

// The test makes case 3 current and overwrites entry 0 of its in-memory file list, which holds the
// title. allDataView then lists case 1 and case 3 in turn, with a "> Load case no.3" line before
// each of case 3's five sections. Afterwards the current case, that typed entry and the point-load
// name at index 2 must all be unchanged.
TEST_F(Listings, AllDataViewListsEveryCaseAndKeepsTheCurrentOne)
{
    makeCurrent(3);
    c.s.Current.LoadCaseFiles[0] = "typed, not saved";
    auto l = reports::allDataView(c.s);
    EXPECT_EQ(l.caption, "");
    EXPECT_EQ(l.heading, (Lines{std::string(15, ' ') + "<< Overall Project Data >>"}));

    Lines expected{"<< Node Data >>", nodeColumn, nodeUnits, dashes(54)};
    expected.insert(expected.end(), nodeRows.begin(), nodeRows.end());
    expected.push_back("");
    expected.insert(expected.end(), {"<< Element Data >>", elementColumn, dashes(59)});
    expected.insert(expected.end(), elementRows.begin(), elementRows.end());
    expected.push_back("");
    expected.insert(expected.end(), {"<< Material Data >>", materialColumn, materialUnits("BxD   "), dashes(72)});
    expected.insert(expected.end(), materialRows.begin(), materialRows.end());
    expected.push_back("");
    expected.push_back("> Load case no.1 : Tip load");
    expected.insert(expected.end(), case1Force.begin(), case1Force.end());
    expected.push_back("");
    for (const auto& section : case3) {
        expected.push_back("> Load case no.3 : Mid load");
        expected.insert(expected.end(), section.begin(), section.end());
        expected.push_back("");
    }
    EXPECT_EQ(l.lines, expected);

    EXPECT_EQ(c.s.Current.CurrentLoadCase, 3);
    EXPECT_EQ(c.s.Current.LoadCaseFiles[0], "typed, not saved");
    EXPECT_EQ(c.s.Current.LoadCaseFiles[2], "CANTI.pl03");
}

// The first eight lines of page 1 are the page head, so the body begins with "> Material Data" in
// place of the view caption. A queued Cancel makes printNodeData return false, and zero material
// sets make printMaterialData return false. Neither of those ends a job, so the count stays at 1.
TEST_F(Listings, SinglePrintoutsAreJobsOfTheirOwn)
{
    ui::RecordingPrintDevice p;
    ui::ScriptedDialogs d;
    ASSERT_TRUE(reports::printMaterialData(c.s, p, d));
    Lines page = p.pageTexts(0, 1);
    Lines body(page.begin() + 8, page.end());
    Lines expected{"> Material Data", materialColumn, materialUnits("BxD   "), dashes(72)};
    expected.insert(expected.end(), materialRows.begin(), materialRows.end());
    expected.push_back("");
    EXPECT_EQ(body, expected);
    EXPECT_EQ(d.boxes().at(0).title, "Message");

    d.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(reports::printNodeData(c.s, p, d));
    c.s.Control.MaterialSetCount = 0;
    EXPECT_FALSE(reports::printMaterialData(c.s, p, d));
    EXPECT_EQ(p.jobsEnded(), 1);
}

// The printout spells its head line "Load Case", with a capital C unlike the view, and repeats it
// before each section. One more empty line follows the last section's own blank.
TEST_F(Listings, LoadPrintoutRepeatsItsHeadBlockForEverySection)
{
    makeCurrent(3);
    ui::RecordingPrintDevice p;
    ui::ScriptedDialogs d;
    ASSERT_TRUE(reports::printLoadData(c.s, p, d));
    EXPECT_EQ(p.jobsEnded(), 1);
    Lines page = p.pageTexts(0, 1);
    Lines body(page.begin() + 8, page.end());
    Lines expected;
    for (const auto& section : case3) {
        expected.push_back("> Load Case no.3 : Mid load");
        expected.insert(expected.end(), section.begin(), section.end());
        expected.push_back("");
    }
    expected.push_back(""); // closing line
    EXPECT_EQ(body, expected);
}

TEST_F(Listings, PrintAllDataIsOneJobWithPagesNumberedOn)
{
    makeCurrent(1);
    ui::RecordingPrintDevice p;
    ui::ScriptedDialogs d;
    // Enough nodes to need a second page.
    c.s.Control.NodeCount = 40;
    std::vector<double> coords;
    for (int i = 0; i < 40; ++i) coords.insert(coords.end(), {2.0 * i, 0.0});
    c.reals("CANTI.coor", coords);
    ASSERT_TRUE(reports::printAllData(c.s, p, d));
    EXPECT_EQ(d.boxes().size(), 1u);
    EXPECT_EQ(p.jobsEnded(), 1);
    EXPECT_EQ(p.pageTexts(0, 1).at(3), "Page : 1");
    EXPECT_EQ(p.pageTexts(0, 2).at(3), "Page : 2");
    EXPECT_TRUE(p.pageTexts(0, 3).empty());

    int case1 = 0, case3 = 0;
    for (const auto& l : p.lines()) {
        case1 += l.text == "> Load Case no.1 : Tip load";
        case3 += l.text == "> Load Case no.3 : Mid load";
    }
    EXPECT_EQ(case1, 1);
    EXPECT_EQ(case3, 5);
    EXPECT_EQ(c.s.Current.CurrentLoadCase, 1);
    EXPECT_EQ(c.s.Current.LoadCaseFiles[0], "Tip load");
    EXPECT_EQ(c.s.Print.PrintPageNo, 3);
}

// Like every other printout, a listing tells where its PDF went, or why it failed.
TEST_F(Listings, EveryListingTellsWhereItsPdfWentOrWhyItFailed)
{
    // Each of the five print functions gets a new device and dialogs. On success there must be
    // exactly two boxes, the second titled "Message" and giving the output path. When the device
    // reports a failure, the call returns false and the second box, titled "Error !!!", shows the
    // failure text unchanged.
    makeCurrent(1);
    using Print = bool (*)(store::AppState&, ui::PrintDevice&, ui::Dialogs&);
    for (Print print :
         {Print{reports::printNodeData}, Print{reports::printElementData}, Print{reports::printMaterialData},
          Print{reports::printLoadData}, Print{reports::printAllData}}) {
        ui::RecordingPrintDevice p;
        ui::ScriptedDialogs d;
        p.outputFile = "/tmp/listing.pdf";
        ASSERT_TRUE(print(c.s, p, d));
        ASSERT_EQ(d.boxes().size(), 2u); // the confirm-printing prompt, then where it went
        EXPECT_EQ(d.boxes()[1].title, "Message");
        EXPECT_EQ(d.boxes()[1].text, "The printout was saved as a PDF file:\n/tmp/listing.pdf");

        ui::RecordingPrintDevice failing;
        ui::ScriptedDialogs d2;
        failing.failure = "Cannot write the file /tmp/x.pdf: No space left on device.";
        EXPECT_FALSE(print(c.s, failing, d2));
        ASSERT_EQ(d2.boxes().size(), 2u);
        EXPECT_EQ(d2.boxes()[1].title, "Error !!!");
        EXPECT_EQ(d2.boxes()[1].text, failing.failure);
    }
}

// A coordinate file holding only two nodes while NodeCount is 3 lists node 3 at zero instead of
// failing. A point-load file whose leading count 5 exceeds its one record makes both loadDataView
// and printAllData throw Error. printAllData throws before any line reaches the device.
TEST_F(Listings, ShortModelFilesListZerosAndDamagedLoadFilesAreRefused)
{
    c.reals("CANTI.coor", {0, 0, 2, 0}); // written before node 3 was added
    auto nodes = reports::nodeDataView(c.s);
    EXPECT_EQ(nodes.lines[2], "    3" + R("0.00", 12) + R("0.00", 12));

    c.reals("CANTI.pl03", {5, 1, -5, 0.5}); // announces five records, holds one
    makeCurrent(3);
    EXPECT_THROW(reports::loadDataView(c.s), Error);
    ui::RecordingPrintDevice p;
    ui::ScriptedDialogs d;
    EXPECT_THROW(reports::printAllData(c.s, p, d), Error);
    EXPECT_TRUE(p.lines().empty()); // nothing half-printed
}

} // namespace
} // namespace vkr::test
