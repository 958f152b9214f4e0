#include "reports/Envelope.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "reports/CsvTable.h"
#include "reports/ReportCommon.h"
#include "store/Extensions.h"
#include "store/LoadCases.h"

namespace vkr::reports {

namespace {

// Folds one member's three values at one place into the row's extremes; the first member
// sets both.
void fold(EnvelopeRow& row, const std::string& member, const std::array<double, 3>& values, bool first)
{
    for (std::size_t c = 0; c < 3; ++c) {
        if (first || values[c] > row.max[c].value) row.max[c] = {values[c], member, values};
        if (first || values[c] < row.min[c].value) row.min[c] = {values[c], member, values};
    }
}

} // namespace

std::vector<EnvelopeMember> envelopeMembers(const store::AppState& s, const std::string& name)
{
    const store::ProjectExtensions x = store::readExtensions(s);
    const store::Envelope* e = x.envelope(name);
    if (!e) throw Error("There is no envelope named \"" + name + "\" in this project.");
    store::ProjectExtensions just;
    just.envelopes = {*e};
    for (const auto& m : e->of)
        if (std::holds_alternative<std::string>(m))
            if (const store::NamedCombination* c = x.combination(std::get<std::string>(m)))
                just.combinations.push_back(*c);
    if (const auto problems = store::extensionProblems(s, just); !problems.empty()) throw Error(problems.front());
    std::vector<EnvelopeMember> members;
    for (const auto& m : e->of) {
        if (std::holds_alternative<int>(m)) {
            const int number = std::get<int>(m);
            members.push_back({"LC" + std::to_string(number), {{number, store::loadFactorOf(s, number)}}});
        } else {
            const std::string& combination = std::get<std::string>(m);
            members.push_back({combination, namedCombinationFactors(s, combination)});
        }
    }
    return members;
}

std::vector<EnvelopeRow> displacementEnvelope(const store::AppState& s, const std::vector<EnvelopeMember>& members,
                                              std::span<const int> nodes)
{
    std::vector<EnvelopeRow> rows(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) rows[k].item = nodes[k];
    store::CaseResults cases(s, store::ElementsView<>(nullptr, 0));
    for (std::size_t i = 0; i < members.size(); ++i) {
        const store::Array1<double> u = store::combinedDisplacements(cases, members[i].factors);
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const auto base = static_cast<std::int64_t>(nodes[k] - 1) * store::DofPerNode;
            fold(rows[k], members[i].name, {u[base + 1], u[base + 2], u[base + 3]}, i == 0);
        }
    }
    return rows;
}

std::vector<EnvelopeRow> forceEnvelope(const store::AppState& s, const std::vector<EnvelopeMember>& members,
                                       const store::ElementsView<>& elements, std::span<const int> wanted)
{
    std::vector<EnvelopeRow> rows;
    store::CaseResults cases(s, elements, wanted);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const store::ElementResults r = store::combinedElementResults(cases, members[i].factors);
        std::size_t at = 0;
        for (int e : wanted) {
            const store::ForceRecordView record = r.record(e);
            for (int j = 0; j <= record.sections() + 1; ++j, ++at) {
                if (i == 0) {
                    rows.push_back({});
                    rows.back().item = e, rows.back().section = j;
                    rows.back().position = record.length() * j / (record.sections() + 1);
                }
                fold(rows[at], members[i].name, {record.force(j, 0), record.force(j, 1), record.force(j, 2)}, i == 0);
            }
        }
    }
    return rows;
}

std::vector<EnvelopeRow> reactionEnvelope(const store::AppState& s, const std::vector<EnvelopeMember>& members)
{
    std::vector<EnvelopeRow> rows;
    store::CaseResults cases(s, store::ElementsView<>(nullptr, 0));
    for (std::size_t i = 0; i < members.size(); ++i) {
        const store::Reactions r = store::combinedReactions(cases, members[i].factors);
        if (i == 0) rows.resize(r.rows.size());
        for (std::size_t k = 0; k < r.rows.size() && k < rows.size(); ++k) {
            rows[k].item = r.rows[k].node;
            fold(rows[k], members[i].name, {r.rows[k].values[0], r.rows[k].values[1], r.rows[k].values[2]}, i == 0);
        }
    }
    return rows;
}

ResultTable envelopeReport(const store::AppState& s, const std::string& name, EnvelopeKind kind,
                           const std::vector<int>& items, const std::vector<std::int32_t>& elementRecords)
{
    requireLoadCases(s);
    const std::vector<EnvelopeMember> members = envelopeMembers(s, name);
    ResultTable t;
    std::array<std::string, 3> components;
    std::vector<EnvelopeRow> rows;
    const char* picture = "#0.00";
    const bool stations = kind == EnvelopeKind::Stresses;
    switch (kind) {
    case EnvelopeKind::Displacements:
        t.frameCaption = "<< Displacement Envelope " + name + " >>";
        components = {"Z-Disp", "X-Rotn", "Y-Rotn"};
        rows = displacementEnvelope(s, members, items);
        picture = "#0.000000";
        break;
    case EnvelopeKind::Stresses: {
        t.frameCaption = "<< Stress Envelope " + name + " >>";
        components = {"Torsion", "Shear", "Moment"};
        const store::ElementsView<> records(elementRecords.data(), s.Control.ElementCount);
        rows = forceEnvelope(s, members, records, items);
        break;
    }
    case EnvelopeKind::Reactions:
        t.frameCaption = "<< Support Reaction Envelope " + name + " >>";
        components = {"Rz-Reac", "Mx-Moment", "My-Moment"};
        rows = reactionEnvelope(s, members);
        break;
    }
    std::string of;
    for (const auto& m : members) of += (of.empty() ? "" : ", ") + m.name;
    t.heading = {"Envelope " + name + " of " + of,
                 std::string(stations ? " Elem  Section" : " Node") + "  Component         Max  by            Min  by"};
    t.csv.header = {stations ? "Element" : "Node",
                    "Position",
                    "Component",
                    "Extreme",
                    "Value",
                    "By",
                    stations ? "Torsion" : components[0],
                    stations ? "Shear" : components[1],
                    stations ? "Moment" : components[2]};
    for (const EnvelopeRow& r : rows) {
        for (std::size_t c = 0; c < 3; ++c) {
            std::string line = c == 0 ? common::rightAlign(std::to_string(r.item), 5) : std::string(5, ' ');
            if (stations)
                line +=
                    c == 0 ? common::rightAlign(common::pictureFormat(r.position, "#0.00"), 9) : std::string(9, ' ');
            line += "  " + common::padRight(components[c], 10) +
                    common::rightAlign(common::pictureFormat(r.max[c].value, picture), 12) + "  " +
                    common::padRight(r.max[c].member, 10) +
                    common::rightAlign(common::pictureFormat(r.min[c].value, picture), 12) + "  " + r.min[c].member;
            t.lines.push_back(line);
            for (const auto* v : {&r.max[c], &r.min[c]}) {
                t.csv.rows.push_back({csvNumber(static_cast<long long>(r.item)), stations ? csvNumber(r.position) : "",
                                      components[c], v == &r.max[c] ? "max" : "min", csvNumber(v->value), v->member,
                                      csvNumber(v->concurrent[0]), csvNumber(v->concurrent[1]),
                                      csvNumber(v->concurrent[2])});
            }
        }
    }
    // The summary: over every place, the largest maximum and the smallest minimum.
    std::array<Extremes, 3> ext;
    for (const EnvelopeRow& r : rows)
        for (std::size_t c = 0; c < 3; ++c) {
            ext[c].update(static_cast<float>(r.max[c].value), r.item);
            ext[c].update(static_cast<float>(r.min[c].value), r.item);
        }
    std::string columnLine;
    switch (kind) {
    case EnvelopeKind::Displacements:
        t.summary = {summaryRow(" Z-Disp " + lengthCaption(s), ext[0], picture),
                     summaryRow(" X-Rotn (rad)", ext[1], picture), summaryRow(" Y-Rotn (rad)", ext[2], picture)};
        columnLine = "  Displacement      Node        Max(+)      Node        Max(-)";
        break;
    case EnvelopeKind::Stresses:
        t.summary = {summaryRow(" T " + momentCaption(s), ext[0], picture),
                     summaryRow(" V " + forceCaption(s), ext[1], picture),
                     summaryRow(" M " + momentCaption(s), ext[2], picture)};
        columnLine = "   Stresses         Elem        Max(+)      Elem        Max(-)";
        break;
    case EnvelopeKind::Reactions:
        t.summary = {summaryRow(" Rz " + forceCaption(s), ext[0], picture),
                     summaryRow(" Mx " + momentCaption(s), ext[1], picture),
                     summaryRow(" My " + momentCaption(s), ext[2], picture)};
        columnLine = "   Reactions        Node        Max(+)      Node        Max(-)";
        break;
    }
    t.printHead = t.heading;
    t.printBody = t.lines;
    t.printBody.emplace_back();
    for (auto& l : summaryPrintLines(columnLine, t.summary)) t.printBody.push_back(std::move(l));
    t.savedLines = t.heading;
    t.savedLines.insert(t.savedLines.end(), t.printBody.begin(), t.printBody.end());
    return t;
}

} // namespace vkr::reports
