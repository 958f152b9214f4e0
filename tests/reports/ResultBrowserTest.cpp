// The result windows' presenter and the CSV form of the result tables, on the hand-worked
// cantilever of CantileverFixture.h.
#include "reports/ResultBrowser.h"
#include "app/cli/Options.h"
#include "reports/CantileverFixture.h"
#include "reports/CsvTable.h"
#include "reports/ReportCommand.h"
#include "reports/SavePanel.h"
#include "store/Extensions.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <sstream>

namespace vkr::test {
namespace {

using reports::ResultBrowser;
using reports::ResultKind;
using Lines = std::vector<std::string>;

// Splits CSV text into rows at "\n" and checks that each row ended in "\r". Cells are split at
// every comma, with no handling of quoted cells, so it only suits tables without them. An empty
// cell between two commas is kept as "".
std::vector<std::vector<std::string>> parseCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        std::vector<std::string> cells;
        std::stringstream cellsIn(line);
        std::string cell;
        while (std::getline(cellsIn, cell, ',')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// strtod must consume the whole cell, so a cell with trailing text fails the check.
double parsed(const std::string& cell)
{
    char* end = nullptr;
    const double v = std::strtod(cell.c_str(), &end);
    EXPECT_EQ(*end, '\0') << cell;
    return v;
}

// csvNumber must give text that strtod reads back to exactly the same double. The values include
// 5e-324, the smallest subnormal, and the products the report tables compute.
TEST(CsvNumbers, EveryValueReadsBackToTheSameBits)
{
    const double values[] = {0.1,
                             1.0 / 3,
                             -2.5e-7,
                             1e300,
                             5e-324,
                             -1.0 / 300,
                             1.5 * (-1280.0 / 120000),
                             123456789.125,
                             0.0043,
                             -56.0,
                             1e-5,
                             0.5 * (32.0 / 60000 + 0.0008)};
    for (double v : values) {
        const std::string text = reports::csvNumber(v);
        // A comma in the text would split the cell, so the decimal point has to be "." under any
        // locale.
        EXPECT_EQ(text.find(','), std::string::npos) << text; // "." whatever the locale
        EXPECT_EQ(parsed(text), v) << text;
    }
    // Negative zero prints as "0", and infinity as an empty cell.
    EXPECT_EQ(reports::csvNumber(-0.0), "0");
    EXPECT_EQ(reports::csvNumber(0.1), "0.1");
    EXPECT_EQ(reports::csvNumber(std::numeric_limits<double>::infinity()), "");
    // A cell holding a comma or a quote is wrapped in quotes, with each inner quote doubled. Every
    // row ends in CRLF.
    EXPECT_EQ(reports::csvText({{"a,b", "say \"x\""}, {{"1", "2"}}}), "\"a,b\",\"say \"\"x\"\"\"\r\n1,2\r\n");
}

struct CsvCase {
    const char* kind;
    std::vector<std::string> options;
    std::vector<std::string> header;
    // Expected numbers of each row: the stored value times the case factor, worked out
    // from the stored files (not from our output).
    std::vector<std::vector<double>> rows;
};

TEST(CsvReports, HeaderNamesUnitsAndValuesAreTheStoredTimesTheFactorToTheLastBit)
{
    // w2 and w3 are the unfactored load case 1 deflections of nodes 2 and 3. For example, the
    // combined node 3 value is 1.5 x w3 = -0.016 plus 0.5 x (32/60000 + 0.0008) = 16/60000 +
    // 0.0004. The 0.0058 rotation matches the 0.00580 the shown report prints.
    const double w2 = -1.0 / 300, w3 = -1280.0 / 120000;
    const std::vector<CsvCase> cases{
        {"displacements",
         {"--case", "1"},
         {"Node", "Z-Disp (m)", "X-Rotn (rad)", "Y-Rotn (rad)"},
         {{1, 0, 0, 0}, {2, 1.5 * w2, 0, 1.5 * 0.003}, {3, 1.5 * w3, 0, 1.5 * 0.004}}},
        {"displacements",
         {"--combination", "--list", "3"},
         {"Node", "Z-Disp (m)", "X-Rotn (rad)", "Y-Rotn (rad)"},
         {{3, -0.016 + 16.0 / 60000 + 0.0004, 0, 0.0058}}},
        {"reactions",
         {"--case", "3"},
         {"Node", "Rz-Reac (kN)", "Mx-Moment (kN-m)", "My-Moment (kN-m)"},
         {{1, 0.5 * -4, 0, 0.5 * 8}}},
        {"volumes", {"--unit-weight", "24"}, {"Set", "Volume (m^3)"}, {{1, 0.08}, {2, 0}}},
    };
    // Each case writes fresh project files, so no earlier output file can be read by mistake.
    for (const CsvCase& c : cases) {
        Cantilever f;
        const std::string master = f.writeProjectFiles();
        const fs::path csv = f.dir.path() / "out.csv";
        std::vector<std::string> args{master, c.kind};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"--csv", csv.string()});
        store::AppState s;
        std::ostringstream out, err;
        ASSERT_TRUE(reports::runReportCommand(vkr::cli::parseReportCommand(args), s, out, err)) << err.str();
        const auto rows = parseCsv(readFile(csv));
        // At least the header and the expected rows must be there. Further rows, like the volume
        // total, are allowed.
        ASSERT_GE(rows.size(), c.rows.size() + 1) << c.kind;
        EXPECT_EQ(rows[0], c.header) << c.kind;
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            ASSERT_EQ(rows[r + 1].size(), c.rows[r].size()) << c.kind;
            for (std::size_t k = 0; k < c.rows[r].size(); ++k)
                EXPECT_EQ(parsed(rows[r + 1][k]), c.rows[r][k]) << c.kind << " row " << r << " column " << k;
        }
        if (std::string(c.kind) == "volumes") {
            // For volumes, the sixth row carries the total weight, 0.08 x 24 = 1.92.
            ASSERT_EQ(rows.size(), 6u);
            EXPECT_EQ(rows[5][0], "Total Weight (kN)");
            EXPECT_EQ(parsed(rows[5][1]), 0.08 * 24);
        }
    }
}

TEST(CsvReports, StressRowsNameElementSetHingeAndSectionPosition)
{
    Cantilever f;
    const std::string master = f.writeProjectFiles();
    const fs::path csv = f.dir.path() / "s.csv";
    store::AppState s;
    std::ostringstream out, err;
    ASSERT_TRUE(reports::runReportCommand(
        vkr::cli::parseReportCommand({master, "stresses", "--case", "1", "--list", "2", "--csv", csv.string()}), s, out,
        err))
        << err.str();
    const auto rows = parseCsv(readFile(csv));
    // Element 2 has three extra sections, giving 2 ends + 3 = 5 rows, plus the header.
    ASSERT_EQ(rows.size(), 6u); // element 2: both ends and three sections
    EXPECT_EQ(rows[0], (Lines{"Elem", "Set", "Hinge", "Section (m)", "Torsion (kN-m)", "Shear (kN)", "Moment (kN-m)"}));
    const double moments[] = {-20, -15, -10, -5, 0};
    // Element 2 runs from x = 2 to x = 4, so its sections lie at 0, 0.5, 1, 1.5 and 2 m. The tip
    // load of 10 at 2 m gives a shear of 1.5 x 10 = 15 and moments from 1.5 x -20 = -30 up to 0.
    for (int j = 0; j < 5; ++j) {
        const auto& row = rows[static_cast<std::size_t>(j + 1)];
        EXPECT_EQ(row[0], "2");
        EXPECT_EQ(row[1], "1");
        // Element 2 has hinge code 0, and its hinge cell is left empty.
        EXPECT_EQ(row[2], "");
        EXPECT_EQ(parsed(row[3]), 2.0 / 4 * j);
        EXPECT_EQ(parsed(row[5]), 1.5 * 10);
        EXPECT_EQ(parsed(row[6]), 1.5 * moments[j]);
    }
}

TEST(CsvReports, RefusedCommandsWriteNoFile)
{
    Cantilever f;
    const std::string master = f.writeProjectFiles();
    const fs::path csv = f.dir.path() / "keep.csv";
    // Node 7 in the list refuses the command. The existing file must keep its "old" text,
    // untouched.
    writeFile(csv, "old");
    store::AppState s;
    std::ostringstream out, err;
    EXPECT_FALSE(reports::runReportCommand(
        vkr::cli::parseReportCommand({master, "displacements", "--list", "1 7", "--csv", csv.string()}), s, out, err));
    EXPECT_EQ(readFile(csv), "old");
}

// A browser on the cantilever, opened.
struct OpenBrowser {
    // browser takes f.s and dialogs by reference. It works only because f and dialogs are declared
    // above browser and so are built before it.
    explicit OpenBrowser(ResultKind kind) : browser(f.s, dialogs, kind) { EXPECT_TRUE(browser.open()); }
    Cantilever f;
    ui::ScriptedDialogs dialogs;
    ResultBrowser browser;
};

TEST(ResultBrowser, OpensOnTheCombinationOfAllItemsAndRebuildsOnlyOnChange)
{
    // Opening builds once, on the combination and all items.
    OpenBrowser b(ResultKind::Displacements);
    EXPECT_EQ(b.browser.loadCaseChoices(), (Lines{"Combination", "1", "3"}));
    EXPECT_EQ(b.browser.table().frameCaption, "<< Displacement Combination >>");
    EXPECT_EQ(b.browser.table().lines.size(), 3u);
    EXPECT_EQ(b.browser.buildCount(), 1);

    // Choosing what is already shown returns false and does not rebuild. A changed case or a
    // complete new list rebuilds, giving the count of 4: open, case 1, list 2/3 and View.
    EXPECT_FALSE(b.browser.CboLC_Click("Combination"));
    EXPECT_TRUE(b.browser.CboLC_Click("1"));
    EXPECT_EQ(b.browser.table().heading[0], "Load Case 1 (Factor = 1.5): Tip load");
    EXPECT_FALSE(b.browser.CboLC_Click("1"));
    // "2/" is an unfinished range, so it neither rebuilds nor warns. The empty box list at the end
    // confirms no warning.
    EXPECT_FALSE(b.browser.CboList_Change("2/")); // still typing
    EXPECT_TRUE(b.browser.CboList_Change("2/3"));
    EXPECT_EQ(b.browser.items(), (std::vector<int>{2, 3}));
    // Blanks around the list give the same items, so this is no change.
    EXPECT_FALSE(b.browser.CboList_Change(" 2/3 "));
    EXPECT_TRUE(b.browser.CmdView_Click());
    EXPECT_EQ(b.browser.buildCount(), 4);
    // Only an applied list is added to the choices.
    EXPECT_EQ(b.browser.listChoices(), (Lines{"ALL", "2/3"}));
    EXPECT_TRUE(b.dialogs.boxes().empty());
}

TEST(ResultBrowser, NamedCombinationsAreChoicesSummedFromTheCasesByTheirOwnFactors)
{
    OpenBrowser b(ResultKind::Displacements);
    store::ProjectExtensions x;
    x.combinations = {{"TIP2", {{1, 2.0}}}, {"MIX", {{1, 1.5}, {3, 0.5}}}};
    // Named combinations are stored as extensions, and open runs again to pick them up. They are
    // listed after the case numbers.
    store::writeExtensions(b.f.s, x);
    ASSERT_TRUE(b.browser.open());
    EXPECT_EQ(b.browser.loadCaseChoices(), (Lines{"Combination", "1", "3", "TIP2", "MIX"}));

    // Twice the tip load: w3 = 2 x -1280/120000 = -0.0213333 (the fixture's hand values).
    ASSERT_TRUE(b.browser.CboLC_Click("TIP2"));
    EXPECT_EQ(b.browser.table().frameCaption, "<< Displacement Combination TIP2 >>");
    EXPECT_EQ(b.browser.table().heading[0], "Combination TIP2: 2 x LC1");
    // csv.rows holds the data rows without the header, so rows[2] is node 3 and column 1 its Z
    // displacement.
    EXPECT_EQ(std::stod(b.browser.table().csv.rows[2][1]), 2 * (-1280.0 / 120000));
    // The load factors' own combination by name: w2 = -0.005 + 16/60000, as the fixture's
    // combined file holds it.
    ASSERT_TRUE(b.browser.CboLC_Click("MIX"));
    // This is a tolerance, not a bit-for-bit match. The sum of 1.5 x w2 and 0.5 x case 3's value
    // may round differently from the literal -0.005 + 16/60000.
    EXPECT_NEAR(std::stod(b.browser.table().csv.rows[1][1]), -0.005 + 16.0 / 60000, 1e-15);
    EXPECT_TRUE(b.dialogs.boxes().empty());
}

TEST(ResultBrowser, TheListBoxShowsAllForATextThatMeansIt)
{
    OpenBrowser b(ResultKind::Displacements);
    // typed, then what the box shows once it is applied
    const std::pair<std::string, std::string> cases[] = {
        {"A", "ALL"}, {" al", "ALL"}, {"ALL", "ALL"}, {"2/3", "2/3"}, {"", ""}, {"  ", "  "}, {"b", "b"},
    };
    // The cases show that "A", " al" and "ALL" are all shown as ALL. Empty, blank and other texts
    // stay as typed.
    for (const auto& [typed, shown] : cases) {
        b.browser.CboList_Change(typed);
        EXPECT_EQ(b.browser.shownListText(typed), shown) << '"' << typed << '"';
    }
}

TEST(ResultBrowser, InvalidListItemsAreAnsweredAndTheItemsBeforeThemKept)
{
    struct Case {
        ResultKind kind;
        const char* text;
        std::vector<int> kept;
        const char* message;
    };
    // Items up to the first invalid one are kept and sorted: "3 1 9 2" keeps 3 and 1 as {1, 3} and
    // drops 2. In "0 2/4" the range reaches node 4, beyond the three nodes, so only 2 remains.
    const Case cases[] = {
        {ResultKind::Displacements,
         "3 1 9 2",
         {1, 3},
         "Invalid node no. 9 is found.\n==> Maximum nodes =  3\nPlease specify a new one."},
        {ResultKind::Displacements,
         "0 2/4",
         {2},
         "Invalid node no. 4 is found.\n==> Maximum nodes =  3\nPlease specify a new one."},
        {ResultKind::Stresses,
         "2 5",
         {2},
         "Invalid element no. 5 is found.\n==> Maximum elements =  2\nPlease specify a new one."},
    };
    for (const Case& c : cases) {
        OpenBrowser b(c.kind);
        EXPECT_TRUE(b.browser.CboList_Change(c.text)) << c.text;
        EXPECT_EQ(b.browser.items(), c.kept) << c.text;
        ASSERT_EQ(b.dialogs.boxes().size(), 1u) << c.text;
        EXPECT_EQ(b.dialogs.boxes()[0].text, c.message);
        EXPECT_EQ(b.dialogs.boxes()[0].title, "Warnning");
        EXPECT_EQ(b.dialogs.boxes()[0].icon, ui::Icon::Critical);
        // The table shows the kept items.
        const std::size_t linesPerItem = c.kind == ResultKind::Stresses ? 5 : 1; // element 2: n = 3
        EXPECT_EQ(b.browser.table().lines.size(), c.kept.size() * linesPerItem) << c.text;
    }
}

TEST(ResultBrowser, MaterialSetFilterAndNoLoadCases)
{
    OpenBrowser b(ResultKind::Stresses);
    // Stresses offer a material-set filter: ALL and each set.
    EXPECT_EQ(b.browser.materialSetChoices(), (Lines{"ALL", "1", "2"}));
    EXPECT_TRUE(b.browser.CboMat_Click("2"));
    EXPECT_TRUE(b.browser.table().lines.empty());
    EXPECT_EQ(b.browser.table().summary[0].maxItem, "- - -");
    EXPECT_TRUE(b.browser.CboMat_Click("1"));
    // Element 1 has one extra section and element 2 has three. Set 1 therefore shows (2 + 1) + (2
    // + 3) = 8 lines.
    EXPECT_EQ(b.browser.table().lines.size(), 3u + 5u);
    // A set picked while the list is still being typed waits for the list.
    EXPECT_FALSE(b.browser.CboMat_Click("2", "1/"));
    EXPECT_EQ(b.browser.table().lines.size(), 3u + 5u);
    // Once the list is complete, the pending set 2 is applied with it, and no element qualifies.
    EXPECT_TRUE(b.browser.CboList_Change("1/2"));
    EXPECT_TRUE(b.browser.table().lines.empty());

    Cantilever f;
    // With no load cases the browser refuses to open and says why in one box.
    f.s.Control.LoadCaseCount = 0;
    ui::ScriptedDialogs d;
    ResultBrowser none(f.s, d, ResultKind::Stresses);
    EXPECT_FALSE(none.open());
    ASSERT_EQ(d.boxes().size(), 1u);
    EXPECT_EQ(d.boxes()[0].text, "ERROR ... Load data not complete.");
}

TEST(ResultBrowser, MissingResultsAreExplainedAndLeaveAnEmptyTable)
{
    Cantilever f;
    // Removing load case 1's result file still lets the browser open. It fails only when case 1 is
    // chosen.
    fs::remove(f.dir.path() / "CANTI.R01");
    ui::ScriptedDialogs d;
    ResultBrowser b(f.s, d, ResultKind::Reactions);
    ASSERT_TRUE(b.open());
    EXPECT_TRUE(b.CboLC_Click("1"));
    EXPECT_TRUE(b.table().lines.empty());
    ASSERT_EQ(d.boxes().size(), 1u);
    EXPECT_EQ(d.boxes()[0].title, "Error !!!");
    ui::RecordingPrintDevice p;
    // An empty table prints nothing and shows no prompt, so the box count stays at 1.
    EXPECT_FALSE(b.print(p)); // nothing to print, no prompt
    EXPECT_EQ(d.boxes().size(), 1u);
}

// A recording printer whose jobs become files, as the desktop's printer does without a
// printer.
class FilePrinter final : public ui::PrintDevice {
public:
    // Forwards text, font, page and job calls to the recording device, so the printout can still
    // be checked. Drawing calls are dropped. The fixed output path makes the browser report where
    // a PDF went.
    explicit FilePrinter(ui::RecordingPrintDevice& r) : m_r(r) {}
    double currentX() const override { return m_r.currentX(); }
    double currentY() const override { return m_r.currentY(); }
    void setCurrentX(double x) override { m_r.setCurrentX(x); }
    void setCurrentY(double y) override { m_r.setCurrentY(y); }
    void print(const std::string& t, bool n) override { m_r.print(t, n); }
    void setBold(bool b) override { m_r.setBold(b); }
    void newPage() override { m_r.newPage(); }
    bool endDoc() override { return m_r.endDoc(); }
    std::string lastOutputFile() const override { return "/tmp/out/VKR-Q5 print.pdf"; }
    void clear() override {}
    void setColor(ui::Rgb) override {}
    void setLineWidth(int) override {}
    void line(double, double, double, double) override {}
    void rect(double, double, double, double) override {}
    void filledRect(double, double, double, double, ui::Rgb) override {}
    void circle(double, double, double, bool, ui::Rgb) override {}
    void point(double, double) override {}
    void setFont(const std::string& n, double s, bool b) override { m_r.setFont(n, s, b); }
    double textWidth(const std::string& t) const override { return m_r.textWidth(t); }
    double textHeight(const std::string& t) const override { return m_r.textHeight(t); }
    void text(double x, double y, const std::string& t) override { m_r.text(x, y, t); }
    double innerWidth() const override { return m_r.innerWidth(); }
    double innerHeight() const override { return m_r.innerHeight(); }

private:
    ui::RecordingPrintDevice& m_r;
};

TEST(ResultBrowser, PrintAsksFirstPrintsTheTableAndTellsWhereAPdfWent)
{
    OpenBrowser b(ResultKind::Reactions);
    ui::RecordingPrintDevice rec;
    // Cancel at the prompt: no job is ended and nothing is recorded.
    b.dialogs.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(b.browser.print(rec));
    EXPECT_EQ(rec.jobsEnded(), 0);
    EXPECT_TRUE(rec.lines().empty());

    FilePrinter pdf(rec);
    // Clearing the recorded boxes makes the indices below count from this print. Without a queued
    // answer the prompt is answered and printing goes on.
    b.dialogs.clear();
    ASSERT_TRUE(b.browser.print(pdf));
    EXPECT_EQ(rec.jobsEnded(), 1);
    const Lines page = rec.pageTexts(0, 1);
    Lines printed(page.begin() + 8, page.end());
    Lines expected = b.browser.table().printHead;
    expected.insert(expected.end(), b.browser.table().printBody.begin(), b.browser.table().printBody.end());
    expected.push_back("");
    EXPECT_EQ(printed, expected);
    ASSERT_EQ(b.dialogs.boxes().size(), 2u);
    EXPECT_EQ(b.dialogs.boxes()[0].text, "Please make the printer ready,\nthen confirm your printing ...");
    // The second box names the file given by lastOutputFile.
    EXPECT_EQ(b.dialogs.boxes()[1].text, "The printout was saved as a PDF file:\n/tmp/out/VKR-Q5 print.pdf");
}

struct NullEditor final : ui::TextEditor {
    // Records each opened path and reports success.
    bool open(const std::string& path) override { return opened.push_back(path), true; }
    Lines opened;
};

TEST(SavePanelCommands, NameRulesOverwriteQuestionAndBothFormats)
{
    OpenBrowser b(ResultKind::Displacements);
    NullEditor editor;
    reports::SavePanel panel(b.dialogs, editor);
    // The panel starts in the given folder, with the project name as the file name.
    panel.CmdFile_Click(b.f.dir.dir(), "CANTI");
    EXPECT_EQ(panel.name(), "CANTI");
    EXPECT_EQ(panel.destination(), "Destination : " + b.f.dir.dir());
    // A name with a dot is refused with a rename box, and the name falls back to CANTI. A plain
    // name is accepted.
    EXPECT_EQ(panel.TxtFileSave_Change("res.1"), "CANTI");
    ASSERT_EQ(b.dialogs.boxes().size(), 1u);
    EXPECT_EQ(b.dialogs.boxes()[0].title, "Please Rename ...");
    EXPECT_EQ(panel.TxtFileSave_Change("disp"), "disp");

    ASSERT_TRUE(panel.CmdSaveFile_Click(b.browser.table()));
    // The text format appends .TXT and writes the table's saved lines with CRLF ends. The CSV
    // format writes the csvText of the same table.
    EXPECT_EQ(readFile(b.f.dir.path() / "disp.TXT"), crlf(b.browser.table().savedLines));
    panel.setFormat(reports::SaveFormat::Csv);
    EXPECT_EQ(panel.extensionLabel(), " .csv");
    ASSERT_TRUE(panel.CmdSaveFile_Click(b.browser.table()));
    EXPECT_EQ(readFile(b.f.dir.path() / "disp.csv"), reports::csvText(b.browser.table().csv));

    // Cancel at the overwrite question leaves the old file as it was.
    writeFile(b.f.dir.path() / "disp.csv", "old");
    b.dialogs.clear();
    b.dialogs.queueAnswer(ui::Answer::Cancel);
    // An existing file raises the overwrite question. Cancel returns false and leaves "old" in
    // place.
    EXPECT_FALSE(panel.CmdSaveFile_Click(b.browser.table()));
    EXPECT_EQ(b.dialogs.boxes()[0].text, "Old file exists,  Overwrite it ?");
    EXPECT_EQ(readFile(b.f.dir.path() / "disp.csv"), "old");

    panel.FileListSave_Click("disp.TXT");
    panel.setFormat(reports::SaveFormat::Text);
    // After switching back to text and picking disp.TXT, View is enabled and opens that file's
    // full path in the editor.
    panel.FileListSave_Click("disp.TXT");
    EXPECT_TRUE(panel.viewEnabled());
    EXPECT_TRUE(panel.CmdViewFile_Click());
    EXPECT_EQ(editor.opened, Lines{b.f.dir.dir() + "disp.TXT"});
}

} // namespace
} // namespace vkr::test
