#pragma once
#include "reports/Extremes.h"
#include "reports/ResultTable.h"
#include "store/AppState.h"
#include "store/ResultFiles.h"

#include <span>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the result tables share: the load-case choice, heading texts with load factors,
// unit captions, reading result files, and the summary rows.
namespace vkr::reports {

// Shown by a result window opened on a project without load cases.
inline constexpr const char* LoadDataNotComplete = "ERROR... Load data not complete.";
// The stress window spells it with a blank after "ERROR".
inline constexpr const char* StressLoadDataNotComplete = "ERROR ... Load data not complete.";

// The entry of a load-case box: the combination of all cases by their factors, or one
// case by its number.
struct LoadSelection {
    bool combination = true;
    int caseNumber = 0;
    std::string name;      // a named combination or envelope of the project's extensions (then neither of the above)
    bool envelope = false; // `name` names an envelope: the extremes over its members, not one set of results; or a
                           // combination with a moving load or a moving load: the extremes over the positions

    static LoadSelection combinationOfCases() { return {}; }
    static LoadSelection loadCase(int number) { return {false, number, {}, false}; }
    static LoadSelection namedCombination(std::string name) { return {false, 0, std::move(name), false}; }
    static LoadSelection envelopeOf(std::string name) { return {false, 0, std::move(name), true}; }
    bool isNamed() const { return !name.empty() && !envelope; }
    bool isEnvelope() const { return envelope; }
    bool operator==(const LoadSelection&) const = default;
    // "Combination" or a case number.
    static LoadSelection fromText(std::string_view text);
    std::string text() const;
    // The case number the result readers take: the case, or store::Combination. Not for a
    // named combination, which the readers below sum from its cases.
    int resultCase() const { return combination ? store::Combination : caseNumber; }
};

// The load-case box entries: "Combination", then every case number in table order.
std::vector<std::string> loadCaseChoices(const store::AppState& s);
// The same, then the project's named combinations and, where the choice can show one, its
// envelopes (none when its extensions file is absent or damaged: the described choices stay
// usable). A combination with a moving load, and the moving loads after the envelopes, are
// offered only with the envelopes.
enum class Envelopes { Left, Offered };
std::vector<std::string> resultChoices(const store::AppState& s, Envelopes envelopes = Envelopes::Left);
// What a result box's entry selects: a named combination or envelope when the text is one's
// name (a combination with a moving load and a moving load select as envelopes do),
// otherwise as fromText reads it.
LoadSelection selectionFromText(const store::AppState& s, std::string_view text);

// Throws vkr::Error(message) when the project has no load case.
void requireLoadCases(const store::AppState& s, const char* message = LoadDataNotComplete);
// Throws a clear vkr::Error when a single case is chosen that is not in the table, or a
// named combination the project does not have (or one that does not fit the project).
void requireKnownCase(const store::AppState& s, const LoadSelection& sel);
// A named combination's factors in load-case table order; Error as requireKnownCase.
std::vector<store::CaseFactor> namedCombinationFactors(const store::AppState& s, const std::string& name);
// "Combination ULS1: 1.4 x LC1 + 1.7 x LC2".
std::string namedCombinationLine(const store::AppState& s, const std::string& name);

// The selected results through the one reader of each kind: a case, the load-factor
// combination, or a named combination summed from its cases. An envelope is not one set
// of results: Error.
store::Array1<double> readSelectedDisplacements(const store::AppState& s, const LoadSelection& sel, std::int32_t nodes);
store::ElementResults readSelectedElementResults(const store::AppState& s, const LoadSelection& sel,
                                                 const store::ElementsView<>& elements,
                                                 std::span<const int> wanted = {});
store::Reactions readSelectedReactions(const store::AppState& s, const LoadSelection& sel, std::int32_t materialSets);

// "Load Case 2 (Factor = 1.5): title" (the first heading line of a single case).
std::string caseHeadingLine(const store::AppState& s, int number);
// ".75/1.5": the factors of all cases in table order, no zero before the point.
std::string factorList(const store::AppState& s);

// What a result table shows for the chosen load: its frame caption, first heading line
// and the multiplier of the stored values (1 for the combination, else the case factor).
struct LoadHeading {
    std::string frameCaption, line1;
    double factor = 1.0;
};
LoadHeading loadHeading(const store::AppState& s, const LoadSelection& sel, const char* combinationCaption,
                        const char* caseCaption, const char* factorLabel);

// "(m)", "(kN)", "(kN-m)".
std::string lengthCaption(const store::AppState& s);
std::string forceCaption(const store::AppState& s);
std::string momentCaption(const store::AppState& s);

// The element records (five integers each) from position 1, index 0 unused; an element
// file shorter than the count asks for is refused.
std::vector<std::int32_t> readElementRecords(const store::AppState& s);

// "S", "E" or "B" for a hinge at the start, the end or both ends; "" for none.
std::string hingeLetter(std::int32_t code);

// A number as report columns write it: f x stored in single precision, `picture`,
// right-aligned in `width`, "xxxxx" when it does not fit.
std::string columnValue(float value, std::string_view picture, int width);

// The summary row of one component, as the window's labels show it.
SummaryRow summaryRow(const std::string& caption, const Extremes& e, std::string_view picture);
// The printed summary: "> Summary of Selected Results", the column line, the rows.
std::vector<std::string> summaryPrintLines(const std::string& columnLine, const std::vector<SummaryRow>& rows);

} // namespace vkr::reports
