/*
 * Lists the volume of every material set, read from the combination's reaction results, adds them
 * up, and multiplies the total by the typed unit weight. The displayed totals are computed in
 * single precision and formatted through pictures. The CSV rows keep double values throughout. The
 * printout and the saved file reuse the display lines unchanged.
 */
#include "reports/VolumeReport.h"

#include "common/Numbers.h"
#include "reports/ReportCommon.h"
#include "store/ResultFiles.h"

namespace vkr::reports {

using common::rightAlign;

namespace {

// A total line's number: the picture, or scientific notation when the picture would not
// fit in its 20 columns.
std::string totalField(float value, std::string_view picture, bool scientificWhenLong)
{
    std::string text = common::pictureFormatSingle(value, picture);
    // Only the unit-weight and total-weight lines switch to scientific notation with 7 digits; the
    // total volume keeps its picture even when it is longer than 20.
    if (scientificWhenLong && text.size() > 20) text = common::scientific(static_cast<double>(value), 7);
    return rightAlign(text, 20);
}

} // namespace

ResultTable volumeReport(store::AppState& s, std::string_view unitWeightText)
{
    requireLoadCases(s);
    ResultTable t;
    t.frameCaption = "<< Volume of Materials >>";
    // A negative set count counts as 0, which gives no set lines and totals of 0.
    const int sets = std::max(s.Control.MaterialSetCount, 0);
    const store::Reactions r = store::readReactions(s, store::Combination, sets);

    const std::string volumeCaption = "(" + s.Control.LengthUnit + "^3)";
    const std::string column = "  Set" + std::string(8, ' ') + "Volume";
    t.heading = {column, rightAlign(volumeCaption, 19)};

    // Only the leading number of the text counts: "2.5 kN" gives 2.5, and a text without a number
    // gives 0.
    const auto unitWeight = static_cast<float>(common::leadingNumber(unitWeightText));
    t.csv.header = {"Set", "Volume " + volumeCaption};
    float total = 0;
    double exactTotal = 0;
    for (int set = 1; set <= sets; ++set) {
        // Volumes are indexed by set number from 1; index 0 is not read.
        const double volume = r.volumes[set];
        t.csv.rows.push_back({csvNumber(static_cast<long long>(set)), csvNumber(volume)});
        exactTotal += volume;
        t.lines.push_back(rightAlign(common::blankLed(std::int64_t{set}), 5) +
                          common::rightAlignOrOverflow(common::pictureFormat(volume, "###0.00"), 14));
        // The float total is rounded after each addition, like the single-precision value shown,
        // while exactTotal keeps the double sum for the CSV.
        total = static_cast<float>(static_cast<double>(total) + volume);
    }
    const std::string rule(48, '=');
    t.lines.push_back(rule);
    t.lines.push_back("  Total Volume  =" + totalField(total, "####0.000", false) + "  " + s.Control.LengthUnit + "^3");
    t.lines.push_back("  Unit Weight   =" + totalField(unitWeight, "####0.0000", true) + "  " + s.Control.ForceUnit +
                      "/" + s.Control.LengthUnit + "^3");
    t.lines.push_back("  Total Weight  =" + totalField(total * unitWeight, "####0.000", true) + "  " +
                      s.Control.ForceUnit);
    t.lines.push_back(rule);

    // The totals at full precision, each with its own unit in the label, as the table's
    // total lines carry theirs at the end.
    const double weight = common::leadingNumber(unitWeightText);
    t.csv.rows.push_back({"Total Volume " + volumeCaption, csvNumber(exactTotal)});
    t.csv.rows.push_back(
        {"Unit Weight (" + s.Control.ForceUnit + "/" + s.Control.LengthUnit + "^3)", csvNumber(weight)});
    t.csv.rows.push_back({"Total Weight (" + s.Control.ForceUnit + ")", csvNumber(exactTotal * weight)});

    // The unit caption is aligned to 17 columns in the printout, compared with 19 on screen.
    t.printHead = {"> Volume of Materials", column, rightAlign(volumeCaption, 17), std::string(20, '-')};
    t.printBody = t.lines;
    t.savedLines = t.lines;
    return t;
}

} // namespace vkr::reports
