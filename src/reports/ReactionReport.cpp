#include "reports/ReactionReport.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "store/LoadCases.h"
#include "store/ProjectFiles.h"

#include <cmath>

namespace vkr::reports {

using common::rightAlign;

std::string reactionFileName(const store::AppState& s, const LoadSelection& sel)
{
    return sel.combination ? s.fileName(".reac") : s.fileName(".R" + store::caseSuffix(sel.caseNumber));
}

int supportedNodeCount(const store::AppState& s, const std::string& name, const std::vector<double>& items, int volumes)
{
    const double m = items.empty() ? -1.0 : items[0];
    const double room = (static_cast<double>(items.size()) - 1.0 - volumes) / 4.0;
    if (!(m >= 0) || m != std::floor(m) || m > room)
        throw Error("The result file " + name + " is damaged or incomplete.\nPlease run the solution again.",
                    store::projectPath(s, name));
    return static_cast<int>(m);
}

ResultTable reactionReport(store::AppState& s, const LoadSelection& sel)
{
    requireLoadCases(s);
    requireKnownCase(s, sel);
    ResultTable t;
    const LoadHeading heading = loadHeading(s, sel, "<< Support Reactions (Combination) >>",
                                            "<< Load Case Support Reactions >>", "Load Factor:");
    t.frameCaption = heading.frameCaption;
    const std::string& line1 = heading.line1;
    const double f = heading.factor;
    const std::string name = reactionFileName(s, sel);
    const std::vector<double> r = readResultFile(s, name, 1);
    const int m = supportedNodeCount(s, name, r, 0);

    const std::string line2 = " Node     Rz-Reac   Mx-Moment   My-Moment";
    const std::string line3 = rightAlign(forceCaption(s), 17) + rightAlign(momentCaption(s), 12) + rightAlign(momentCaption(s), 12);
    t.heading = {line1, line2, line3};

    Extremes ext[3];
    for (int i = 1; i <= m; ++i) {
        const std::size_t base = static_cast<std::size_t>(i - 1) * 4;
        const int node = common::roundHalfEven(r[base + 1]);
        std::string line = rightAlign(common::blankLed(std::int64_t{node}), 5);
        for (int k = 0; k < 3; ++k) {
            const auto v = static_cast<float>(f * r[base + 2 + static_cast<std::size_t>(k)]);
            line += columnValue(v, "###0.00", 12);
            ext[k].update(v, node);
        }
        t.lines.push_back(line);
    }
    const char* picture = "###0.00";
    t.summary = {summaryRow(" Rz " + forceCaption(s), ext[0], picture), summaryRow(" Mx " + momentCaption(s), ext[1], picture),
                 summaryRow(" My " + momentCaption(s), ext[2], picture)};

    t.printHead = {sel.combination ? "> Support Reactions (Combination)" : "> Load Case Support Reactions",
                   sel.combination ? " Load Factor: " + factorList(s) : " " + line1, line2, line3, std::string(42, '-')};
    t.printBody = t.lines;
    t.printBody.emplace_back();
    for (auto& l : summaryPrintLines("   Reactions        Node        Max(+)      Node        Max(-)", t.summary))
        t.printBody.push_back(l);
    t.savedLines = t.lines;
    return t;
}

} // namespace vkr::reports
