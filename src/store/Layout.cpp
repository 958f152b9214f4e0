#include "store/Layout.h"

#include "common/FileNames.h"
#include "common/Numbers.h"
#include "store/AppState.h"

#include <cctype>

namespace vkr::store {

namespace fs = std::filesystem;

std::string caseSuffix(int number) { return common::twoDigits(number); }

bool combinationIsSingleCase(const AppState& s)
{
    return s.Control.LoadCaseCount == 1 && s.Cases.LoadFactors[1] == 1.0;
}

std::string displacementFileName(const AppState& s, int caseNumber)
{
    if (caseNumber != Combination) return s.fileName(".ds" + caseSuffix(caseNumber));
    if (combinationIsSingleCase(s)) return s.fileName(".ds" + caseSuffix(s.Cases.LoadCaseNumbers[1]));
    return combinedDisplacementFileName(s);
}

std::string elementResultFileName(const AppState& s, int caseNumber, int block)
{
    const std::string stem = caseNumber == Combination ? ".scb" : ".s" + caseSuffix(caseNumber);
    return s.fileName(stem + caseSuffix(block));
}

std::string reactionFileName(const AppState& s, int caseNumber)
{
    return caseNumber == Combination ? s.fileName(".reac") : s.fileName(".R" + caseSuffix(caseNumber));
}

std::string loadCaseFileName(const AppState& s, int caseNumber) { return s.fileName(".lc" + caseSuffix(caseNumber)); }
std::string nodalFileName(const AppState& s, int caseNumber) { return s.fileName(".fc" + caseSuffix(caseNumber)); }
std::string elementLoadFileName(const AppState& s, LoadKind kind, int caseNumber)
{
    return s.fileName(loadExtension(kind) + caseSuffix(caseNumber));
}
std::string profileFileName(const AppState& s, int block) { return s.fileName(".K" + std::to_string(block)); }
std::string columnTableFileName(const AppState& s, int block) { return s.fileName(".J" + std::to_string(block)); }
std::string loadVectorFileName(const AppState& s, int number) { return s.fileName(".R" + std::to_string(number)); }
std::string equationSummaryFileName(const AppState& s) { return s.fileName(".PCN"); }
std::string equationNumbersFileName(const AppState& s) { return s.fileName(".EQU"); }
std::string combinedDisplacementFileName(const AppState& s) { return s.fileName(".Dcom"); }

bool belongsTo(std::string_view fileName, std::string_view baseName, FileFamily family)
{
    const std::string_view stem = family.stem;
    if (fileName.size() < baseName.size() + stem.size()) return false;
    if (!common::equalsIgnoreCase(fileName.substr(0, baseName.size()), baseName)) return false;
    if (!common::equalsIgnoreCase(fileName.substr(baseName.size(), stem.size()), stem)) return false;
    const std::string_view rest = fileName.substr(baseName.size() + stem.size());
    if (!family.numbered) return rest.empty();
    if (rest.empty()) return false;
    for (char c : rest)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

namespace {

// The described input files, and the file beside them that holds what they cannot (the
// named combinations and the springs): deleting a project removes it with them.
constexpr FileFamily InputFamilies[] = {
    {".dirc", false}, {".cont", false}, {".coor", false}, {".elem", false}, {".mate", false}, {".boun", false},
    {".lc", true},    {".fc", true},    {".pl", true},    {".ul", true},    {".vl", true},    {".ext.json", false},
};

} // namespace

bool isProjectFile(std::string_view fileName, std::string_view baseName)
{
    for (const FileFamily& f : InputFamilies)
        if (belongsTo(fileName, baseName, f)) return true;
    for (auto families : {TemporarySolutionFiles, SolvingResultFiles, ForceResultFiles})
        for (const FileFamily& f : families)
            if (belongsTo(fileName, baseName, f)) return true;
    return belongsTo(fileName, baseName, ResultFingerprintFiles);
}

namespace {

template <class Pred>
std::vector<fs::path> filesIn(const fs::path& dir, Pred pred)
{
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && pred(it->path().filename().string())) out.push_back(it->path());
    return out;
}

} // namespace

int deleteFamilies(const fs::path& dir, std::string_view baseName, std::initializer_list<FileFamily> families)
{
    int count = 0;
    std::error_code ec;
    const auto doomed = filesIn(dir, [&](const std::string& name) {
        for (const FileFamily& f : families)
            if (belongsTo(name, baseName, f)) return true;
        return false;
    });
    for (const auto& p : doomed)
        if (fs::remove(p, ec)) ++count;
    return count;
}

std::vector<fs::path> projectFilesIn(const fs::path& dir, std::string_view baseName)
{
    return filesIn(dir, [&](const std::string& name) { return isProjectFile(name, baseName); });
}

} // namespace vkr::store
