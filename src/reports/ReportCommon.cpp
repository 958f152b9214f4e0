#include "reports/ReportCommon.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "reports/Envelope.h"
#include "store/Extensions.h"
#include "store/LoadCases.h"
#include "store/ModelFiles.h"
#include "store/ProjectFiles.h"

#include <algorithm>

namespace vkr::reports {

namespace {

constexpr const char* NoneValue = "- - -    ";
constexpr const char* NoneItem = "- - -";

} // namespace

LoadSelection LoadSelection::fromText(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty() || text.front() == 'C' || text.front() == 'c') return combinationOfCases();
    return loadCase(common::typedInteger(text));
}

std::string LoadSelection::text() const
{
    if (!name.empty()) return name;
    return combination ? "Combination" : std::to_string(caseNumber);
}

std::vector<std::string> loadCaseChoices(const store::AppState& s)
{
    std::vector<std::string> out{"Combination"};
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i)
        out.push_back(std::to_string(s.Cases.LoadCaseNumbers[static_cast<std::size_t>(i)]));
    return out;
}

namespace {

// A named combination whose factors are the load-factor table's (a case it leaves out
// counting as 0) is the combination the solution computed: its results are read from the
// solution's combined files, so both ways of asking give the same numbers to the last bit.
// Any other is summed from the cases.
bool isTheLoadFactorCombination(const store::AppState& s, const std::vector<store::CaseFactor>& factors)
{
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
        const int number = s.Cases.LoadCaseNumbers[static_cast<std::size_t>(i)];
        const auto f = std::find_if(factors.begin(), factors.end(), [&](const auto& c) { return c.first == number; });
        if ((f == factors.end() ? 0.0 : f->second) != s.Cases.LoadFactors[static_cast<std::size_t>(i)]) return false;
    }
    return true;
}

void requireSingleResults(const store::AppState& s, const LoadSelection& sel)
{
    if (sel.isEnvelope() && isMovingSelection(s, sel.name))
        throw Error(sel.name + " takes a moving load: it is the extremes over the vehicle's positions, not one set of "
                               "results.");
    if (sel.isEnvelope())
        throw Error("The envelope " + sel.name + " is the extremes of its members, not one set of results.");
}

} // namespace

std::vector<std::string> resultChoices(const store::AppState& s, Envelopes envelopes)
{
    std::vector<std::string> out = loadCaseChoices(s);
    const store::ProjectExtensions x = store::readExtensionsOrEmpty(s);
    // A combination with a moving load is extremes, offered only where envelopes are.
    for (const auto& c : x.combinations)
        if (!c.isMoving() || envelopes == Envelopes::Offered) out.push_back(c.name);
    if (envelopes == Envelopes::Offered) {
        for (const auto& e : x.envelopes) out.push_back(e.name);
        for (const auto& m : x.movingLoads) out.push_back(m.name);
    }
    return out;
}

LoadSelection selectionFromText(const store::AppState& s, std::string_view text)
{
    const store::ProjectExtensions x = store::readExtensionsOrEmpty(s);
    if (const store::NamedCombination* c = x.combination(text))
        return c->isMoving() ? LoadSelection::envelopeOf(std::string(text))
                             : LoadSelection::namedCombination(std::string(text));
    if (x.envelope(text) || x.movingLoad(text)) return LoadSelection::envelopeOf(std::string(text));
    return LoadSelection::fromText(text);
}

void requireLoadCases(const store::AppState& s, const char* message)
{
    if (s.Control.LoadCaseCount <= 0) throw Error(message);
}

std::vector<store::CaseFactor> namedCombinationFactors(const store::AppState& s, const std::string& name)
{
    const store::ProjectExtensions x = store::readExtensions(s);
    const store::NamedCombination* c = x.combination(name);
    if (!c) throw Error("There is no combination named \"" + name + "\" in this project.");
    // Its static part alone would be a wrong answer.
    if (c->isMoving())
        throw Error("The combination " + name +
                    " takes a moving load: it is the extremes over the vehicle's positions; choose it where envelopes "
                    "are offered (--envelope " +
                    name + ").");
    // A combination that no longer fits (a case deleted since) is refused with its reasons.
    store::ProjectExtensions just;
    just.combinations = {*c};
    const std::vector<std::string> problems = store::extensionProblems(s, just);
    if (!problems.empty()) throw Error(problems.front());
    return store::tableOrderFactors(s, *c);
}

std::string namedCombinationLine(const store::AppState& s, const std::string& name)
{
    return "Combination " + name + ": " + store::factorsText(namedCombinationFactors(s, name));
}

store::Array1<double> readSelectedDisplacements(const store::AppState& s, const LoadSelection& sel, std::int32_t nodes)
{
    requireSingleResults(s, sel);
    if (sel.isNamed()) {
        const std::vector<store::CaseFactor> factors = namedCombinationFactors(s, sel.name);
        if (!isTheLoadFactorCombination(s, factors)) return store::readDisplacements(s, factors, nodes);
    }
    return store::readDisplacements(s, sel.isNamed() ? store::Combination : sel.resultCase(), nodes);
}

store::ElementResults readSelectedElementResults(const store::AppState& s, const LoadSelection& sel,
                                                 const store::ElementsView<>& elements, std::span<const int> wanted)
{
    requireSingleResults(s, sel);
    if (sel.isNamed()) {
        const std::vector<store::CaseFactor> factors = namedCombinationFactors(s, sel.name);
        if (!isTheLoadFactorCombination(s, factors)) return store::readElementResults(s, factors, elements, wanted);
    }
    return store::readElementResults(s, sel.isNamed() ? store::Combination : sel.resultCase(), elements, wanted);
}

store::Reactions readSelectedReactions(const store::AppState& s, const LoadSelection& sel, std::int32_t materialSets)
{
    requireSingleResults(s, sel);
    if (sel.isNamed()) {
        const std::vector<store::CaseFactor> factors = namedCombinationFactors(s, sel.name);
        if (!isTheLoadFactorCombination(s, factors)) return store::readReactions(s, factors, materialSets);
    }
    return store::readReactions(s, sel.isNamed() ? store::Combination : sel.resultCase(), materialSets);
}

void requireKnownCase(const store::AppState& s, const LoadSelection& sel)
{
    if (sel.isNamed()) {
        namedCombinationFactors(s, sel.name);
        return;
    }
    if (sel.isEnvelope()) {
        envelopeMembers(s, sel.name);
        return;
    }
    if (!sel.combination && store::loadCaseIndex(s, sel.caseNumber) == 0)
        throw Error("Load case " + std::to_string(sel.caseNumber) + " is not a load case of this project.");
}

std::string caseHeadingLine(const store::AppState& s, int number)
{
    return "Load Case" + common::blankLed(std::int64_t{number}) +
           " (Factor = " + common::shortestDecimal(store::loadFactorOf(s, number)) +
           "): " + store::loadCaseTitle(s, number);
}

std::string hingeLetter(std::int32_t code)
{
    switch (code) {
    case 1: return "S";
    case 2: return "E";
    case 3: return "B";
    default: return "";
    }
}

LoadHeading loadHeading(const store::AppState& s, const LoadSelection& sel, const char* combinationCaption,
                        const char* caseCaption, const char* factorLabel)
{
    if (sel.combination) return {combinationCaption, factorLabel + factorList(s), 1.0};
    if (sel.isNamed()) {
        // "<< Displacement Combination >>" becomes "<< Displacement Combination ULS1 >>".
        std::string caption = combinationCaption;
        const auto close = caption.rfind(" >>");
        caption.insert(close == std::string::npos ? caption.size() : close, " " + sel.name);
        return {caption, namedCombinationLine(s, sel.name), 1.0};
    }
    return {caseCaption, caseHeadingLine(s, sel.caseNumber), store::loadFactorOf(s, sel.caseNumber)};
}

std::string factorList(const store::AppState& s)
{
    std::string out;
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
        if (i > 1) out += "/";
        out += common::shortestDecimalNoLeadingZero(s.Cases.LoadFactors[static_cast<std::size_t>(i)]);
    }
    return out;
}

std::string lengthCaption(const store::AppState& s) { return "(" + s.Control.LengthUnit + ")"; }
std::string forceCaption(const store::AppState& s) { return "(" + s.Control.ForceUnit + ")"; }
std::string momentCaption(const store::AppState& s)
{
    return "(" + s.Control.ForceUnit + "-" + s.Control.LengthUnit + ")";
}

std::vector<std::int32_t> readElementRecords(const store::AppState& s)
{
    if (s.Control.ElementCount > 0 && s.file(store::FileSlot::Elements).empty())
        throw Error("The element data of the project are missing.");
    return store::readElementRecords(s, store::ShortFile::Refuse).release();
}

std::string columnValue(float value, std::string_view picture, int width)
{
    return common::rightAlignOrOverflow(common::pictureFormatSingle(value, picture), width);
}

SummaryRow summaryRow(const std::string& caption, const Extremes& e, std::string_view picture)
{
    SummaryRow r;
    r.caption = caption;
    r.maxItem = e.hasMax() ? common::blankLed(std::int64_t{e.maxItem()}) : NoneItem;
    r.maxValue = e.hasMax() ? common::pictureFormatSingle(e.max(), picture) : NoneValue;
    r.minItem = e.hasMin() ? common::blankLed(std::int64_t{e.minItem()}) : NoneItem;
    r.minValue = e.hasMin() ? common::pictureFormatSingle(e.min(), picture) : NoneValue;
    return r;
}

std::vector<std::string> summaryPrintLines(const std::string& columnLine, const std::vector<SummaryRow>& rows)
{
    std::vector<std::string> out{"> Summary of Selected Results", columnLine, std::string(62, '-')};
    for (const auto& r : rows)
        out.push_back(common::rightAlign(r.caption, 14) + common::rightAlign(common::trimBlanks(r.maxItem), 10) +
                      common::rightAlign(common::trimBlanks(r.maxValue), 14) +
                      common::rightAlign(common::trimBlanks(r.minItem), 10) +
                      common::rightAlign(common::trimBlanks(r.minValue), 14));
    out.push_back(std::string(62, '-'));
    return out;
}

} // namespace vkr::reports
