#include "graphics/ResultFiles.h"

#include "common/Numbers.h"
#include "reports/Envelope.h"
#include "reports/ReportCommon.h"
#include "store/Extensions.h"
#include "store/LoadCases.h"
#include "store/ModelFiles.h"

#include <cctype>
#include <cmath>

namespace vkr::graphics {

double GetLoadFactor(const store::AppState& s, int caseNumber) { return store::loadFactorOf(s, caseNumber); }

std::string drawingCaseTitle(const store::AppState& s, int caseNumber)
{
    try {
        return store::loadCaseTitle(s, caseNumber);
    } catch (const Error&) {
        return {};
    }
}

std::string GetLblLoadFac(const store::AppState& s, int caseNumber)
{
    if (caseNumber == Combination) return reports::factorList(s);
    return common::shortestDecimalNoLeadingZero(GetLoadFactor(s, caseNumber)) + " (" + drawingCaseTitle(s, caseNumber) +
           ")";
}

store::Array1<double> readFactoredDisplacements(const store::AppState& s, int caseNumber, int nodeCount)
{
    store::Array1<double> d = store::readDisplacements(s, caseNumber, nodeCount);
    const double factor = caseNumber == Combination ? 1.0 : GetLoadFactor(s, caseNumber);
    if (factor != 1.0)
        for (double& v : d.items()) v *= factor;
    return d;
}

namespace {

// The element records of the model the picture shows: every result is checked against them.
store::Array1<std::int32_t> modelRecords(const GraphicsModel& model)
{
    const int elements = model.elementCount();
    store::Array1<std::int32_t> records(std::int64_t{elements} * store::IntsPerElement);
    const store::ElementsView<std::int32_t> fill(records.beforeFirst(), elements);
    for (int e = 1; e <= elements; ++e) fill.sections(e) = model.elements[static_cast<std::size_t>(e)].sections;
    return records;
}

// Every section of every element, laid out for the diagrams: `value(e, j, c, i)` gives the
// force at element e's section j (the i-th section in that order), which is brought to the
// nearest 0.001 and multiplied by `factor`.
template <class Value>
SectionForces layOut(const GraphicsModel& model, double factor, Value value)
{
    const int elements = model.elementCount();
    SectionForces out;
    out.first.assign(static_cast<std::size_t>(elements) + 1, 0);
    std::int64_t sections = 0;
    for (int e = 1; e <= elements; ++e) {
        out.first[static_cast<std::size_t>(e)] = sections;
        sections += model.elements[static_cast<std::size_t>(e)].sections + 2;
    }
    for (auto& v : out.values) v.assign(static_cast<std::size_t>(sections), 0.0);
    for (int e = 1; e <= elements; ++e) {
        const int n = model.elements[static_cast<std::size_t>(e)].sections;
        const auto base = static_cast<std::size_t>(out.first[static_cast<std::size_t>(e)]);
        for (int j = 0; j <= n + 1; ++j)
            for (int c = 0; c < store::ForcesPerSection; ++c) {
                double v = std::nearbyint(value(e, j, c, base + static_cast<std::size_t>(j)) * 1000.0) / 1000.0;
                if (factor != 1.0) v *= factor;
                out.values[static_cast<std::size_t>(c)][base + static_cast<std::size_t>(j)] = v;
            }
    }
    return out;
}

double selectionFactor(const store::AppState& s, const reports::LoadSelection& sel)
{
    return sel.combination || sel.isNamed() ? 1.0 : GetLoadFactor(s, sel.caseNumber);
}

} // namespace

std::string GetLblLoadFac(const store::AppState& s, const reports::LoadSelection& sel)
{
    if (sel.isNamed()) return sel.name + ": " + store::factorsText(reports::namedCombinationFactors(s, sel.name));
    if (sel.isEnvelope() && reports::isMovingSelection(s, sel.name)) {
        // "combination ULS-M", "moving load TRUCK1": the factors would run off a drawing's title.
        std::string what = reports::envelopeLine(s, sel.name);
        what = what.substr(0, what.find(':'));
        what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
        return what;
    }
    if (sel.isEnvelope()) return "envelope " + sel.name + " of " + envelopeMemberList(s, sel.name);
    return GetLblLoadFac(s, sel.resultCase());
}

std::string envelopeMemberList(const store::AppState& s, const std::string& name)
{
    std::string of;
    for (const auto& m : reports::envelopeMembers(s, name)) of += (of.empty() ? "" : ", ") + m.name;
    return of;
}

store::Array1<double> readFactoredDisplacements(const store::AppState& s, const reports::LoadSelection& sel,
                                                int nodeCount)
{
    if (!sel.isNamed()) return readFactoredDisplacements(s, sel.resultCase(), nodeCount);
    return reports::readSelectedDisplacements(s, sel, nodeCount);
}

SectionForces readSectionForces(const store::AppState& s, int caseNumber, const GraphicsModel& model)
{
    return readSectionForces(s,
                             caseNumber == Combination ? reports::LoadSelection::combinationOfCases()
                                                       : reports::LoadSelection::loadCase(caseNumber),
                             model);
}

SectionForces readSectionForces(const store::AppState& s, const reports::LoadSelection& sel, const GraphicsModel& model)
{
    const store::Array1<std::int32_t> records = modelRecords(model);
    const store::ElementResults results =
        reports::readSelectedElementResults(s, sel, store::ElementsView<>(records.beforeFirst(), model.elementCount()));
    return layOut(model, selectionFactor(s, sel),
                  [&](int e, int j, int c, std::size_t) { return results.record(e).force(j, c); });
}

EnvelopeResults readEnvelopeDisplacements(const store::AppState& s, const std::string& name, int nodeCount)
{
    std::vector<int> nodes(static_cast<std::size_t>(std::max(nodeCount, 0)));
    for (int k = 0; k < nodeCount; ++k) nodes[static_cast<std::size_t>(k)] = k + 1;
    const std::vector<reports::EnvelopeRow> rows =
        reports::displacementEnvelope(s, reports::envelopeMembers(s, name), nodes);
    EnvelopeResults out;
    out.maxDisplacements = store::Array1<double>(std::int64_t{nodeCount} * store::DofPerNode);
    out.minDisplacements = store::Array1<double>(std::int64_t{nodeCount} * store::DofPerNode);
    for (const reports::EnvelopeRow& r : rows)
        for (int c = 0; c < store::DofPerNode; ++c) {
            const std::int64_t at = std::int64_t{r.item - 1} * store::DofPerNode + c + 1;
            out.maxDisplacements[at] = r.max[static_cast<std::size_t>(c)].value;
            out.minDisplacements[at] = r.min[static_cast<std::size_t>(c)].value;
        }
    return out;
}

EnvelopeResults readEnvelopeForces(const store::AppState& s, const std::string& name, const GraphicsModel& model)
{
    const store::Array1<std::int32_t> records = modelRecords(model);
    const store::ElementsView<> view(records.beforeFirst(), model.elementCount());
    std::vector<int> all(static_cast<std::size_t>(model.elementCount()));
    for (int e = 1; e <= model.elementCount(); ++e) all[static_cast<std::size_t>(e - 1)] = e;
    const std::vector<reports::EnvelopeRow> rows =
        reports::forceEnvelope(s, reports::envelopeMembers(s, name), view, all);
    // The rows stand in element and section order, n + 2 sections an element, as the
    // diagrams lay them out.
    EnvelopeResults out;
    out.maxForces = layOut(
        model, 1.0, [&](int, int, int c, std::size_t i) { return rows[i].max[static_cast<std::size_t>(c)].value; });
    out.minForces = layOut(
        model, 1.0, [&](int, int, int c, std::size_t i) { return rows[i].min[static_cast<std::size_t>(c)].value; });
    return out;
}

} // namespace vkr::graphics
