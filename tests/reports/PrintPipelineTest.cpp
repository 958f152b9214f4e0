// Paging on the recording printer. Its metrics: a text height of 1.15 x 20 twips per
// point, so Courier New 10 lines are 230 twips, the Arial 8.5 header unit h is 195.5 and
// Arial 9 lines are 207. With a five-line head block the body starts at offset
// 5h + 5 x 230 = 2127.5; line k then reaches 2127.5 + 230 k, which first passes the
// bottom limit 14259.06 at k = 53 (14317.5; k = 52 gives 14087.5).
#include "reports/PrintPipeline.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vkr::test {
namespace {

using Lines = std::vector<std::string>;

struct Printing : ::testing::Test {
    Printing()
    {
        s.setClock(fixedClock());
        s.Control.ProjectTitle = "Cantilever check";
        s.Project.ProjectName = "CANTI";
        s.Control.Engineer = "S. Wong";
    }

    static Lines numbered(const std::string& stem, int n)
    {
        Lines out;
        for (int i = 1; i <= n; ++i) out.push_back(stem + std::to_string(i));
        return out;
    }
    // Prints a report without the prompt (the prompt has a test of its own).
    void report(const Lines& head, const Lines& body)
    {
        reports::beginPrintSection(s, p, head);
        for (const auto& l : body) reports::printBodyLine(s, p, l);
        reports::EndPrintDocument(s, p);
    }
    int pagesOf(int job) const
    {
        int pages = 0;
        for (const auto& l : p.lines())
            if (l.job == job) pages = std::max(pages, l.page);
        return pages;
    }
    // The texts of a page with the eight page-header items left out.
    Lines bodyOf(int job, int page) const
    {
        Lines all = p.pageTexts(job, page);
        return Lines(all.begin() + std::min<std::ptrdiff_t>(8, static_cast<std::ptrdiff_t>(all.size())), all.end());
    }
    std::string pageItem(int job, int page) const { return p.pageTexts(job, page).at(3); }

    store::AppState s;
    ui::RecordingPrintDevice p;
    const Lines head5 = numbered("H", 5);
};

TEST_F(Printing, PageHeaderItemsStandAtTheirTwipPositions)
{
    report({"> Title", "columns", "units", "-----"}, {"body"});
    const auto& L = p.lines();
    ASSERT_EQ(L.size(), 8u + 4u + 2u);
    struct Item {
        double x, y;
        std::string text;
        bool bold;
    };
    const std::string rule(90, '=');
    const Item header[] = {
        {1440, 936, rule, false},
        {1840, 936 + 195.5, "VELKARIS-Q5 for Windows", true},
        {5616, 936 + 195.5, "Date : 04-15-2005", false},
        {9144, 936 + 195.5, "Page : 1", false},
        {1440, 936 + 391, "Project : Cantilever check", false},
        {8208, 936 + 391, "Filename : CANTI", false},
        {7560, 936 + 586.5, "Engineer : S. Wong", false},
        {1440, 936 + 782, rule, false},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(L[i].x, header[i].x) << i;
        EXPECT_DOUBLE_EQ(L[i].y, header[i].y) << i;
        EXPECT_EQ(L[i].text, header[i].text) << i;
        EXPECT_EQ(L[i].bold, header[i].bold) << i;
        EXPECT_EQ(L[i].font, "Arial");
        EXPECT_DOUBLE_EQ(L[i].fontSize, 8.5);
    }
    // Head block, body and the closing empty line: one body font line apart from 5h on.
    const Lines rest{"> Title", "columns", "units", "-----", "body", ""};
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const auto& l = L[8 + i];
        EXPECT_EQ(l.text, rest[i]);
        EXPECT_DOUBLE_EQ(l.x, 1440);
        EXPECT_DOUBLE_EQ(l.y, 936 + 977.5 + 230.0 * static_cast<double>(i));
        EXPECT_EQ(l.font, "Courier New");
        EXPECT_DOUBLE_EQ(l.fontSize, 10);
    }
    EXPECT_EQ(p.jobsEnded(), 1);
    EXPECT_FLOAT_EQ(s.Print.PrintLineHeight, 230.0f);
    EXPECT_FALSE(s.Print.PrintFirstUse);
    EXPECT_EQ(s.Print.PrintPageNo, 2);
    EXPECT_TRUE(s.Print.PrintHeaderPending);
}

TEST_F(Printing, AReportThatExactlyFillsAPage)
{
    report(head5, numbered("b", 53));
    ASSERT_EQ(pagesOf(0), 2);
    Lines page1 = head5;
    for (auto& l : numbered("b", 53)) page1.push_back(l);
    EXPECT_EQ(bodyOf(0, 1), page1); // the line that reached the limit is still on page 1
    // The closing line begins the next page, with the header and the head block.
    EXPECT_EQ(pageItem(0, 2), "Page : 2");
    Lines page2 = head5;
    page2.push_back("");
    EXPECT_EQ(bodyOf(0, 2), page2);
    EXPECT_EQ(s.Print.PrintPageNo, 3);

    report(head5, {"next"});
    EXPECT_EQ(pageItem(1, 1), "Page : 3");
}

TEST_F(Printing, ClosingLineThatFillsThePageLeavesNoEmptyPage)
{
    report(head5, numbered("b", 52)); // the closing empty line is the 53rd
    EXPECT_EQ(pagesOf(0), 1);
    EXPECT_EQ(bodyOf(0, 1).back(), "");
    EXPECT_EQ(s.Print.PrintPageNo, 2);
    EXPECT_FALSE(s.Print.PrintPageBreakOwed);

    report(head5, {"second"});
    EXPECT_EQ(pagesOf(1), 1);
    EXPECT_EQ(pageItem(1, 1), "Page : 2");
    EXPECT_EQ(p.pageTexts(1, 1).front(), std::string(90, '=')); // starts with the header, no page break
    EXPECT_EQ(p.jobsEnded(), 2);
}

TEST_F(Printing, ReportsInARowNumberTheirPagesOn)
{
    report(head5, numbered("a", 60)); // pages 1 and 2
    report(head5, numbered("b", 3));  // page 3
    report(head5, {});                // page 4: header, head block, closing line only
    EXPECT_EQ(pageItem(0, 1), "Page : 1");
    EXPECT_EQ(pageItem(0, 2), "Page : 2");
    EXPECT_EQ(pageItem(1, 1), "Page : 3");
    EXPECT_EQ(pagesOf(1), 1);
    EXPECT_EQ(pageItem(2, 1), "Page : 4");
    Lines empty = head5;
    empty.push_back("");
    EXPECT_EQ(bodyOf(2, 1), empty);
    EXPECT_EQ(s.Print.PrintPageNo, 5);
}

TEST_F(Printing, HeadBlockThatDoesNotFitComesWholeUnderTheNextHeader)
{
    reports::beginPrintSection(s, p, head5);
    for (auto& l : numbered("b", 50)) reports::printBodyLine(s, p, l); // offset 13627.5
    const Lines next = numbered("N", 5);
    reports::beginPrintSection(s, p, next); // N1 at 13857.5, N2 at 14087.5, N3 would reach 14317.5
    reports::printBodyLine(s, p, "row");
    reports::EndPrintDocument(s, p);

    Lines page1 = bodyOf(0, 1);
    EXPECT_EQ(Lines(page1.end() - 3, page1.end()), (Lines{"b50", "N1", "N2"}));
    Lines page2 = next;
    page2.push_back("row");
    page2.push_back("");
    EXPECT_EQ(bodyOf(0, 2), page2);
    EXPECT_EQ(pageItem(0, 2), "Page : 2");
}

TEST_F(Printing, SectionStartingAtAPageBreakPrintsItsHeadBlockOnce)
{
    reports::beginPrintSection(s, p, head5);
    for (auto& l : numbered("b", 53)) reports::printBodyLine(s, p, l); // page full
    reports::beginPrintSection(s, p, numbered("N", 5));
    reports::printBodyLine(s, p, "row");
    reports::EndPrintDocument(s, p);
    Lines page2 = numbered("N", 5);
    page2.push_back("row");
    page2.push_back("");
    EXPECT_EQ(bodyOf(0, 2), page2);
}

TEST_F(Printing, GraphicsModePrintsBodyLinesInArialNine)
{
    s.Print.PrintGraphicsMode = true;
    reports::beginPrintSection(s, p, {"> Plot"});
    reports::printBodyLine(s, p, "caption");
    EXPECT_FLOAT_EQ(s.Print.PrintLineHeight, 207.0f);
    // 5h for the header, then the one-line head block and the caption line.
    EXPECT_FLOAT_EQ(s.Print.PrintLineOffset, 977.5f + 207.0f + 207.0f);
    const auto& caption = p.lines().back();
    EXPECT_EQ(caption.font, "Arial");
    EXPECT_DOUBLE_EQ(caption.fontSize, 9);

    s.Print.PrintGraphicsMode = false;
    reports::restoreBodyFont(s, p);
    EXPECT_FLOAT_EQ(s.Print.PrintLineHeight, 230.0f);
    reports::EndPrintDocument(s, p);
    EXPECT_EQ(p.lines().back().font, "Courier New");
}

TEST_F(Printing, ConfirmPromptDecidesWhetherAnythingIsPrinted)
{
    ui::ScriptedDialogs d;
    d.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(reports::printTextReport(s, p, d, {"> T"}, {"x"}));
    EXPECT_TRUE(p.lines().empty());
    EXPECT_EQ(p.jobsEnded(), 0);
    EXPECT_EQ(s.Print.PrintPageNo, 1);
    ASSERT_EQ(d.boxes().size(), 1u);
    EXPECT_EQ(d.boxes()[0].text, "Please make the printer ready,\nthen confirm your printing ...");
    EXPECT_EQ(d.boxes()[0].title, "Message");
    EXPECT_EQ(d.boxes()[0].icon, ui::Icon::Question);
    EXPECT_EQ(d.boxes()[0].buttons, ui::Buttons::OkCancel);

    EXPECT_TRUE(reports::printTextReport(s, p, d, {"> T"}, {"x"}));
    EXPECT_EQ(p.jobsEnded(), 1);
    EXPECT_EQ(bodyOf(0, 1), (Lines{"> T", "x", ""}));

    reports::confirmPrinting(d, reports::PrintTitleGraphics);
    EXPECT_EQ(d.boxes().back().title, "Printing Graphics");
}

TEST_F(Printing, AHeadlessCommandPrintsTheSameReportWithoutThePrompt)
{
    EXPECT_TRUE(reports::printTextReport(s, p, {"> T"}, {"x", "y"}));
    EXPECT_EQ(p.jobsEnded(), 1);
    EXPECT_EQ(bodyOf(0, 1), (Lines{"> T", "x", "y", ""}));
    EXPECT_EQ(s.Print.PrintPageNo, 2);

    // The prompted report answered OK prints line for line the same job.
    store::AppState prompted;
    prompted.setClock(fixedClock());
    prompted.Control.ProjectTitle = s.Control.ProjectTitle, prompted.Project.ProjectName = s.Project.ProjectName,
    prompted.Control.Engineer = s.Control.Engineer;
    ui::RecordingPrintDevice q;
    ui::ScriptedDialogs d;
    EXPECT_TRUE(reports::printTextReport(prompted, q, d, {"> T"}, {"x", "y"}));
    EXPECT_EQ(d.boxes().size(), 1u);
    ASSERT_EQ(q.lines().size(), p.lines().size());
    for (std::size_t i = 0; i < p.lines().size(); ++i) {
        EXPECT_EQ(q.lines()[i].text, p.lines()[i].text) << i;
        EXPECT_EQ(q.lines()[i].x, p.lines()[i].x) << i;
        EXPECT_EQ(q.lines()[i].y, p.lines()[i].y) << i;
    }
}

TEST_F(Printing, OpeningAProjectStartsNumberingAgain)
{
    report(head5, numbered("a", 60));
    s.Print.resetForProject();
    report(head5, {"x"});
    EXPECT_EQ(pageItem(1, 1), "Page : 1");
}

} // namespace
} // namespace vkr::test
