#include "graphics/ResultFiles.h"

#include "common/Numbers.h"
#include "reports/ReportCommon.h"
#include "store/LoadCases.h"
#include "store/ModelFiles.h"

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

SectionForces readSectionForces(const store::AppState& s, int caseNumber, const GraphicsModel& model)
{
    const int elements = model.elementCount();
    const double factor = caseNumber == Combination ? 1.0 : GetLoadFactor(s, caseNumber);
    // The results are checked against the element records of the model the picture shows.
    store::Array1<std::int32_t> records(std::int64_t{elements} * store::IntsPerElement);
    const store::ElementsView<std::int32_t> fill(records.beforeFirst(), elements);
    for (int e = 1; e <= elements; ++e) fill.sections(e) = model.elements[static_cast<std::size_t>(e)].sections;
    const store::ElementResults results =
        store::readElementResults(s, caseNumber, store::ElementsView<>(records.beforeFirst(), elements));

    SectionForces out;
    out.first.assign(static_cast<std::size_t>(elements) + 1, 0);
    std::int64_t sections = 0;
    for (int e = 1; e <= elements; ++e) {
        out.first[static_cast<std::size_t>(e)] = sections;
        sections += results.record(e).sections() + 2;
    }
    for (auto& v : out.values) v.assign(static_cast<std::size_t>(sections), 0.0);
    for (int e = 1; e <= elements; ++e) {
        const store::ForceRecordView rec = results.record(e);
        const auto base = static_cast<std::size_t>(out.first[static_cast<std::size_t>(e)]);
        for (int j = 0; j <= rec.sections() + 1; ++j)
            for (int c = 0; c < store::ForcesPerSection; ++c) {
                double v = std::nearbyint(rec.force(j, c) * 1000.0) / 1000.0;
                if (factor != 1.0) v *= factor;
                out.values[static_cast<std::size_t>(c)][base + static_cast<std::size_t>(j)] = v;
            }
    }
    return out;
}

} // namespace vkr::graphics
