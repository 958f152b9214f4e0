#include "reports/DisplacementReport.h"

#include "common/Numbers.h"
#include "store/LoadCases.h"
#include "store/ResultFiles.h"

namespace vkr::reports {

using common::rightAlign;

ResultTable displacementReport(store::AppState& s, const LoadSelection& sel, const std::vector<int>& nodes)
{
    requireLoadCases(s);
    requireKnownCase(s, sel);
    ResultTable t;
    const LoadHeading heading =
        loadHeading(s, sel, "<< Displacement Combination >>", "<< Load Case Displacements >>", "Load Factor: ");
    t.frameCaption = heading.frameCaption;
    const std::string& line1 = heading.line1;
    const double f = heading.factor;
    const int n = s.Control.NodeCount;
    const store::Array1<double> stored = readSelectedDisplacements(s, sel, n);
    const store::NodeDofView<const double> d(stored.beforeFirst(), n);

    const std::string line2 = " Node      Z-Disp      X-Rotn      Y-Rotn";
    const std::string line3 = rightAlign(lengthCaption(s), 17) + rightAlign("(rad)", 12) + rightAlign("(rad)", 12);
    t.heading = {line1, line2, line3};

    t.csv.header = {"Node", "Z-Disp " + lengthCaption(s), "X-Rotn (rad)", "Y-Rotn (rad)"};
    Extremes ext[3];
    for (int node : nodes) {
        if (node < 1 || node > n) continue;
        std::string line = rightAlign(common::blankLed(std::int64_t{node}), 5);
        std::vector<std::string>& row = t.csv.rows.emplace_back();
        row.push_back(csvNumber(static_cast<long long>(node)));
        for (int k = 0; k < 3; ++k) {
            row.push_back(csvNumber(f * d(node, k + 1)));
            const auto v = static_cast<float>(f * d(node, k + 1));
            line += columnValue(v, "###0.00000", 12);
            ext[k].update(v, node);
        }
        t.lines.push_back(line);
    }
    const char* picture = "###0.00000";
    t.summary = {summaryRow(" Z-Disp " + lengthCaption(s), ext[0], picture),
                 summaryRow(" X-Rotn (rad)", ext[1], picture), summaryRow(" Y-Rotn (rad)", ext[2], picture)};

    t.printHead = {sel.combination ? "> Displacement Combination" : "> Load Case Displacements", " " + line1, line2,
                   line3, std::string(42, '-')};
    t.printBody = t.lines;
    t.printBody.emplace_back();
    for (auto& l : summaryPrintLines("  Displacement      Node        Max(+)      Node        Max(-)", t.summary))
        t.printBody.push_back(l);
    t.savedLines = t.lines;
    return t;
}

} // namespace vkr::reports
