#include "store/AppState.h"

#include "common/Numbers.h"

#include <algorithm>

namespace vkr::store {

AppState::AppState() : RealStore(StoreTop + 1), IntStore(StoreTop + 1), m_clock(std::make_shared<ui::SystemClock>()) {}

void AppState::clearModel()
{
    ProjectTitle.clear(), Engineer.clear(), ForceUnit.clear(), LengthUnit.clear(), ControlFileDate.clear();
    SystemType = 0;
    NodeCount = ElementCount = MaterialSetCount = 0;
    LoadCaseCount = 0;
    MaxLoadRecords = 0;
    for (auto& f : FileTable) f.clear();
    LoadCaseNumbers.fill(0);
    LoadCaseMaxRecords.fill(0);
    LoadFactors.fill(0.0);
    for (auto& r : StatusTable) r = {};
    ResultBlockCount = 0;
    ResultBlockEnds.fill(0);
    ResultBlockMaxLength = 0;
    ResultBlockReserved = 0;
    CurrentLoadCase = 0;
    for (auto& f : LoadCaseFiles) f.clear();
    LoadCaseCounts.fill(0);
    NewLoadCasePending = false;
    DataChanged = false;
    clearStores();
}

void AppState::clearStores()
{
    zeroFill(RealStore);
    zeroFill(IntStore);
}

void AppState::clearRealStore(int first, int last)
{
    first = std::max(first, 0), last = std::min(last, StoreTop);
    if (first <= last) std::fill(RealStore.begin() + first, RealStore.begin() + last + 1, 0.0);
}

void AppState::clearIntStore(int first, int last)
{
    first = std::max(first, 0), last = std::min(last, StoreTop);
    if (first <= last) std::fill(IntStore.begin() + first, IntStore.begin() + last + 1, 0);
}

} // namespace vkr::store
