// The headless report command without the toolkit: its command line, the lines it shows
// and saves, and its printout on the recording printer.
#include "reports/ReportCommand.h"
#include "app/cli/Options.h"
#include "reports/CantileverFixture.h"
#include "reports/InputListings.h"
#include "store/ProjectFiles.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vkr::test {
namespace {

using reports::ReportKind;
using Lines = std::vector<std::string>;

// Tests for a fragment anywhere in the output, so a check does not depend on the layout around
// that fragment.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Table-driven: each case gives the arguments and the fields they must fill. An empty optional
// means the option was not given.
TEST(ReportCommandLine, OptionsFillTheCommand)
{
    // loadCase is set only when a plain case was named. With --combination it stays empty and the
    // combination flag carries the choice.
    struct Case {
        Lines args;
        ReportKind kind;
        std::optional<int> loadCase;
        bool combination;
        std::optional<std::string> list, unitWeight, txt, pdf;
        std::optional<int> set;
    };
    const Case cases[] = {
        {{"P.dirc", "displacements"}, ReportKind::Displacements, {}, false, {}, {}, {}, {}, {}},
        {{"P.dirc", "displacements", "--case", "3", "--list", "1/9/2"},
         ReportKind::Displacements,
         3,
         false,
         "1/9/2",
         {},
         {},
         {},
         {}},
        {{"P.dirc", "stresses", "--combination", "--set", "2", "--txt", "s.txt", "--pdf", "s.pdf"},
         ReportKind::Stresses,
         {},
         true,
         {},
         {},
         "s.txt",
         "s.pdf",
         2},
        {{"P.dirc", "reactions", "--case", "12"}, ReportKind::Reactions, 12, false, {}, {}, {}, {}, {}},
        {{"P.dirc", "volumes", "--unit-weight", "24"}, ReportKind::Volumes, {}, false, {}, "24", {}, {}, {}},
        {{"P.dirc", "input", "--pdf", "all.pdf"}, ReportKind::Input, {}, false, {}, {}, {}, "all.pdf", {}},
        // A later value of the same option replaces the earlier one.
        {{"P.dirc", "reactions", "--txt", "a.txt", "--txt", "b.txt"},
         ReportKind::Reactions,
         {},
         false,
         {},
         {},
         "b.txt",
         {},
         {}},
    };
    for (const auto& k : cases) {
        // Each expectation below prints the argument list, so a failing case can be told apart
        // from the others.
        const std::string line = ::testing::PrintToString(k.args);
        const reports::ReportCommand c = vkr::cli::parseReportCommand(k.args);
        EXPECT_EQ(c.project, "P.dirc") << line;
        EXPECT_EQ(c.kind, k.kind) << line;
        // A selection is present only if --case or --combination was given. Only a non-combination
        // selection yields a case number. For example, "--case 3" gives {3, false},
        // "--combination" gives {empty, true] and no option gives {empty, false}.
        const bool named = c.selection.has_value(), combination = named && c.selection->combination;
        EXPECT_EQ(named && !combination ? std::optional<int>(c.selection->caseNumber) : std::nullopt, k.loadCase)
            << line;
        EXPECT_EQ(combination, k.combination) << line;
        EXPECT_EQ(c.list, k.list) << line;
        EXPECT_EQ(c.unitWeight, k.unitWeight) << line;
        EXPECT_EQ(c.txtPath, k.txt) << line;
        EXPECT_EQ(c.pdfPath, k.pdf) << line;
        EXPECT_EQ(c.materialSet, k.set) << line;
    }
}

// Each line must be refused by a UsageError whose text matches exactly. A line that is accepted is
// recorded with ADD_FAILURE and the loop goes on, so every case is tried.
TEST(ReportCommandLine, MalformedCommandLinesAreRefusedWithTheReason)
{
    struct Case {
        Lines args;
        const char* message;
    };
    const Case cases[] = {
        {{}, "a project and a kind of report are needed"},
        {{"P.dirc"}, "a project and a kind of report are needed"},
        {{"P.dirc", "moments"}, "unknown kind of report: moments"},
        {{"P.dirc", "stresses", "--sets", "1"}, "unknown option: --sets"},
        {{"P.dirc", "stresses", "--case"}, "--case needs a value"},
        {{"P.dirc", "stresses", "--pdf"}, "--pdf needs a value"},
        {{"P.dirc", "stresses", "--case", "one"}, "--case needs a load-case number"},
        {{"P.dirc", "stresses", "--case", "-1"}, "--case needs a load-case number"},
        {{"P.dirc", "stresses", "--case", "1234567"}, "--case needs a load-case number"},
        {{"P.dirc", "stresses", "--set", "1.5"}, "--set needs a material-set number"},
        {{"P.dirc", "stresses", "--case", "1", "--combination"}, "--case and --combination exclude each other"},
        {{"P.dirc", "volumes", "--case", "1"},
         "--case and --combination apply to displacements, stresses and reactions"},
        {{"P.dirc", "input", "--combination"},
         "--case and --combination apply to displacements, stresses and reactions"},
        {{"P.dirc", "reactions", "--list", "ALL"}, "--list applies to displacements and stresses"},
        {{"P.dirc", "displacements", "--set", "1"}, "--set applies to stresses"},
        {{"P.dirc", "stresses", "--unit-weight", "24"}, "--unit-weight applies to volumes"},
        {{"P.dirc", "volumes", "--unit-weight", "nan"}, "--unit-weight needs a number from 0 to 1E+15, not \"nan\""},
        {{"P.dirc", "volumes", "--unit-weight", "inf"}, "--unit-weight needs a number from 0 to 1E+15, not \"inf\""},
        {{"P.dirc", "volumes", "--unit-weight", "1e300"},
         "--unit-weight needs a number from 0 to 1E+15, not \"1e300\""},
        {{"P.dirc", "volumes", "--unit-weight", "-24"}, "--unit-weight needs a number from 0 to 1E+15, not \"-24\""},
        {{"P.dirc", "volumes", "--unit-weight", "24kN"}, "--unit-weight needs a number from 0 to 1E+15, not \"24kN\""},
        {{"P.dirc", "volumes", "--unit-weight", ""}, "--unit-weight needs a number from 0 to 1E+15, not \"\""},
    };
    // The call's result is ignored: reaching the next line already means the line was wrongly
    // accepted.
    for (const auto& k : cases) {
        try {
            vkr::cli::parseReportCommand(k.args);
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(k.args);
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), k.message) << ::testing::PrintToString(k.args);
        }
    }
}

// Runs the command up to its printout on the cantilever's files.
struct CommandRun {
    // Empty when the command refused to run. Its reason then sits in err, and out holds what was
    // shown.
    std::optional<reports::ReportLines> report;
    std::string out, err;
};

// Parsing happens here, outside the captured streams. A malformed line therefore throws a
// UsageError out of run instead of ending up in err.
CommandRun run(store::AppState& s, const Lines& args)
{
    std::ostringstream out, err;
    CommandRun r;
    r.report = reports::runReportCommand(vkr::cli::parseReportCommand(args), s, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(ReportCommandRun, ListsSetsAndUnitWeights)
{
    Cantilever c;
    const std::string master = c.writeProjectFiles();
    store::AppState s;
    // Each run gets its own AppState, so a loaded project or page number from one report cannot
    // leak into the next.
    auto r = run(s, {master, "displacements", "--list", "3"});
    ASSERT_TRUE(r.report) << r.err;
    // With neither --case nor --combination, the heading carries both cases' load factors, 1.5 for
    // case 1 and .5 for case 3.
    EXPECT_TRUE(contains(r.out, "Load Factor: 1.5/.5\n"));
    EXPECT_TRUE(contains(r.out, "    3    -0.01533     0.00000     0.00580\n")) << r.out;
    // The node column is right-aligned in five places, so "    2    " would start node 2's row.
    // Only node 3 may appear.
    EXPECT_FALSE(contains(r.out, "    2    ")) << r.out;

    store::AppState s2;
    r = run(s2, {master, "stresses", "--set", "2"});
    ASSERT_TRUE(r.report) << r.err;
    EXPECT_FALSE(contains(r.out, "    1   1")) << r.out; // no element uses set 2

    store::AppState s3;
    r = run(s3, {master, "volumes", "--unit-weight", "24"});
    ASSERT_TRUE(r.report) << r.err;
    // The fixture's volume is 0.08 m^3 in set 1 and 0 in set 2. At a unit weight of 24 that gives
    // 0.08 x 24 = 1.920 kN.
    EXPECT_TRUE(contains(r.out, "  Total Weight  =               1.920  kN\n")) << r.out;

    store::AppState s4;
    r = run(s4, {master, "input"});
    ASSERT_TRUE(r.report) << r.err;
    EXPECT_TRUE(contains(r.out, "> Load case no.3 : Mid load\n")) << r.out;
}

// The input tables for a spreadsheet: one section per table, the values as the files hold
// them (the fixture's own numbers).
TEST(ReportCommandRun, InputAsCsvHasOneSectionPerTable)
{
    Cantilever c;
    const std::string master = c.writeProjectFiles();
    const fs::path csv = c.dir.path() / "input.csv";
    store::AppState s;
    // With --csv the tables go to the file only. Standard output gets a single line naming the
    // file.
    const auto r = run(s, {master, "input", "--csv", csv.string()});
    ASSERT_TRUE(r.report) << r.err;
    EXPECT_EQ(r.out, "Wrote the input report to " + csv.string() + " (CSV).\n");
    const std::string text = readFile(csv);
    // Rows end in CRLF and tables are separated by an empty CRLF line. The load-case titles
    // contain a comma, so they are written as quoted cells.
    for (const char* part :
         {"Nodes\r\nNode,X (m),Y (m),Z code,X-rotation code,Y-rotation "
          "code\r\n1,0,0,1,1,1\r\n2,2,0,0,0,0\r\n3,4,0,0,0,0\r\n",
          "\r\nElements\r\nElement,Start node,End node,Material set,Hinge code,Additional sections\r\n1,1,2,1,0,1\r\n"
          "2,2,3,1,0,3\r\n",
          "\r\nMaterial sets\r\nSet,E,A,I,G,J,Section kind,Width B (m),Depth D (m)\r\n"
          "1,2e+07,0.02,0.001,8e+06,0.002,0,0,0\r\n2,3e+07,0.06,0.00045,1.2e+07,9e-04,1,0.2,0.3\r\n",
          "\r\n\"Load case 1: Tip load (factor 1.5), nodal values\"\r\nNode,Dof,Value\r\n3,1,-10\r\n",
          "\r\n\"Load case 3: Mid load (factor 0.5), nodal values\"\r\nNode,Dof,Value\r\n2,1,4\r\n"})
        EXPECT_TRUE(contains(text, part)) << part << "\n---\n" << text;
}

TEST(ReportCommandRun, ShowsHeadingAndTableSavesTheTableAndPrintsWithoutAsking)
{
    Cantilever c;
    const std::string master = c.writeProjectFiles();
    const fs::path txt = c.dir.path() / "out.txt";
    store::AppState s;
    const auto r = run(s, {master, "reactions", "--case", "1", "--txt", txt.string()});
    ASSERT_TRUE(r.report) << r.err;
    // A run that succeeds writes nothing to the error stream.
    EXPECT_EQ(r.err, "");
    // 1.5 x (Rz = 10, My = -40) at node 1.
    const std::string row = "    1       15.00        0.00      -60.00";
    // Joining the shown lines with "\n" lets a check span several lines, as the row-then-summary
    // check does.
    std::string shown;
    for (const auto& l : r.report->shown) shown += l + "\n";
    // Saved to a file, the report is not shown once more: one line says where it went.
    EXPECT_EQ(r.out, "Wrote the reaction report of load case 1 to " + txt.string() + " (text).\n");
    EXPECT_TRUE(contains(shown, "Load Case 1 (Factor = 1.5): Tip load\n")) << shown;
    // On screen the table is followed by an empty line and the summary. The saved file, as the
    // next checks show, holds only the table rows.
    EXPECT_TRUE(contains(shown, row + "\n\n> Summary of Selected Results")) << shown;
    EXPECT_EQ(r.report->savedLines, Lines{row});
    // The saved text file uses CRLF line ends.
    EXPECT_EQ(readFile(txt), row + "\r\n");

    ui::RecordingPrintDevice p;
    // Printing takes the ReportLines already built by the run. The command passed here names only
    // the project and the kind.
    ASSERT_TRUE(reports::printReportCommand(vkr::cli::parseReportCommand({master, "reactions"}), s, *r.report, p));
    EXPECT_EQ(p.jobsEnded(), 1);
    const Lines page = p.pageTexts(0, 1);
    ASSERT_GT(page.size(), 8u);
    // Index 5 is the header's sixth item: the filename taken from the project name.
    EXPECT_EQ(page[5], "Filename : CANTI");
    // Under the page header: the head block, the body as shown, the closing line.
    Lines printed(page.begin() + 8, page.end());
    Lines expected = r.report->printHead;
    expected.insert(expected.end(), r.report->printBody.begin(), r.report->printBody.end());
    expected.push_back("");
    EXPECT_EQ(printed, expected);
    EXPECT_TRUE(contains(printed.front(), "> Load Case Support Reactions")) << printed.front();
    // Printing used s, so its page counter moved on. A later printout from the same state starts
    // on page 2.
    EXPECT_EQ(s.Print.PrintPageNo, 2);
}

// The command's input printout and the desktop's prompted print-all must give the same text, page
// and vertical position for every line.
TEST(ReportCommandRun, InputPrintsWhatPrintAllDataPrintsWithoutItsPrompt)
{
    Cantilever c;
    const std::string master = c.writeProjectFiles();
    const auto command = vkr::cli::parseReportCommand({master, "input"});
    store::AppState s;
    const auto r = run(s, {master, "input"});
    ASSERT_TRUE(r.report) << r.err;
    ui::RecordingPrintDevice p;
    ASSERT_TRUE(reports::printReportCommand(command, s, *r.report, p));

    store::AppState asked;
    // This state is loaded through openProject, the way the desktop opens a project, not through
    // the command.
    store::openProject(asked, master);
    ui::RecordingPrintDevice q;
    ui::ScriptedDialogs d;
    ASSERT_TRUE(reports::printAllData(asked, q, d));
    // One box, the confirmation prompt, was shown, and the printout still went ahead.
    ASSERT_EQ(d.boxes().size(), 1u);

    EXPECT_EQ(p.jobsEnded(), 1);
    ASSERT_EQ(p.lines().size(), q.lines().size());
    for (std::size_t i = 0; i < p.lines().size(); ++i) {
        EXPECT_EQ(p.lines()[i].text, q.lines()[i].text) << i;
        EXPECT_EQ(p.lines()[i].page, q.lines()[i].page) << i;
        EXPECT_EQ(p.lines()[i].y, q.lines()[i].y) << i;
    }
    bool midLoad = false;
    // The printed heading of load case 3 is "Load Case no.3", with a capital C. The shown input
    // report (checked above) writes "Load case no.3".
    for (const auto& l : p.lines()) midLoad = midLoad || l.text == "> Load Case no.3 : Mid load";
    EXPECT_TRUE(midLoad);

    // A project with neither nodes nor elements has nothing to print.
    store::AppState empty;
    ui::RecordingPrintDevice none;
    // The decision goes by the state's project, not by the given report lines. r.report is full,
    // yet nothing is printed for a state with no nodes or elements.
    EXPECT_FALSE(reports::printReportCommand(command, empty, *r.report, none));
    EXPECT_EQ(none.jobsEnded(), 0);
    EXPECT_TRUE(none.lines().empty());
}

TEST(ReportCommandRun, FailuresAreExplainedAndWriteNothing)
{
    // Every case runs on fresh state but shares one --txt path. That file must still be absent
    // after each case.
    Cantilever c;
    const std::string master = c.writeProjectFiles();
    const fs::path txt = c.dir.path() / "r.txt";
    const std::string save = txt.string();
    struct Case {
        Lines args;
        const char* message;
    };
    // Element 9 is beyond the two elements, and "1/" ends in a slash. Case 2 is missing because
    // the fixture has load cases 1 and 3 only. Set 7 is beyond sets 1 to 2. A missing master file
    // is named in the message.
    const Case cases[] = {
        {{master, "stresses", "--list", "1 9", "--txt", save}, "Invalid element no. 9 is found.\n"},
        {{master, "displacements", "--list", "1/", "--txt", save},
         "vkrq5 report: the list \"1/\" must be ALL or items first/last/step ending in a number.\n"},
        {{master, "displacements", "--case", "2", "--txt", save}, "Load case 2 is not a load case of this project."},
        {{master, "stresses", "--set", "7", "--txt", save}, "vkrq5 report: the project has material sets 1 to 2.\n"},
        {{c.dir.dir() + "NONE.dirc", "reactions", "--txt", save}, "NONE.dirc"},
    };
    for (const auto& k : cases) {
        store::AppState s;
        const auto r = run(s, k.args);
        EXPECT_FALSE(r.report) << k.message;
        EXPECT_TRUE(contains(r.err, k.message)) << r.err;
        // A failing run shows nothing on standard output, not even part of a report.
        EXPECT_EQ(r.out, "") << k.message;
        EXPECT_FALSE(fs::exists(txt)) << k.message;
    }

    // A result file that cannot be read is named on a line of its own.
    fs::remove(c.dir.path() / "CANTI.reac");
    store::AppState s;
    const auto r = run(s, {master, "reactions", "--txt", save});
    EXPECT_FALSE(r.report);
    EXPECT_TRUE(contains(r.err, "vkrq5 report: ")) << r.err;
    EXPECT_TRUE(contains(r.err, "CANTI.reac)\n")) << r.err;
    EXPECT_FALSE(fs::exists(txt));
}

} // namespace
} // namespace vkr::test
