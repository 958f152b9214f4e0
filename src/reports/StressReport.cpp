/*
 * Builds the element-force table for the listed elements from the results of one load case or of
 * the combination. Each element gets one line for every section point, holding torsion, shear and
 * moment scaled by the selection's load factor. The extremes of each component are tracked for the
 * summary. CSV rows keep full precision, and the print and saved lines are derived from the
 * display lines. The element-record vector is checked for size before it is viewed.
 */
#include "reports/StressReport.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "store/LoadCases.h"
#include "store/ModelViews.h"
#include "store/ResultFiles.h"

namespace vkr::reports {

using common::rightAlign;

std::string stressColumnLine() { return " Elem  Set Hinge  Section     Torsion       Shear      Moment"; }

std::string stressUnitLine(const store::AppState& s)
{
    // The widths put each unit under its column: the 13-column prefix plus the 12-column Section
    // field ends at 25, then each force column is 12 wide.
    return rightAlign(lengthCaption(s), 25) + rightAlign(momentCaption(s), 12) + rightAlign(forceCaption(s), 12) +
           rightAlign(momentCaption(s), 12);
}

ResultTable stressReport(store::AppState& s, const LoadSelection& sel, const std::vector<int>& elements,
                         const std::vector<std::int32_t>& elementRecords)
{
    requireLoadCases(s, StressLoadDataNotComplete);
    requireKnownCase(s, sel);
    ResultTable t;
    const LoadHeading heading =
        loadHeading(s, sel, "<< Stress Combination >>", "<< Load Case Stresses >>", "Load Factor: ");
    t.frameCaption = heading.frameCaption;
    const std::string& line1 = heading.line1;
    const double f = heading.factor;
    const int elementCount = s.Control.ElementCount;
    // The size is checked before ElementsView wraps the raw pointer, so a short vector ends in an
    // Error rather than a read past its end.
    if (elementRecords.size() < static_cast<std::size_t>(elementCount) * store::IntsPerElement + 1)
        throw Error("The element records of the project are not loaded.");
    const store::ElementsView<> records(elementRecords.data(), elementCount);
    const store::ElementResults results = readSelectedElementResults(s, sel, records, elements);

    const std::string line2 = stressColumnLine();
    const std::string line3 = stressUnitLine(s);
    t.heading = {line1, line2, line3};

    t.csv.header = {"Elem",
                    "Set",
                    "Hinge",
                    "Section " + lengthCaption(s),
                    "Torsion " + momentCaption(s),
                    "Shear " + forceCaption(s),
                    "Moment " + momentCaption(s)};
    Extremes ext[3];
    for (int e : elements) {
        // Numbers outside 1..ElementCount are skipped and add no lines, rows or extremes.
        if (e < 1 || e > elementCount) continue;
        const store::ForceRecordView rec = results.record(e);
        const int n = rec.sections();
        const double length = rec.length();
        const std::string elemField = rightAlign(common::blankLed(std::int64_t{e}), 5);
        const std::string prefix = elemField + rightAlign(common::blankLed(std::int64_t{records.materialSet(e)}), 4) +
                                   "   " + rightAlign(hingeLetter(records.hinge(e)), 1);

        // n additional sections give n+2 points spaced length/(n+1) apart; for length 6 and n = 2,
        // x is 0, 2, 4 and 6.
        for (int sec = 0; sec <= n + 1; ++sec) {
            const double x = length / (n + 1) * sec;
            // Only the first point of an element shows the element, set and hinge prefix; later
            // points are padded with 13 blanks so the columns stay aligned.
            std::string line = (sec == 0 ? prefix : std::string(13, ' ')) +
                               common::rightAlignOrOverflow(common::pictureFormat(x, "###0.00"), 12);
            // Every row names its element, so a sorted or filtered sheet still reads.
            std::vector<std::string>& row = t.csv.rows.emplace_back();
            row = {csvNumber(static_cast<long long>(e)), csvNumber(static_cast<long long>(records.materialSet(e))),
                   hingeLetter(records.hinge(e)), csvNumber(x)};
            for (int k = 0; k < 3; ++k) {
                // The CSV value stays double, while the line and the extremes use the value
                // rounded to float.
                row.push_back(csvNumber(f * rec.force(sec, k)));
                const auto v = static_cast<float>(f * rec.force(sec, k));
                line += columnValue(v, "###0.00", 12);
                ext[k].update(v, e);
            }
            t.lines.push_back(line);
            // The saved file drops the material-set column; plate and grid-plate systems
            // carry the element number on every section line.
            if (s.Control.SystemType == 2 || s.Control.SystemType == 3)
                t.savedLines.push_back(elemField + line.substr(13));
            else t.savedLines.push_back(line.substr(0, 5) + line.substr(9));
        }
    }
    const char* picture = "###0.00";
    t.summary = {summaryRow(" T " + momentCaption(s), ext[0], picture),
                 summaryRow(" V " + forceCaption(s), ext[1], picture),
                 summaryRow(" M " + momentCaption(s), ext[2], picture)};

    // The print title depends only on the combination flag, and the 62-dash rule underlines the
    // heading.
    t.printHead = {sel.combination ? "> Stress Combination" : "> Load Case Stresses", " " + line1, line2, line3,
                   std::string(62, '-')};
    t.printBody = t.lines;
    // A blank line separates the table from the summary lines in the printout.
    t.printBody.emplace_back();
    for (auto& l : summaryPrintLines("   Stresses         Elem        Max(+)      Elem        Max(-)", t.summary))
        t.printBody.push_back(l);
    return t;
}

} // namespace vkr::reports
