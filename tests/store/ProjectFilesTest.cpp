/*
 * Checks the exact bytes the control, master, load-case and load files are written with, and that
 * openProject reads files from any writer of the same formats. The fixture prepares project BEAM
 * with two nodes, one element and one material set. addNodalCase mimics the nodal editor: it
 * chooses a case, sets its title in entry 0, puts one load in store item 1 and closes with
 * changes. Master entries from 4 on name load-case files, so case n sits at entry 4+n. Whole-file
 * comparisons make field order and CR LF line ends part of each check.
 */
#include "store/ProjectFiles.h"
#include "common/Error.h"
#include "shell/ProjectInfo.h"
#include "store/LoadCases.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::store;
using namespace vkr::test;

namespace {

// The master file of a project with only its control file named and nothing solved.
std::vector<std::string> masterLines(const std::string& base,
                                     const std::vector<std::pair<int, std::string>>& extra = {})
{
    // Entry 0 names the control file. The other 24 stay empty unless extra sets them by index.
    std::vector<std::string> lines(25, "\"\"");
    lines[0] = "\"" + base + ".cont\"";
    for (const auto& [i, name] : extra) lines[static_cast<std::size_t>(i)] = "\"" + name + "\"";
    // Six rows of three quoted strings follow the 25 names, and only the first row's third field
    // is set.
    for (int row = 1; row <= 6; ++row) {
        lines.push_back("\"\"");
        lines.push_back("\"\"");
        lines.push_back(row == 1 ? "\"10:20:30\"" : "\"\"");
    }
    // The result block count, 0, then a two-value line whose first value, as the round-trip test
    // shows, is the maximum block length.
    lines.push_back("0");
    lines.push_back("0,0");
    return lines;
}

class ProjectFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepareProject(s, dir, "BEAM");
        s.Control.ProjectTitle = "Floor grid";
        s.Control.Engineer = "A. Engineer";
        s.Control.ForceUnit = "kN";
        s.Control.LengthUnit = "m";
        s.Control.SystemType = 1;
        s.Control.NodeCount = 2;
        s.Control.ElementCount = 1;
        s.Control.MaterialSetCount = 1;
    }
    std::string file(const std::string& name) const { return readFile(dir.path() / name); }

    // Enters nodal loads for a case the way the nodal-load editor does.
    void addNodalCase(int number, double fz, const std::string& title = "")
    {
        chooseLoadCase(s, number);
        // Entry 0 holds the case title, which becomes the first line of the load-case file.
        s.Current.LoadCaseFiles[0] = title;
        // Six items cover two nodes of three dofs each, and store item 1 becomes the first value
        // of the nodal file.
        s.clearRealStore(0, 6);
        s.RealStore[1] = fz;
        CloseNodalLoad(s, true);
    }

    TempDir dir;
    AppState s;
};

} // namespace

TEST_F(ProjectFilesTest, NewProjectWithoutLoadCasesWritesExactControlAndMasterFiles)
{
    SaveControlAndDircectory(s);
    EXPECT_EQ(file("BEAM.cont"),
              crlf({"2,1,1,2,3,2,0", "1,0", "\"Floor grid\"", "\"04-15-2005\"", "\"A. Engineer\"", "\"kN\"", "\"m\""}));
    EXPECT_EQ(file("BEAM.dirc"), crlf(masterLines("BEAM")));
}

TEST_F(ProjectFilesTest, LoadCaseNineJoinsTheTableWithFactorOneAndTwoDigitNames)
{
    SaveControlAndDircectory(s);
    addNodalCase(9, -10.0, "Dead load");

    EXPECT_EQ(file("BEAM.lc09"),
              crlf({"\"Dead load\"", "\"BEAM.fc09\"", "\"\"", "\"\"", "\"\"", "\"\"", "0", "0", "0", "0"}));
    // With one case, the count 1 is followed by case number 9, the two-value line, then that
    // case's maximum records (0) and factor (1), before the text lines.
    EXPECT_EQ(file("BEAM.cont"), crlf({"2,1,1,2,3,2,1", "9", "1,0", "0", "1", "\"Floor grid\"", "\"04-15-2005\"",
                                       "\"A. Engineer\"", "\"kN\"", "\"m\""}));
    // Case 9 goes to master entry 4+9 = 13.
    EXPECT_EQ(file("BEAM.dirc"), crlf(masterLines("BEAM", {{13, "BEAM.lc09"}})));
    EXPECT_EQ(readDoubles(dir.path() / "BEAM.fc09"), (std::vector<double>{-10, 0, 0, 0, 0, 0}));
}

TEST_F(ProjectFilesTest, LoadCaseTwentyUsesTheLastFileTableEntry)
{
    addNodalCase(20, 1.0);
    // 4+20 = 24, the last of the 25 entries. Reading the master file back into a fresh state must
    // find it there.
    EXPECT_EQ(s.FileTable[24], "BEAM.lc20");
    EXPECT_TRUE(fs::exists(dir.path() / "BEAM.fc20"));
    AppState back;
    prepareProject(back, dir, "BEAM");
    LoadTxt(back, "BEAM.dirc", MasterFile);
    EXPECT_EQ(back.FileTable[24], "BEAM.lc20");
}

TEST_F(ProjectFilesTest, DeletingTheSecondOfThreeCasesKeepsOrderFactorsAndMaxima)
{
    addNodalCase(1, 1.0);
    addNodalCase(2, 2.0);
    addNodalCase(3, 3.0);
    // Factors and record maxima as the load-factor panel and the element-load editors set them.
    s.Cases.LoadFactors = {0, 1.5, 0.5, 0.75};
    s.Cases.LoadCaseMaxRecords = {0, 4, 7, 2};
    chooseLoadCase(s, 2);
    // Deleting slot 2 moves case 3 into it with factor 0.75 and maximum 2. The overall maximum
    // becomes max(4, 2) = 4, as the "1,4" line shows, and slot 3 is cleared. Case 3's load file
    // keeps its own number.
    deleteCurrentLoadCase(s);

    EXPECT_EQ(s.Current.CurrentLoadCase, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "BEAM.lc02"));
    EXPECT_FALSE(fs::exists(dir.path() / "BEAM.fc02"));
    EXPECT_TRUE(fs::exists(dir.path() / "BEAM.fc03"));
    EXPECT_EQ(file("BEAM.cont"), crlf({"2,1,1,2,3,2,2", "1", "3", "1,4", "4", "2", "1.5", "0.75", "\"Floor grid\"",
                                       "\"04-15-2005\"", "\"A. Engineer\"", "\"kN\"", "\"m\""}));
    // Case 2's master entry, 4+2 = 6, is emptied.
    EXPECT_TRUE(s.FileTable[6].empty());
    EXPECT_EQ(s.Cases.LoadCaseNumbers[3], 0);
    EXPECT_EQ(s.Cases.LoadFactors[3], 0.0);
}

TEST_F(ProjectFilesTest, PendingCaseEntersTheTableOnlyWithALoadFile)
{
    SaveControlAndDircectory(s);
    // Nodal window closed with changes but every value zero: the load-case file is written
    // with empty names, the table stays as it was.
    addNodalCase(4, 0.0, "Only a title");
    EXPECT_EQ(s.Control.LoadCaseCount, 0);
    EXPECT_TRUE(fs::exists(dir.path() / "BEAM.lc04"));
    EXPECT_FALSE(fs::exists(dir.path() / "BEAM.fc04"));
    // Choosing it again finds the file: no longer pending, title back from disk.
    chooseLoadCase(s, 4);
    EXPECT_FALSE(s.Current.NewLoadCasePending);
    EXPECT_EQ(s.Current.LoadCaseFiles[0], "Only a title");
}

TEST_F(ProjectFilesTest, NodalValuesAllZeroDeleteTheOldFile)
{
    addNodalCase(1, 5.0);
    ASSERT_TRUE(fs::exists(dir.path() / "BEAM.fc01"));
    s.clearRealStore(0, 6);
    CloseNodalLoad(s, true);
    EXPECT_FALSE(fs::exists(dir.path() / "BEAM.fc01"));
    EXPECT_TRUE(s.Current.LoadCaseFiles[1].empty());
}

TEST_F(ProjectFilesTest, ElementLoadsSetCountsAndMaxRecords)
{
    chooseLoadCase(s, 2);
    // Uniform loads: an all-elements record and one specific record.
    s.clearRealStore(0, 10);
    // Item 0 holds the record count, and each record is element then value. AllElements is written
    // as 9999, as the expected file content shows.
    s.RealStore[0] = 2;
    s.RealStore[1] = AllElements, s.RealStore[2] = -3.5;
    s.RealStore[3] = 1, s.RealStore[4] = -1.25;
    CloseElementLoad(s, LoadKind::Uniform, true);
    EXPECT_EQ(s.Current.LoadCaseCounts[2], 2);
    // The first case with records fills slot 1, so its maximum (2) is in LoadCaseMaxRecords[1] and
    // also becomes the overall maximum.
    EXPECT_EQ(s.Control.LoadCaseCount, 1);
    EXPECT_EQ(s.Cases.LoadCaseMaxRecords[1], 2);
    EXPECT_EQ(s.Control.MaxLoadRecords, 2);
    EXPECT_EQ(readDoubles(dir.path() / "BEAM.ul02"), (std::vector<double>{2, 9999, -3.5, 1, -1.25}));
    EXPECT_EQ(file("BEAM.lc02"), crlf({"\"\"", "\"\"", "\"\"", "\"BEAM.ul02\"", "\"\"", "\"\"", "0", "2", "0", "0"}));
    // Closing with no records removes the file.
    s.RealStore[0] = 0;
    CloseElementLoad(s, LoadKind::Uniform, true);
    EXPECT_FALSE(fs::exists(dir.path() / "BEAM.ul02"));
}

TEST_F(ProjectFilesTest, LoadDataClearsItsCellsAndReadsToTheEnd)
{
    s.RealStore[0] = 7, s.RealStore[3] = 9;
    s.DataChanged = true;
    // With an empty name no file is read: the cells are cleared and DataChanged is reset.
    LoadData(s, "", 4, RealsFrom1);
    EXPECT_FALSE(s.DataChanged);
    EXPECT_EQ(s.RealStore[0], 0.0);
    EXPECT_EQ(s.RealStore[3], 0.0);

    writeInt32s(dir.path() / "BEAM.elem", {1, 2, 1, 3, 2});
    // The name is looked up without regard to case, and IntsFrom1 puts the first integer in
    // IntStore[1].
    LoadData(s, "beam.ELEM", 5, IntsFrom1); // found without regard to case
    EXPECT_EQ(s.IntStore[1], 1);
    EXPECT_EQ(s.IntStore[4], 3);
    EXPECT_EQ(s.IntStore[5], 2);

    writeDoubles(dir.path() / "BEAM.pl01", {1, 3, -10, 2.5});
    // RealsFrom0 with count 3 fills cells 0 to 3, four values in all, with the last value, 2.5, in
    // cell 3.
    LoadData(s, "BEAM.pl01", 3, RealsFrom0);
    EXPECT_EQ(s.RealStore[0], 1.0);
    EXPECT_EQ(s.RealStore[3], 2.5);
}

TEST_F(ProjectFilesTest, ArrayFilesTransferStoreRanges)
{
    for (int i = 1; i <= 6; ++i) s.RealStore[static_cast<std::size_t>(100 + i)] = i * 1.5;
    // Both range ends are inclusive, so 101 to 104 writes four values.
    WriteArrayFile(s, "BEAM.coor", 101, 104, RealArray);
    EXPECT_EQ(readDoubles(dir.path() / "BEAM.coor"), (std::vector<double>{1.5, 3, 4.5, 6}));
    ReadArrayFile(s, "BEAM.coor", 11, 13, RealArray);
    EXPECT_EQ(s.RealStore[11], 1.5);
    EXPECT_EQ(s.RealStore[13], 4.5);
    // Asking for more items than the file holds is an incomplete file, not silent zeros.
    EXPECT_THROW(ReadArrayFile(s, "BEAM.coor", 1, 5, RealArray), Error);
    EXPECT_THROW(ReadArrayFile(s, "BEAM.none", 1, 5, RealArray), Error);
    // Other kinds transfer nothing.
    EXPECT_NO_THROW(ReadArrayFile(s, "BEAM.none", 1, 5, static_cast<ArrayKind>(3)));
}

TEST_F(ProjectFilesTest, DoubleQuoteIsRefusedAndNothingIsWritten)
{
    SaveControlAndDircectory(s);
    const std::string before = file("BEAM.cont");
    // Text fields are written between double quotes, so a title containing one is refused before
    // anything is written, and the old control file stays as it was.
    s.Control.ProjectTitle = "The \"big\" slab";
    EXPECT_THROW(SaveControlAndDircectory(s), Error);
    EXPECT_EQ(file("BEAM.cont"), before);
}

// A project written by hand, byte by byte, the way any correct writer of the formats may
// write it: numbers as "1", "1.5" or "1E-07", LF or CR LF line ends, blanks after commas.
TEST(ProjectRoundTrip, InfoReadsAProjectFromAnIndependentWriter)
{
    TempDir dir;
    std::vector<std::string> master(25, "\"\"");
    master[0] = "\"SLAB.cont\"";
    master[1] = "\"SLAB.coor\"";
    master[6] = "\"SLAB.lc02\"";
    master[9] = "\"SLAB.lc05\"";
    for (int i = 0; i < 18; ++i) master.push_back(i == 0 ? "\"01-02-2003\"" : "\"\"");
    // Two result blocks ending at 4 and 9, then a maximum length of 36 on a line with a blank
    // after the comma.
    master.push_back("2");
    master.push_back("4");
    master.push_back("9");
    master.push_back("36, 0");
    writeFile(dir.path() / "SLAB.dirc", crlf(master));
    // LF line ends, two cases (2 and 5) with maxima 3 and 1 and the overall maximum 3, and a
    // factor in exponent form.
    writeFile(dir.path() / "SLAB.cont",
              "12,9,2,2,3,2,2\n2\n5\n1,3\n3\n1\n1.5\n1E-07\n\"Deck\"\n\"01-02-2003\"\n\"Eng\"\n\"ton\"\n\"m\"\n");

    AppState s;
    openProject(s, (dir.path() / "SLAB.dirc").string());
    EXPECT_EQ(s.Project.ProjectName, "SLAB");
    EXPECT_EQ(s.Control.NodeCount, 12);
    EXPECT_EQ(s.Control.LoadCaseCount, 2);
    EXPECT_EQ(s.Cases.LoadFactors[2], 1e-7);
    EXPECT_EQ(s.Blocks.ResultBlockEnds[2], 9);
    EXPECT_EQ(s.Blocks.ResultBlockMaxLength, 36);
    const std::string info = shell::projectInfoText(s);
    // Each case row lists slot, case number, factor as written, and maximum records, so 1E-07
    // keeps its text form.
    for (const char* expected :
         {"Title          : Deck", "Nodes          : 12", "Force Unit     : ton", "  6  SLAB.lc02",
          "   1     2         1.5           3", "   2     5       1E-07           1"})
        EXPECT_NE(info.find(expected), std::string::npos) << expected << "\n" << info;
}

TEST_F(ProjectFilesTest, FilesSpeltInAnotherCaseAreReplacedNotDoubled)
{
    // A project made on a desktop that wrote upper-case extensions.
    writeFile(dir.path() / "BEAM.DIRC", "old");
    // Existing upper-case names are reused for the save, so no lower-case twin is created beside
    // them.
    writeFile(dir.path() / "BEAM.CONT", "old");
    SaveControlAndDircectory(s);
    EXPECT_FALSE(fs::exists(dir.path() / "BEAM.dirc"));
    EXPECT_EQ(file("BEAM.DIRC"), crlf(masterLines("BEAM")));
    EXPECT_NE(file("BEAM.CONT"), "old");

    AppState back;
    openProject(back, (dir.path() / "BEAM.DIRC").string());
    EXPECT_EQ(back.Project.ProjectName, "BEAM");
    EXPECT_EQ(back.Control.ProjectTitle, "Floor grid");
}

// A project larger than the program holds (written by another tool) is told as such, with
// the limit and the count, never as a damaged file; a count that no tool could write is.
TEST(ProjectRoundTrip, CountsPastTheLimitsAreNamedAsLimits)
{
    struct Case {
        const char* counts;
        const char* message;
    };
    // The limits named are 9,999 nodes, 9,998 elements, 999 sets and 20 cases. A count too large
    // for any integer is reported as a damaged file instead. An empty message means the project
    // must open.
    const Case cases[] = {
        {"10224,9,2,2,3,2,0", "The project has 10,224 nodes: this program holds at most 9,999 nodes (file BIG.cont)."},
        {"12,9998,2,2,3,2,0", ""},
        {"12,9999,2,2,3,2,0", "The project has 9,999 elements: this program holds at most 9,998 elements"},
        {"12,9,1000,2,3,2,0", "The project has 1,000 material sets: this program holds at most 999 material sets"},
        {"12,9,2,2,3,2,21", "The project has 21 load cases: this program holds at most 20 load cases"},
        {"12,9,2,2,3,2,99999999999", "The file BIG.cont is damaged"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::vector<std::string> master(25, "\"\"");
        master[0] = "\"BIG.cont\"";
        for (int i = 0; i < 18; ++i) master.push_back("\"\"");
        master.push_back("0");
        master.push_back("0, 0");
        writeFile(dir.path() / "BIG.dirc", crlf(master));
        writeFile(dir.path() / "BIG.cont", std::string(c.counts) + "\n0,0\n\"T\"\n\"\"\n\"E\"\n\"kN\"\n\"m\"\n");
        AppState s;
        const std::string why = messageOf([&] { openProject(s, (dir.path() / "BIG.dirc").string()); });
        // messageOf returns "(nothing thrown)" when the call succeeds, and rfind(message, 0) == 0
        // checks the prefix.
        if (*c.message == '\0') EXPECT_EQ(why, "(nothing thrown)") << c.counts;
        else EXPECT_EQ(why.rfind(c.message, 0), 0u) << c.counts << ": " << why;
    }
}
