#include "graphics/ResultFiles.h"

#include "common/Numbers.h"
#include "store/ArrayFiles.h"
#include "store/LoadCases.h"
#include "store/ProjectFiles.h"
#include "store/TextRecords.h"

#include "common/FileNames.h"

#include <algorithm>
#include <cmath>

namespace vkr::graphics {

namespace {

constexpr std::size_t MaxItems = static_cast<std::size_t>(store::StoreTop) + 1;

std::string resultsOf(int caseNumber)
{
    return caseNumber == Combination ? std::string("the load combination") : "load case " + std::to_string(caseNumber);
}

[[noreturn]] void missing(const store::AppState& s, int caseNumber, const std::string& name)
{
    throw NoResults("No results for " + resultsOf(caseNumber) + ": the file " + name +
                        " does not exist.\nPlease run the solution first.",
                    s.pathOf(name));
}

[[noreturn]] void mismatch(const store::AppState& s, int caseNumber, const std::string& name)
{
    throw NoResults("The results of " + resultsOf(caseNumber) + " do not match the model (file " + name +
                        ").\nPlease run the solution again.",
                    store::projectPath(s, name));
}

std::vector<double> readResultFile(const store::AppState& s, int caseNumber, const std::string& name)
{
    if (!store::projectFileExists(s, name)) missing(s, caseNumber, name);
    try {
        return store::readReals(store::projectPath(s, name), MaxItems);
    } catch (const NoResults&) {
        throw;
    } catch (const Error&) {
        mismatch(s, caseNumber, name);
    }
}

bool allFinite(const std::vector<double>& v)
{
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

} // namespace

double GetLoadFactor(const store::AppState& s, int caseNumber) { return store::loadFactorOf(s, caseNumber); }

std::string loadCaseTitle(const store::AppState& s, int caseNumber)
{
    if (caseNumber < 1 || caseNumber > store::LoadCaseSlots) return {};
    const std::string& name = s.FileTable[static_cast<std::size_t>(caseNumber + 4)];
    if (name.empty() || !store::projectFileExists(s, name)) return {};
    try {
        store::TextRecordReader r(common::readWholeFile(store::projectPath(s, name), 1 << 20), name);
        return r.text("load case title");
    } catch (const Error&) {
        return {};
    }
}

std::string combinationFactors(const store::AppState& s)
{
    std::string out;
    for (int i = 1; i <= s.LoadCaseCount; ++i) {
        if (i > 1) out += "/";
        out += common::shortestDecimalNoLeadingZero(s.LoadFactors[static_cast<std::size_t>(i)]);
    }
    return out;
}

std::string GetLblLoadFac(const store::AppState& s, int caseNumber)
{
    if (caseNumber == Combination) return combinationFactors(s);
    return common::shortestDecimalNoLeadingZero(GetLoadFactor(s, caseNumber)) + " (" + loadCaseTitle(s, caseNumber) + ")";
}

std::vector<double> readDisplacements(const store::AppState& s, int caseNumber, int nodeCount)
{
    const std::size_t want = static_cast<std::size_t>(std::max(nodeCount, 0)) * 3;
    std::string name;
    double factor = 1;
    if (caseNumber == Combination) {
        // A lone case with factor 1 is its own combination; no ".Dcom" file is written then.
        if (s.LoadCaseCount == 1 && s.LoadFactors[1] == 1.0)
            name = s.fileName(".ds" + store::caseSuffix(s.LoadCaseNumbers[1]));
        else
            name = s.fileName(".dcom");
    } else {
        name = s.fileName(".ds" + store::caseSuffix(caseNumber));
        factor = GetLoadFactor(s, caseNumber);
    }
    std::vector<double> items = readResultFile(s, caseNumber, name);
    if (items.size() < want) mismatch(s, caseNumber, name);
    items.resize(want);
    if (!allFinite(items)) mismatch(s, caseNumber, name);
    if (factor != 1.0)
        for (double& v : items) v *= factor;
    return items;
}

SectionForces readSectionForces(const store::AppState& s, int caseNumber, const GraphicsModel& model)
{
    const int elements = model.elementCount();
    const std::string stem = caseNumber == Combination ? s.fileName(".scb") : s.fileName(".s" + store::caseSuffix(caseNumber));
    const double factor = caseNumber == Combination ? 1.0 : GetLoadFactor(s, caseNumber);
    const int blocks = s.ResultBlockCount;
    if (elements > 0 && (blocks < 1 || blocks > store::MaxResultBlocks)) missing(s, caseNumber, stem + "01");
    if (elements > 0 && s.ResultBlockEnds[static_cast<std::size_t>(blocks)] != elements) mismatch(s, caseNumber, stem + "01");

    SectionForces out;
    out.first.assign(static_cast<std::size_t>(elements) + 1, 0);
    std::int64_t sections = 0;
    for (int e = 1; e <= elements; ++e) {
        out.first[static_cast<std::size_t>(e)] = sections;
        sections += model.elements[static_cast<std::size_t>(e)].sections + 2;
    }
    for (auto& v : out.values) v.assign(static_cast<std::size_t>(sections), 0.0);

    for (int b = 1; b <= blocks && elements > 0; ++b) {
        const int firstElement = s.ResultBlockEnds[static_cast<std::size_t>(b - 1)] + 1;
        const int lastElement = s.ResultBlockEnds[static_cast<std::size_t>(b)];
        const std::string name = stem + common::twoDigits(b);
        if (firstElement < 1 || lastElement > elements || lastElement < firstElement) mismatch(s, caseNumber, name);
        std::int64_t reals = 0;
        for (int e = firstElement; e <= lastElement; ++e)
            reals += (model.elements[static_cast<std::size_t>(e)].sections + 2) * 3 + 1;

        const std::vector<double> items = readResultFile(s, caseNumber, name);
        // Records are found by their sizes, so a block written for other section counts
        // would be read out of step: it must hold exactly the records of this model.
        if (static_cast<std::int64_t>(items.size()) != reals + 1 || items[0] != static_cast<double>(reals) || !allFinite(items))
            mismatch(s, caseNumber, name);

        std::size_t at = 1;
        for (int e = firstElement; e <= lastElement; ++e) {
            const int n = model.elements[static_cast<std::size_t>(e)].sections;
            const auto base = static_cast<std::size_t>(out.first[static_cast<std::size_t>(e)]);
            for (int j = 0; j <= n + 1; ++j) {
                for (std::size_t c = 0; c < 3; ++c) {
                    double v = std::nearbyint(items[at++] * 1000.0) / 1000.0;
                    if (factor != 1.0) v *= factor;
                    out.values[c][base + static_cast<std::size_t>(j)] = v;
                }
            }
            ++at; // the element length
        }
    }
    return out;
}

} // namespace vkr::graphics
