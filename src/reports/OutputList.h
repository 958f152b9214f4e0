#pragma once
#include "ui/Dialogs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The node or element output list typed in a result window: items first/last/step
// separated by blanks ("1/10/3 15 20/18"), or "ALL". The result is ascending without
// duplicates.
namespace vkr::reports {

enum class ListKind { Nodes, Elements };

struct OutputList {
    enum class State {
        Typing, // the text does not end in a digit yet: nothing is applied
        All,    // empty or starting with "A"/"a": every item 1..count
        Listed  // the items parsed from the text
    };
    State state = State::Typing;
    // The text as applied: trimmed, or "ALL" (what the box shows and remembers).
    std::string text;
    std::vector<int> items;
    // The first number outside 1..count; the items parsed before it are kept.
    std::optional<std::int64_t> invalid;
};

// Parses a list for items 1..count.
OutputList parseOutputList(std::string_view text, int count);

// The "Warnning" box text for an item outside 1..count.
std::string invalidListItemMessage(ListKind kind, std::int64_t number, int count);
inline constexpr const char* ListWarningTitle = "Warnning";

// Parses, and reports an invalid item through a "Warnning" box (error icon).
OutputList applyOutputList(std::string_view text, int count, ListKind kind, ui::Dialogs& dialogs);

// The elements of `elements` whose material set is `set`, in the same order.
// `elementRecords` holds the element records from position 1 (five integers each).
std::vector<int> filterByMaterialSet(const std::vector<int>& elements, const std::vector<std::int32_t>& elementRecords,
                                     int set);

// The material-set filter box text: "ALL" (anything starting with "A") or a set number;
// 0 means no filter.
int materialSetFilter(std::string_view text);

} // namespace vkr::reports
