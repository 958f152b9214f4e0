#include "reports/Envelope.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "reports/CsvTable.h"
#include "reports/ReportCommon.h"
#include "store/Extensions.h"
#include "store/LoadCases.h"
#include "store/ResultBasis.h"

#include <algorithm>

namespace vkr::reports {

namespace {

// One member's largest and smallest value of each component at one place, each with what
// gives it and the values concurrent with it. A member of static loads alone has one value.
struct MemberValues {
    std::array<EnvelopeValue, 3> max, min;
};

MemberValues staticValues(const std::string& member, const std::array<double, 3>& values)
{
    MemberValues v;
    for (std::size_t c = 0; c < 3; ++c) v.max[c] = v.min[c] = {values[c], member, values};
    return v;
}

// Folds one member's values at one place into the row's extremes; the first member sets
// both. A tie keeps the member that reached the value first.
void fold(EnvelopeRow& row, const MemberValues& v, bool first)
{
    for (std::size_t c = 0; c < 3; ++c) {
        if (first || v.max[c].value > row.max[c].value) row.max[c] = v.max[c];
        if (first || v.min[c].value < row.min[c].value) row.min[c] = v.min[c];
    }
}

// The moving parts of a member must come from a walk of the model whose results are read:
// the same number of nodes.
void requireMovingNodes(const std::vector<EnvelopeMember>& members, std::int32_t nodes)
{
    for (const EnvelopeMember& m : members)
        for (const MovingPart& part : m.moving)
            if (part.results->nodes() != nodes)
                throw Error("The moving load " + part.name + " was walked on a model of " +
                            std::to_string(part.results->nodes()) + " nodes; the results have " +
                            std::to_string(nodes) + ". Solve the project again.");
}

using MovingTable = std::vector<std::array<store::MovingExtreme, 3>> store::MovingResults::*;
struct MovingPlace {
    MovingTable max, min;
    std::size_t at; // a station, or a node
};
MovingPlace stationOf(std::size_t st) { return {&store::MovingResults::max, &store::MovingResults::min, st}; }

// A member with moving parts at one place: the static values plus, for the largest sum,
// each part's extreme that raises it most, and for the smallest the one that lowers it most,
// the concurrent values of those positions added to the static ones.
MemberValues movingValues(const EnvelopeMember& m, const std::array<double, 3>& statics, const MovingPlace& place,
                          bool alone)
{
    MemberValues v;
    for (std::size_t c = 0; c < 3; ++c)
        for (const bool largest : {true, false}) {
            // A moving load alone is named by its position only, even in an envelope.
            const bool named = !alone && !(m.moving.size() == 1 && m.moving.front().name == m.name);
            EnvelopeValue e{statics[c], named ? m.name + ":" : std::string(), statics};
            for (const MovingPart& part : m.moving) {
                const bool takeMax = largest == (part.factor >= 0);
                const store::MovingExtreme& x = ((*part.results).*(takeMax ? place.max : place.min))[place.at][c];
                e.value += part.factor * x.value;
                for (std::size_t k = 0; k < 3; ++k) e.concurrent[k] += part.factor * x.concurrent[k];
                e.member += (e.member.empty() ? "" : " ") + part.name + " " + part.results->positionText(x.position);
            }
            e.concurrent[c] = e.value;
            (largest ? v.max[c] : v.min[c]) = std::move(e);
        }
    return v;
}

// The static part of a member whose combination takes no load case (a moving load alone):
// the first case times 0, for the solution's stations.
std::vector<store::CaseFactor> staticPart(const store::AppState& s, std::vector<store::CaseFactor> factors)
{
    if (factors.empty()) factors.emplace_back(store::loadCaseNumbers(s).at(0), 0.0);
    return factors;
}

MovingPart movingPart(const store::AppState& s, const store::ProjectExtensions& x, const std::string& name,
                      double factor)
{
    const store::MovingLoad* load = x.movingLoad(name);
    if (!load) throw Error("There is no moving load named \"" + name + "\" in this project.");
    // Results out of date are refused before the vehicle is walked for nothing.
    store::requireCurrentResults(s, store::ResultNeed::Results);
    return {name, factor * load->impactFactor(), store::movingResults(s, name)};
}

EnvelopeMember combinationMember(const store::AppState& s, const store::ProjectExtensions& x,
                                 const store::NamedCombination& c)
{
    EnvelopeMember m{c.name, {}, {}};
    if (!c.isMoving()) {
        m.factors = namedCombinationFactors(s, c.name);
        return m;
    }
    store::ProjectExtensions just;
    just.combinations = {c};
    just.movingLoads = x.movingLoads;
    if (const auto problems = store::extensionProblems(s, just); !problems.empty()) throw Error(problems.front());
    m.factors = staticPart(s, store::tableOrderFactors(s, c));
    for (const auto& [load, factor] : c.moving)
        if (factor != 0.0) m.moving.push_back(movingPart(s, x, load, factor));
    return m;
}

} // namespace

bool isMovingSelection(const store::AppState& s, const std::string& name)
{
    const store::ProjectExtensions x = store::readExtensionsOrEmpty(s);
    if (x.envelope(name)) return false;
    const store::NamedCombination* c = x.combination(name);
    return (c && c->isMoving()) || (!c && x.movingLoad(name));
}

std::vector<EnvelopeMember> envelopeMembers(const store::AppState& s, const std::string& name)
{
    requireLoadCases(s);
    const store::ProjectExtensions x = store::readExtensions(s);
    const store::Envelope* e = x.envelope(name);
    if (!e) {
        if (const store::NamedCombination* c = x.combination(name); c && c->isMoving())
            return {combinationMember(s, x, *c)};
        if (x.movingLoad(name) && !x.combination(name))
            return {{name, staticPart(s, {}), {movingPart(s, x, name, 1.0)}}};
        throw Error("There is no envelope named \"" + name + "\" in this project.");
    }
    store::ProjectExtensions just;
    just.envelopes = {*e};
    just.movingLoads = x.movingLoads;
    for (const auto& m : e->of)
        if (std::holds_alternative<std::string>(m))
            if (const store::NamedCombination* c = x.combination(std::get<std::string>(m)))
                just.combinations.push_back(*c);
    if (const auto problems = store::extensionProblems(s, just); !problems.empty()) throw Error(problems.front());
    std::vector<EnvelopeMember> members;
    for (const auto& m : e->of) {
        if (std::holds_alternative<int>(m)) {
            const int number = std::get<int>(m);
            members.push_back({"LC" + std::to_string(number), {{number, store::loadFactorOf(s, number)}}, {}});
        } else if (const store::NamedCombination* c = x.combination(std::get<std::string>(m))) {
            members.push_back(combinationMember(s, x, *c));
        } else {
            const std::string& load = std::get<std::string>(m);
            members.push_back({load, staticPart(s, {}), {movingPart(s, x, load, 1.0)}});
        }
    }
    return members;
}

std::string envelopeLine(const store::AppState& s, const std::string& name)
{
    const store::ProjectExtensions x = store::readExtensionsOrEmpty(s);
    if (!x.envelope(name)) {
        if (const store::NamedCombination* c = x.combination(name)) {
            std::string text = store::factorsText(store::tableOrderFactors(s, *c));
            for (const auto& [load, factor] : c->moving) {
                const store::MovingLoad* m = x.movingLoad(load);
                text += (text.empty() ? "" : " + ") + common::shortestDecimal(factor) + " x " + load;
                if (m && m->impact != 0) text += " x " + common::shortestDecimal(m->impactFactor());
            }
            return "Combination " + name + ": " + text;
        }
        if (const store::MovingLoad* m = x.movingLoad(name))
            return "Moving load " + name + ": vehicle " + m->vehicle + " on lane " + m->lane +
                   (m->impact != 0 ? ", impact factor " + common::shortestDecimal(m->impact) : "");
    }
    std::string of;
    if (const store::Envelope* e = x.envelope(name))
        for (const auto& m : e->of)
            of += (of.empty() ? "" : ", ") +
                  (std::holds_alternative<int>(m) ? "LC" + std::to_string(std::get<int>(m)) : std::get<std::string>(m));
    return "Envelope " + name + " of " + of;
}

std::vector<EnvelopeRow> displacementEnvelope(const store::AppState& s, const std::vector<EnvelopeMember>& members,
                                              std::span<const int> nodes)
{
    requireMovingNodes(members, s.Control.NodeCount);
    const bool alone = members.size() == 1 && !members[0].moving.empty();
    std::vector<EnvelopeRow> rows(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) rows[k].item = nodes[k];
    store::CaseResults cases(s, store::ElementsView<>(nullptr, 0));
    for (std::size_t i = 0; i < members.size(); ++i) {
        const EnvelopeMember& m = members[i];
        const store::Array1<double> u = store::combinedDisplacements(cases, m.factors);
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const auto base = static_cast<std::int64_t>(nodes[k] - 1) * store::DofPerNode;
            const std::array<double, 3> statics{u[base + 1], u[base + 2], u[base + 3]};
            const MovingPlace node{&store::MovingResults::displacementMax, &store::MovingResults::displacementMin,
                                   static_cast<std::size_t>(nodes[k])};
            fold(rows[k], m.moving.empty() ? staticValues(m.name, statics) : movingValues(m, statics, node, alone),
                 i == 0);
        }
    }
    return rows;
}

std::vector<EnvelopeRow> forceEnvelope(const store::AppState& s, const std::vector<EnvelopeMember>& members,
                                       const store::ElementsView<>& elements, std::span<const int> wanted)
{
    std::vector<EnvelopeRow> rows;
    store::CaseResults cases(s, elements, wanted);
    // A moving load or its combination chosen alone names only the positions.
    const bool alone = members.size() == 1 && !members[0].moving.empty();
    for (std::size_t i = 0; i < members.size(); ++i) {
        const EnvelopeMember& m = members[i];
        const store::ElementResults r = store::combinedElementResults(cases, m.factors);
        for (const MovingPart& part : m.moving)
            if (part.results->elements() != r.elements())
                throw Error("The moving load " + part.name + " was walked on a model of " +
                            std::to_string(part.results->elements()) + " elements; the results have " +
                            std::to_string(r.elements()) + ". Solve the project again.");
        std::size_t at = 0;
        for (int e : wanted) {
            const store::ForceRecordView record = r.record(e);
            for (const MovingPart& part : m.moving)
                if (part.results->stations(e) != record.sections() + 2)
                    throw Error("The moving load " + part.name + " has " + std::to_string(part.results->stations(e)) +
                                " stations on element " + std::to_string(e) + "; the results have " +
                                std::to_string(record.sections() + 2) + ". Solve the project again.");
            for (int j = 0; j <= record.sections() + 1; ++j, ++at) {
                if (i == 0) {
                    rows.push_back({});
                    rows.back().item = e, rows.back().section = j;
                    rows.back().position = record.length() * j / (record.sections() + 1);
                }
                const std::array<double, 3> statics{record.force(j, 0), record.force(j, 1), record.force(j, 2)};
                if (m.moving.empty()) fold(rows[at], staticValues(m.name, statics), i == 0);
                else
                    fold(rows[at], movingValues(m, statics, stationOf(m.moving.front().results->station(e, j)), alone),
                         i == 0);
            }
        }
    }
    return rows;
}

std::vector<EnvelopeRow> reactionEnvelope(const store::AppState& s, const std::vector<EnvelopeMember>& members)
{
    requireMovingNodes(members, s.Control.NodeCount);
    const bool alone = members.size() == 1 && !members[0].moving.empty();
    std::vector<EnvelopeRow> rows;
    store::CaseResults cases(s, store::ElementsView<>(nullptr, 0));
    for (std::size_t i = 0; i < members.size(); ++i) {
        const EnvelopeMember& m = members[i];
        const store::Reactions r = store::combinedReactions(cases, m.factors);
        if (i == 0) rows.resize(r.rows.size());
        for (std::size_t k = 0; k < r.rows.size() && k < rows.size(); ++k) {
            rows[k].item = r.rows[k].node;
            const std::array<double, 3> statics{r.rows[k].values[0], r.rows[k].values[1], r.rows[k].values[2]};
            const MovingPlace node{&store::MovingResults::reactionMax, &store::MovingResults::reactionMin,
                                   static_cast<std::size_t>(r.rows[k].node)};
            fold(rows[k], m.moving.empty() ? staticValues(m.name, statics) : movingValues(m, statics, node, alone),
                 i == 0);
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
    // A moving load's position makes the "by" texts too long for both extremes on one printed
    // line: then each extreme has a line of its own.
    std::size_t by = 0;
    for (const EnvelopeRow& r : rows)
        for (std::size_t c = 0; c < 3; ++c) by = std::max({by, r.max[c].member.size(), r.min[c].member.size()});
    const bool lineEach = by > 10;
    const std::string place = stations ? " Elem  Section" : " Node";
    t.heading = {envelopeLine(s, name), lineEach ? place + "  Component             Value  by"
                                                 : place + "  Component         Max  by            Min  by"};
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
            if (lineEach) {
                t.lines.push_back(line + "  " + common::padRight(components[c], 10) + "  max" +
                                  common::rightAlign(common::pictureFormat(r.max[c].value, picture), 12) + "  " +
                                  r.max[c].member);
                t.lines.push_back(std::string(line.size(), ' ') + "  " + std::string(10, ' ') + "  min" +
                                  common::rightAlign(common::pictureFormat(r.min[c].value, picture), 12) + "  " +
                                  r.min[c].member);
            } else {
                t.lines.push_back(line + "  " + common::padRight(components[c], 10) +
                                  common::rightAlign(common::pictureFormat(r.max[c].value, picture), 12) + "  " +
                                  common::padRight(r.max[c].member, 10) +
                                  common::rightAlign(common::pictureFormat(r.min[c].value, picture), 12) + "  " +
                                  r.min[c].member);
            }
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
