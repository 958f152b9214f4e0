#include "store/AppState.h"

#include "common/Numbers.h"

#include <algorithm>

namespace vkr::store {

AppState::AppState() : RealStore(StoreTop + 1), IntStore(StoreTop + 1), m_clock(std::make_shared<ui::SystemClock>()) {}

void AppState::clearModel()
{
    Control = {};
    Cases = {};
    for (auto& f : FileTable) f.clear();
    for (auto& r : StatusTable) r = {};
    Blocks = {};
    Current = {};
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
