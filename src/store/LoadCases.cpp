#include "store/LoadCases.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "common/Numbers.h"
#include "store/ProjectFiles.h"

#include <algorithm>
#include <filesystem>

namespace vkr::store {

namespace {

std::filesystem::path projectDir(const AppState& s)
{
    return s.ProjectDir.empty() ? std::filesystem::path(".") : std::filesystem::path(s.ProjectDir);
}

void saveLoadCaseAndControl(AppState& s)
{
    const std::string lc = s.fileName(".lc" + caseSuffix(s.CurrentLoadCase));
    s.FileTable[static_cast<std::size_t>(s.CurrentLoadCase + 4)] = lc;
    SaveTxt(s, lc, LoadCaseFile);
    SaveControlAndDircectory(s);
}

void checkCurrent(const AppState& s)
{
    if (s.CurrentLoadCase < 1 || s.CurrentLoadCase > LoadCaseSlots)
        throw Error("No load case is selected.");
}

} // namespace

int loadCaseIndex(const AppState& s, int number)
{
    for (int i = 1; i <= s.LoadCaseCount; ++i)
        if (s.LoadCaseNumbers[static_cast<std::size_t>(i)] == number) return i;
    return 0;
}

double loadFactorOf(const AppState& s, int number)
{
    int i = loadCaseIndex(s, number);
    return i ? s.LoadFactors[static_cast<std::size_t>(i)] : 0.0;
}

void chooseLoadCase(AppState& s, int number)
{
    if (number < 1 || number > LoadCaseSlots) throw Error("Load case numbers run from 1 to 20.");
    const std::string lc = s.fileName(".lc" + caseSuffix(number));
    s.CurrentLoadCase = number;
    if (projectFileExists(s, lc)) {
        for (auto& f : s.LoadCaseFiles) f.clear();
        s.LoadCaseCounts.fill(0);
        LoadTxt(s, lc, LoadCaseFile);
        s.NewLoadCasePending = false;
    } else {
        for (auto& f : s.LoadCaseFiles) f.clear();
        s.LoadCaseCounts.fill(0);
        s.NewLoadCasePending = true;
    }
}

void CloseNodalLoad(AppState& s, bool changed)
{
    if (!changed) return;
    checkCurrent(s);
    const int n = s.NodeCount * s.DofPerNode;
    const bool any = std::any_of(s.RealStore.begin() + 1, s.RealStore.begin() + 1 + std::clamp(n, 0, StoreTop),
                                 [](double v) { return v != 0.0; });
    const std::string old = s.LoadCaseFiles[1];
    const std::string fresh = s.fileName(".fc" + caseSuffix(s.CurrentLoadCase));
    // The new file replaces the old one atomically before anything is deleted, so a
    // failed write never loses the loads already on disk.
    if (any) {
        s.LoadCaseFiles[1] = fresh;
        SaveData(s, fresh, n, RealsFrom1);
    } else {
        s.LoadCaseFiles[1].clear();
    }
    if (!old.empty() && !(any && old == fresh)) common::deleteFile(projectDir(s), old);
    saveLoadCaseAndControl(s);
}

void CloseElementLoad(AppState& s, int slot, bool changed)
{
    if (slot < 2 || slot > 4) return;
    static const char* const ext[] = {"", "", ".pl", ".ul", ".vl"};
    const int r = slot == 2 ? 3 : 2;
    const int count = std::max(0, common::roundHalfEven(s.RealStore[0]));
    s.LoadCaseCounts[static_cast<std::size_t>(slot - 1)] = count;
    if (!changed) return;
    checkCurrent(s);
    if (static_cast<long long>(count) * r > StoreTop) throw Error("Too many load records to store.");
    const std::string old = s.LoadCaseFiles[static_cast<std::size_t>(slot)];
    const std::string fresh = s.fileName(ext[slot] + caseSuffix(s.CurrentLoadCase));
    if (count > 0) {
        s.LoadCaseFiles[static_cast<std::size_t>(slot)] = fresh;
        SaveData(s, fresh, count * r, RealsFrom0);
    } else {
        s.LoadCaseFiles[static_cast<std::size_t>(slot)].clear();
    }
    if (!old.empty() && !(count > 0 && old == fresh)) common::deleteFile(projectDir(s), old);
    saveLoadCaseAndControl(s);
}

void deleteCurrentLoadCase(AppState& s)
{
    checkCurrent(s);
    const auto n = static_cast<std::size_t>(s.CurrentLoadCase);
    const auto dir = projectDir(s);
    if (!s.FileTable[n + 4].empty()) common::deleteFile(dir, s.FileTable[n + 4]);
    common::deleteFile(dir, s.fileName(".lc" + caseSuffix(s.CurrentLoadCase)));
    for (int k = 1; k <= 5; ++k)
        if (!s.LoadCaseFiles[static_cast<std::size_t>(k)].empty())
            common::deleteFile(dir, s.LoadCaseFiles[static_cast<std::size_t>(k)]);
    s.FileTable[n + 4].clear();
    for (auto& f : s.LoadCaseFiles) f.clear();
    s.LoadCaseCounts.fill(0);
    if (int i = loadCaseIndex(s, s.CurrentLoadCase)) {
        for (int k = i; k < s.LoadCaseCount; ++k) {
            s.LoadCaseNumbers[static_cast<std::size_t>(k)] = s.LoadCaseNumbers[static_cast<std::size_t>(k + 1)];
            s.LoadFactors[static_cast<std::size_t>(k)] = s.LoadFactors[static_cast<std::size_t>(k + 1)];
            s.LoadCaseMaxRecords[static_cast<std::size_t>(k)] = s.LoadCaseMaxRecords[static_cast<std::size_t>(k + 1)];
        }
        const auto last = static_cast<std::size_t>(s.LoadCaseCount);
        s.LoadCaseNumbers[last] = 0;
        s.LoadFactors[last] = 0.0;
        s.LoadCaseMaxRecords[last] = 0;
        --s.LoadCaseCount;
    }
    s.NewLoadCasePending = false;
    SaveControlAndDircectory(s);
    s.CurrentLoadCase = 0;
}

} // namespace vkr::store
