#include "reports/ReportCommon.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "store/ArrayFiles.h"
#include "store/LoadCases.h"
#include "store/ProjectFiles.h"

#include <algorithm>

namespace vkr::reports {

namespace {

std::string trimmed(const std::string& t)
{
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const auto b = t.find_last_not_of(' ');
    return t.substr(a, b - a + 1);
}

constexpr const char* NoneValue = "- - -    ";
constexpr const char* NoneItem = "- - -";

} // namespace

LoadSelection LoadSelection::fromText(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty() || text.front() == 'C' || text.front() == 'c') return combinationOfCases();
    return loadCase(common::typedInteger(text));
}

std::string LoadSelection::text() const { return combination ? "Combination" : std::to_string(caseNumber); }

std::vector<std::string> loadCaseChoices(const store::AppState& s)
{
    std::vector<std::string> out{"Combination"};
    for (int i = 1; i <= s.LoadCaseCount; ++i)
        out.push_back(std::to_string(s.LoadCaseNumbers[static_cast<std::size_t>(i)]));
    return out;
}

void requireLoadCases(const store::AppState& s, const char* message)
{
    if (s.LoadCaseCount <= 0) throw Error(message);
}

void requireKnownCase(const store::AppState& s, const LoadSelection& sel)
{
    if (!sel.combination && store::loadCaseIndex(s, sel.caseNumber) == 0)
        throw Error("Load case " + std::to_string(sel.caseNumber) + " is not a load case of this project.");
}

std::string loadCaseTitle(store::AppState& s, int number)
{
    if (number < 1 || number > store::LoadCaseSlots) return {};
    const std::string& name = s.FileTable[static_cast<std::size_t>(number + 4)];
    if (!store::projectFileExists(s, name)) return {};
    // LoadTxt fills the current load-case record; the record in use is put back after.
    const auto files = s.LoadCaseFiles;
    const auto counts = s.LoadCaseCounts;
    std::string title;
    try {
        store::LoadTxt(s, name, store::LoadCaseFile);
        title = s.LoadCaseFiles[0];
    } catch (...) {
        s.LoadCaseFiles = files, s.LoadCaseCounts = counts;
        throw;
    }
    s.LoadCaseFiles = files, s.LoadCaseCounts = counts;
    return title;
}

std::string caseHeadingLine(store::AppState& s, int number)
{
    return "Load Case" + common::blankLed(std::int64_t{number}) + " (Factor = " +
           common::shortestDecimal(store::loadFactorOf(s, number)) + "): " + loadCaseTitle(s, number);
}

LoadHeading loadHeading(store::AppState& s, const LoadSelection& sel, const char* combinationCaption,
                        const char* caseCaption, const char* factorLabel)
{
    if (sel.combination) return {combinationCaption, factorLabel + factorList(s), 1.0};
    return {caseCaption, caseHeadingLine(s, sel.caseNumber), store::loadFactorOf(s, sel.caseNumber)};
}

std::string factorList(const store::AppState& s)
{
    std::string out;
    for (int i = 1; i <= s.LoadCaseCount; ++i) {
        if (i > 1) out += "/";
        out += common::shortestDecimalNoLeadingZero(s.LoadFactors[static_cast<std::size_t>(i)]);
    }
    return out;
}

std::string lengthCaption(const store::AppState& s) { return "(" + s.LengthUnit + ")"; }
std::string forceCaption(const store::AppState& s) { return "(" + s.ForceUnit + ")"; }
std::string momentCaption(const store::AppState& s) { return "(" + s.ForceUnit + "-" + s.LengthUnit + ")"; }

std::vector<double> readResultFile(const store::AppState& s, const std::string& name)
{
    if (!store::projectFileExists(s, name))
        throw Error("No results found: the file " + name +
                        " is missing.\nPlease run the solution of the project first.",
                    s.pathOf(name));
    return store::readReals(store::projectPath(s, name), static_cast<std::size_t>(store::StoreTop) + 1);
}

std::vector<double> readResultFile(const store::AppState& s, const std::string& name, std::size_t needed)
{
    std::vector<double> v = readResultFile(s, name);
    if (v.size() < needed)
        throw Error("The result file " + name +
                        " is incomplete or does not belong to the current data.\nPlease run the solution again.",
                    store::projectPath(s, name));
    return v;
}

std::vector<std::int32_t> readElementRecords(const store::AppState& s)
{
    const auto needed = static_cast<std::size_t>(std::max(s.ElementCount, 0)) * 5;
    std::vector<std::int32_t> out(needed + 1, 0);
    if (needed == 0) return out;
    const std::string& name = s.FileTable[2];
    if (!store::projectFileExists(s, name))
        throw Error("The element data of the project are missing" + (name.empty() ? std::string() : " (" + name + ")") + ".",
                    name.empty() ? std::string() : s.pathOf(name));
    auto items = store::readInts(store::projectPath(s, name), static_cast<std::size_t>(store::StoreTop));
    if (items.size() < needed)
        throw Error("The element file " + name + " holds fewer elements than the project has.", store::projectPath(s, name));
    std::copy(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(needed), out.begin() + 1);
    return out;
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
        out.push_back(common::rightAlign(r.caption, 14) + common::rightAlign(trimmed(r.maxItem), 10) +
                      common::rightAlign(trimmed(r.maxValue), 14) + common::rightAlign(trimmed(r.minItem), 10) +
                      common::rightAlign(trimmed(r.minValue), 14));
    out.push_back(std::string(62, '-'));
    return out;
}

} // namespace vkr::reports
