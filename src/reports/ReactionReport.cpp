#include "reports/ReactionReport.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "store/Extensions.h"
#include "store/LoadCases.h"
#include "store/ResultFiles.h"

namespace vkr::reports {

using common::rightAlign;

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
    const store::Reactions r = readSelectedReactions(s, sel, 0);

    const std::string line2 = " Node     Rz-Reac   Mx-Moment   My-Moment";
    const std::string line3 =
        rightAlign(forceCaption(s), 17) + rightAlign(momentCaption(s), 12) + rightAlign(momentCaption(s), 12);
    t.heading = {line1, line2, line3};

    t.csv.header = {"Node", "Rz-Reac " + forceCaption(s), "Mx-Moment " + momentCaption(s),
                    "My-Moment " + momentCaption(s)};
    Extremes ext[3];
    for (const store::Reactions::Row& row : r.rows) {
        const int node = row.node;
        std::string line = rightAlign(common::blankLed(std::int64_t{node}), 5);
        std::vector<std::string>& cells = t.csv.rows.emplace_back();
        cells.push_back(csvNumber(static_cast<long long>(node)));
        for (int k = 0; k < 3; ++k) {
            cells.push_back(csvNumber(f * row.values[k]));
            const auto v = static_cast<float>(f * row.values[k]);
            line += columnValue(v, "###0.00", 12);
            ext[k].update(v, node);
        }
        t.lines.push_back(line);
    }
    const char* picture = "###0.00";
    t.summary = {summaryRow(" Rz " + forceCaption(s), ext[0], picture),
                 summaryRow(" Mx " + momentCaption(s), ext[1], picture),
                 summaryRow(" My " + momentCaption(s), ext[2], picture)};

    t.printHead = {sel.combination ? "> Support Reactions (Combination)" : "> Load Case Support Reactions",
                   sel.combination ? " Load Factor: " + factorList(s) : " " + line1, line2, line3,
                   std::string(42, '-')};
    // The forces of the elastic supports follow the described lines, in their sign: what
    // the spring does to the structure, as a reaction.
    // A damaged file has put the results out of date already; the described lines stand.
    const store::ProjectExtensions x = store::readExtensionsOrEmpty(s);
    if (!x.springs.empty()) {
        const store::Array1<double> u = readSelectedDisplacements(s, sel, s.Control.NodeCount);
        t.lines.emplace_back();
        t.lines.push_back("> Spring forces");
        t.lines.push_back(" Node   Fz-Spring   Mx-Spring   My-Spring");
        t.lines.push_back(line3);
        for (const store::NodalSpring& k : x.springs) {
            if (k.node < 1 || k.node > s.Control.NodeCount) continue;
            std::string line = rightAlign(common::blankLed(std::int64_t{k.node}), 5);
            for (int dof = 1; dof <= store::DofPerNode; ++dof) {
                const double force = -k.k(dof) * f * u[store::dofItem(k.node, dof)];
                line += columnValue(static_cast<float>(force + 0.0), "###0.00", 12);
            }
            t.lines.push_back(line);
        }
    }
    t.printBody = t.lines;
    t.printBody.emplace_back();
    for (auto& l : summaryPrintLines("   Reactions        Node        Max(+)      Node        Max(-)", t.summary))
        t.printBody.push_back(l);
    t.savedLines = t.lines;
    return t;
}

} // namespace vkr::reports
