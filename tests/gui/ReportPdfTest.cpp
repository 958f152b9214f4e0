// Printouts through the real pipeline into PDF files, read back with pdftotext.
#include "app/Commands.h"
#include "reports/CantileverFixture.h"
#include "reports/PrintPipeline.h"
#include "reports/StressReport.h"
#include "support/QtApp.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "ui/qt/QtCanvas.h"
#include "ui/qt/QtPrintDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace vkr::test {
namespace {

bool havePdfToText() { return std::system("command -v pdftotext > /dev/null 2>&1") == 0; }

// The text of a PDF, pages separated by form feeds.
std::string pdfText(const fs::path& pdf)
{
    const fs::path txt = pdf.string() + ".txt";
    const std::string cmd = "pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'";
    if (std::system(cmd.c_str()) != 0) return {};
    return readFile(txt);
}

std::vector<std::string> pagesOf(const std::string& text)
{
    std::vector<std::string> pages;
    std::stringstream in(text);
    std::string page;
    while (std::getline(in, page, '\f'))
        if (page.find_first_not_of(" \n") != std::string::npos) pages.push_back(page);
    return pages;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Thirty one-metre elements cantilevered from node 1 with P = -10 kN at the tip (node 31),
// each with a section at mid-length: V = -P = 10 and M(x) = P (30 - x) from -300 at the
// root to 0 at the tip. Ninety table lines, more than one page holds.
struct LongCantilever {
    LongCantilever()
    {
        prepareProject(s, dir, "BEAM30");
        s.Control.ProjectTitle = "Thirty element cantilever";
        s.Control.Engineer = "S. Wong";
        s.Control.ForceUnit = "kN";
        s.Control.LengthUnit = "m";
        s.Control.SystemType = 1;
        s.Control.NodeCount = 31;
        s.Control.ElementCount = 30;
        s.Control.MaterialSetCount = 1;
        s.Control.LoadCaseCount = 1;
        s.Cases.LoadCaseNumbers[1] = 1;
        s.Cases.LoadFactors[1] = 1.0;
        s.FileTable[2] = "BEAM30.elem";
        s.Blocks.ResultBlockCount = 1;
        s.Blocks.ResultBlockEnds[1] = 30;
        std::vector<std::int32_t> elements;
        std::vector<double> block{30 * 10};
        for (int e = 1; e <= 30; ++e) {
            elements.insert(elements.end(), {e, e + 1, 1, 0, 1});
            for (double x : {e - 1.0, e - 0.5, double(e)}) block.insert(block.end(), {0.0, 10.0, -10.0 * (30 - x)});
            block.push_back(1.0);
        }
        writeInt32s(dir.path() / "BEAM30.elem", elements);
        writeDoubles(dir.path() / "BEAM30.scb01", block);
    }
    TempDir dir;
    store::AppState s;
};

TEST(ReportPdf, MultiPageStressReportShowsHeadersAndConsecutivePageNumbers)
{
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    qtApp();
    LongCantilever b;
    std::vector<int> all;
    for (int e = 1; e <= 30; ++e) all.push_back(e);
    const auto table =
        reports::stressReport(b.s, reports::LoadSelection::combinationOfCases(), all, reports::readElementRecords(b.s));
    ASSERT_EQ(table.lines.size(), 90u);

    const fs::path pdf = b.dir.path() / "stresses.pdf";
    ui::qt::QtPrintDevice printer(pdf.string());
    ui::ScriptedDialogs d;
    b.s.Print.PrintPageNo = 4; // pages of earlier printouts of this project
    ASSERT_TRUE(reports::printTextReport(b.s, printer, d, table.printHead, table.printBody));
    EXPECT_EQ(printer.lastPdfPath(), pdf.string());

    const auto pages = pagesOf(pdfText(pdf));
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string& page = pages[i];
        EXPECT_TRUE(contains(page, std::string(90, '='))) << page;
        EXPECT_TRUE(contains(page, "VELKARIS-Q5 for Windows")) << page;
        EXPECT_TRUE(contains(page, "Date : 04-15-2005")) << page;
        EXPECT_TRUE(contains(page, "Page : " + std::to_string(4 + i))) << page;
        EXPECT_TRUE(contains(page, "Project : Thirty element cantilever")) << page;
        EXPECT_TRUE(contains(page, "Filename : BEAM30")) << page;
        EXPECT_TRUE(contains(page, "Engineer : S. Wong")) << page;
        EXPECT_TRUE(contains(page, "> Stress Combination")) << page;
        EXPECT_TRUE(contains(page, " Load Factor: 1")) << page;
        EXPECT_TRUE(contains(page, "Torsion       Shear      Moment")) << page;
    }
    // The root moment opens the table; the summary closes it on the last page.
    EXPECT_TRUE(contains(pages[0], "    1   1            0.00        0.00       10.00     -300.00")) << pages[0];
    EXPECT_TRUE(contains(pages[1], "> Summary of Selected Results")) << pages[1];
    EXPECT_EQ(b.s.Print.PrintPageNo, 6);
}

TEST(ReportPdf, DefaultDeviceWritesOnePdfPerJobIntoTheConfiguredDirectory)
{
    qtApp();
    TempDir out;
    setenv("VKRQ5_PRINT_PDF_DIR", out.path().c_str(), 1);
    ui::qt::QtPrintDevice printer;
    unsetenv("VKRQ5_PRINT_PDF_DIR");
    EXPECT_TRUE(printer.printsToPdf());
    EXPECT_EQ(printer.pdfDirectory(), out.path().string());

    EXPECT_TRUE(printer.endDoc()); // nothing printed: no job, no file
    EXPECT_TRUE(fs::is_empty(out.path()));

    store::AppState s;
    s.setClock(fixedClock());
    ui::ScriptedDialogs d;
    ASSERT_TRUE(reports::printTextReport(s, printer, d, {"> First"}, {"one"}));
    const std::string first = printer.lastPdfPath();
    ASSERT_TRUE(reports::printTextReport(s, printer, d, {"> Second"}, {"two"}));
    const std::string second = printer.lastPdfPath();
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), out.path());
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    if (havePdfToText()) {
        EXPECT_TRUE(contains(pdfText(first), "Page : 1"));
        EXPECT_TRUE(contains(pdfText(second), "Page : 2"));
        EXPECT_TRUE(contains(pdfText(second), "two"));
    }
}

TEST(ReportPdf, TwipsAndFontsMatchTheClassicPrinter)
{
    qtApp();
    TempDir out;
    ui::qt::QtPrintDevice printer((out.path() / "m.pdf").string());
    EXPECT_EQ(ui::qt::QtPrintDevice::familyFor("Courier New"), "Liberation Mono");
    EXPECT_EQ(ui::qt::QtPrintDevice::familyFor("Arial"), "Liberation Sans");
    // A4 paper in twips (Qt keeps it in whole points).
    EXPECT_NEAR(printer.innerWidth(), 210 / 25.4 * 1440, 10);
    EXPECT_NEAR(printer.innerHeight(), 297 / 25.4 * 1440, 10);
    // Liberation Mono has Courier New's advance of 0.6 em: 10 characters at 10 pt are
    // 60 pt = 1200 twips.
    printer.setFont("Courier New", 10, false);
    EXPECT_NEAR(printer.textWidth("0123456789"), 1200, 15);
    const double h = printer.textHeight("SampleText");
    EXPECT_GT(h, 200);
    EXPECT_LT(h, 260);
}

TEST(ReportCommand, PrintsTheTableSavesItsTextAndItsPdf)
{
    qtApp();
    Cantilever c;
    const std::string master = c.writeProjectFiles();
    const fs::path txt = c.dir.path() / "out.txt";
    const fs::path pdf = c.dir.path() / "out.pdf";
    std::ostringstream out, err;
    ASSERT_EQ(
        app::runReport({master, "reactions", "--case", "1", "--txt", txt.string(), "--pdf", pdf.string()}, out, err), 0)
        << err.str();
    // 1.5 x (Rz = 10, My = -40) at node 1.
    const std::string row = "    1       15.00        0.00      -60.00";
    // The report went to the files: the terminal gets one line saying where.
    EXPECT_EQ(out.str(), "Wrote the reaction report of load case 1 to " + txt.string() + " (text) and " + pdf.string() +
                             " (PDF).\n");
    EXPECT_EQ(readFile(txt), row + "\r\n");
    ASSERT_TRUE(fs::exists(pdf));
    if (havePdfToText()) {
        const std::string text = pdfText(pdf);
        EXPECT_TRUE(contains(text, "> Load Case Support Reactions")) << text;
        EXPECT_TRUE(contains(text, "Filename : CANTI")) << text;
        EXPECT_TRUE(contains(text, row)) << text;
    }
}

TEST(ReportCommand, FailuresAreExplainedWithTheirExitCodes)
{
    Cantilever c;
    const std::string master = c.writeProjectFiles();
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        // Why each command line is refused is tested with the parser; here, that it exits with 2
        // and shows the usage text.
        {{master, "moments"},
         2,
         "vkrq5 report: unknown kind of report: moments\nusage: vkrq5 report PATH/NAME.dirc KIND"},
        {{master, "stresses", "--list", "1 9"}, 1, "Invalid element no. 9 is found."},
        {{master, "displacements", "--list", "1/"}, 1, "must be ALL or items"},
        {{master, "displacements", "--case", "2"}, 1, "Load case 2 is not a load case of this project."},
        {{master, "stresses", "--set", "7"}, 1, "material sets 1 to 2"},
        {{c.dir.dir() + "NONE.dirc", "reactions"}, 1, "NONE.dirc"},
    };
    for (const auto& k : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(app::runReport(k.args, out, err), k.code) << k.message;
        EXPECT_TRUE(contains(err.str(), k.message)) << err.str();
    }

    fs::remove(c.dir.path() / "CANTI.reac");
    std::ostringstream out, err;
    const fs::path txt = c.dir.path() / "r.txt";
    EXPECT_EQ(app::runReport({master, "reactions", "--txt", txt.string()}, out, err), 1);
    EXPECT_TRUE(contains(err.str(), "CANTI.reac")) << err.str();
    EXPECT_FALSE(fs::exists(txt)); // nothing written after a failure

    c.s.Control.LoadCaseCount = 0;
    c.writeProjectFiles();
    std::ostringstream out2, err2;
    EXPECT_EQ(app::runReport({master, "volumes"}, out2, err2), 1);
    EXPECT_TRUE(contains(err2.str(), "ERROR... Load data not complete.")) << err2.str();

    // Neither nodes nor elements: the listing is shown, but there is nothing to print.
    c.s.Control.NodeCount = 0;
    c.s.Control.ElementCount = 0;
    c.writeProjectFiles();
    const fs::path pdf = c.dir.path() / "none.pdf";
    std::ostringstream out3, err3;
    EXPECT_EQ(app::runReport({master, "input", "--pdf", pdf.string()}, out3, err3), 1);
    EXPECT_EQ(err3.str(), "vkrq5 report: nothing was printed.\n");
    EXPECT_FALSE(fs::exists(pdf));
}

// Write faults: a full disk, a directory or a link in the way end in an error naming the
// file, the previous file intact and nothing written elsewhere.
std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Prints the stress table of the long cantilever (two pages) into `pdf`.
bool printStresses(LongCantilever& b, ui::qt::QtPrintDevice& printer)
{
    std::vector<int> all;
    for (int e = 1; e <= 30; ++e) all.push_back(e);
    const auto table =
        reports::stressReport(b.s, reports::LoadSelection::combinationOfCases(), all, reports::readElementRecords(b.s));
    ui::ScriptedDialogs d;
    return reports::printTextReport(b.s, printer, d, table.printHead, table.printBody);
}

TEST(ReportPdf, APdfOnAFullDiskFailsNamingItAndTheOldOneStays)
{
    qtApp();
    LongCantilever b;
    TempDir out;
    const fs::path pdf = out.path() / "stresses.pdf";
    writeFile(pdf, "%PDF-1.4 the previous printout %%EOF");
    bool ok = true;
    std::string error;
    {
        ui::qt::QtPrintDevice printer(pdf.string());
        {
            FileSizeLimit limit(2048);
            ok = printStresses(b, printer);
        }
        error = printer.lastError();
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("stresses.pdf"), std::string::npos) << error;
    EXPECT_EQ(readFile(pdf), "%PDF-1.4 the previous printout %%EOF");
    EXPECT_EQ(namesIn(out.path()), std::vector<std::string>{"stresses.pdf"});
}

TEST(ReportPdf, APdfIntoADirectoryInTheWayOrThroughALinkNeverWritesElsewhere)
{
    qtApp();
    LongCantilever b;
    TempDir out, elsewhere;
    fs::create_directory(out.path() / "dir.pdf");
    {
        ui::qt::QtPrintDevice printer((out.path() / "dir.pdf").string());
        EXPECT_FALSE(printStresses(b, printer));
        EXPECT_EQ(printer.lastError(), "Cannot write the file dir.pdf: Is a directory.");
    }
    EXPECT_TRUE(fs::is_directory(out.path() / "dir.pdf"));
    EXPECT_EQ(namesIn(out.path()), std::vector<std::string>{"dir.pdf"});

    writeFile(elsewhere.path() / "victim", "precious");
    fs::create_symlink(elsewhere.path() / "victim", out.path() / "link.pdf");
    {
        ui::qt::QtPrintDevice printer((out.path() / "link.pdf").string());
        EXPECT_TRUE(printStresses(b, printer)) << printer.lastError();
    }
    EXPECT_EQ(readFile(elsewhere.path() / "victim"), "precious");
    EXPECT_FALSE(fs::is_symlink(out.path() / "link.pdf"));
    EXPECT_EQ(readFile(out.path() / "link.pdf").substr(0, 5), "%PDF-");
}

TEST(PngPicture, APngOnAFullDiskOrIntoADirectoryFailsAndTheOldOneStays)
{
    qtApp();
    TempDir out;
    const fs::path png = out.path() / "plot.png";
    writeFile(png, "old picture");
    ui::qt::ImageCanvas canvas(2000, 1500);
    canvas.line(0, 0, 20000, 15000);
    std::string problem;
    {
        FileSizeLimit limit(256);
        problem = canvas.savePng(png.string());
    }
    EXPECT_EQ(problem, "Cannot write the file plot.png: File too large.");
    EXPECT_EQ(readFile(png), "old picture");
    fs::create_directory(out.path() / "d.png");
    EXPECT_EQ(canvas.savePng((out.path() / "d.png").string()), "Cannot write the file d.png: Is a directory.");
    EXPECT_EQ(namesIn(out.path()), (std::vector<std::string>{"d.png", "plot.png"}));
    EXPECT_EQ(canvas.savePng(png.string()), "");
    EXPECT_EQ(readFile(png).substr(1, 3), "PNG");
}

} // namespace
} // namespace vkr::test
