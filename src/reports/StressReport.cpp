#include "reports/StressReport.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "store/LoadCases.h"
#include "store/ProjectFiles.h"

namespace vkr::reports {

using common::rightAlign;

namespace {

// One element-result block in core: its reals from position 0 (the count first) and the
// offset of every element's record inside it.
class ResultBlock {
public:
    ResultBlock(const store::AppState& s, const std::string& name, int firstElement, int lastElement,
                const std::vector<std::int32_t>& records)
        : m_name(name), m_first(firstElement)
    {
        m_items = readResultFile(s, name, 1);
        // The records the count item announces, and no more than the file holds.
        const double count = m_items[0];
        std::int64_t available = static_cast<std::int64_t>(m_items.size()) - 1;
        if (count >= 0 && count < static_cast<double>(available)) available = static_cast<std::int64_t>(count);
        std::int64_t offset = 0;
        for (int e = firstElement; e <= lastElement; ++e) {
            const std::int32_t sections = records[static_cast<std::size_t>((e - 1) * 5 + 5)];
            if (sections < 0) damaged(s, "element " + std::to_string(e) + " has a negative number of sections");
            m_offsets.push_back(offset);
            offset += (static_cast<std::int64_t>(sections) + 2) * 3 + 1;
            if (offset > available) damaged(s, "it holds fewer forces than the elements need");
        }
    }

    // Position of the first item of element e's record.
    std::size_t recordStart(int e) const { return static_cast<std::size_t>(1 + m_offsets[static_cast<std::size_t>(e - m_first)]); }
    double at(std::size_t pos) const { return m_items[pos]; }

private:
    [[noreturn]] void damaged(const store::AppState& s, const std::string& why) const
    {
        throw Error("The result file " + m_name + " does not match the element data (" + why +
                        ").\nPlease run the solution again.",
                    store::projectPath(s, m_name));
    }
    std::string m_name;
    int m_first;
    std::vector<double> m_items;
    std::vector<std::int64_t> m_offsets;
};

std::string hingeLetter(std::int32_t code)
{
    switch (code) {
    case 1: return "S";
    case 2: return "E";
    case 3: return "B";
    default: return " ";
    }
}

} // namespace

std::string stressBlockFileName(const store::AppState& s, const LoadSelection& sel, int block)
{
    const std::string stem = sel.combination ? ".scb" : ".s" + store::caseSuffix(sel.caseNumber);
    return s.fileName(stem + common::twoDigits(block));
}

std::string stressColumnLine() { return " Elem  Set Hinge  Section     Torsion       Shear      Moment"; }

std::string stressUnitLine(const store::AppState& s)
{
    return rightAlign(lengthCaption(s), 25) + rightAlign(momentCaption(s), 12) + rightAlign(forceCaption(s), 12) +
           rightAlign(momentCaption(s), 12);
}

ResultTable stressReport(store::AppState& s, const LoadSelection& sel, const std::vector<int>& elements,
                         const std::vector<std::int32_t>& elementRecords)
{
    requireLoadCases(s, StressLoadDataNotComplete);
    requireKnownCase(s, sel);
    ResultTable t;
    const LoadHeading heading = loadHeading(s, sel, "<< Stress Combination >>",
                                            "<< Load Case Stresses >>", "Load Factor: ");
    t.frameCaption = heading.frameCaption;
    const std::string& line1 = heading.line1;
    const double f = heading.factor;
    const int blocks = s.ResultBlockCount;
    const int elementCount = s.ElementCount;
    if (blocks < 1 || blocks > store::MaxResultBlocks)
        throw Error("No element results found: the project has not been solved.\nPlease run the solution of the project first.");
    if (s.ResultBlockEnds[static_cast<std::size_t>(blocks)] < elementCount)
        throw Error("The element results do not cover every element of the project.\nPlease run the solution again.");
    if (elementRecords.size() < static_cast<std::size_t>(elementCount) * 5 + 1)
        throw Error("The element records of the project are not loaded.");

    auto blockRange = [&](int j) {
        const int first = s.ResultBlockEnds[static_cast<std::size_t>(j - 1)] + 1;
        const int last = std::min(s.ResultBlockEnds[static_cast<std::size_t>(j)], elementCount);
        return std::pair{first, last};
    };
    auto loadBlock = [&](int j) {
        auto [first, last] = blockRange(j);
        return ResultBlock(s, stressBlockFileName(s, sel, j), first, last, elementRecords);
    };

    int current = 1;
    ResultBlock block = loadBlock(1);
    const std::string line2 = stressColumnLine();
    const std::string line3 = stressUnitLine(s);
    t.heading = {line1, line2, line3};

    Extremes ext[3];
    for (int e : elements) {
        if (e < 1 || e > elementCount) continue;
        int j = 1;
        while (j < blocks && e > s.ResultBlockEnds[static_cast<std::size_t>(j)]) ++j;
        if (blocks > 1 && j != current) {
            block = loadBlock(j);
            current = j;
        }
        const std::int32_t set = elementRecords[static_cast<std::size_t>((e - 1) * 5 + 3)];
        const std::int32_t hinge = elementRecords[static_cast<std::size_t>((e - 1) * 5 + 4)];
        const std::int32_t n = elementRecords[static_cast<std::size_t>((e - 1) * 5 + 5)];
        const std::size_t start = block.recordStart(e);
        const double length = block.at(start + static_cast<std::size_t>(n + 2) * 3);
        const std::string elemField = rightAlign(common::blankLed(std::int64_t{e}), 5);
        const std::string prefix = elemField + rightAlign(common::blankLed(std::int64_t{set}), 4) + "   " + hingeLetter(hinge);

        for (int sec = 0; sec <= n + 1; ++sec) {
            const double x = length / (n + 1) * sec;
            std::string line = (sec == 0 ? prefix : std::string(13, ' ')) +
                               common::rightAlignOrOverflow(common::pictureFormat(x, "###0.00"), 12);
            for (int k = 0; k < 3; ++k) {
                const auto v = static_cast<float>(f * block.at(start + static_cast<std::size_t>(sec) * 3 + static_cast<std::size_t>(k)));
                line += columnValue(v, "###0.00", 12);
                ext[k].update(v, e);
            }
            t.lines.push_back(line);
            // The saved file drops the material-set column; plate and grid-plate systems
            // carry the element number on every section line.
            if (s.SystemType == 2 || s.SystemType == 3) t.savedLines.push_back(elemField + line.substr(13));
            else t.savedLines.push_back(line.substr(0, 5) + line.substr(9));
        }
    }
    const char* picture = "###0.00";
    t.summary = {summaryRow(" T " + momentCaption(s), ext[0], picture), summaryRow(" V " + forceCaption(s), ext[1], picture),
                 summaryRow(" M " + momentCaption(s), ext[2], picture)};

    t.printHead = {sel.combination ? "> Stress Combination" : "> Load Case Stresses", " " + line1, line2, line3,
                   std::string(62, '-')};
    t.printBody = t.lines;
    t.printBody.emplace_back();
    for (auto& l : summaryPrintLines("   Stresses         Elem        Max(+)      Elem        Max(-)", t.summary))
        t.printBody.push_back(l);
    return t;
}

} // namespace vkr::reports
