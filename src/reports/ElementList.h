#pragma once
#include "ui/Dialogs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The element list of the editors and the additional-sections panel: gives the entry in
// progress to further elements, in the order the groups are written ("9/3/2" reaches 9,
// 3, 5, 7 in that order: start, end, then the steps from the start).
namespace vkr::reports {

struct ElementListResult {
    enum class State {
        Empty, // nothing typed: nothing to do
        All,   // starts with "A"/"a": the caller gives the entry to all elements its own way
        Listed // `reached` holds the elements in the order they were reached
    };
    State state = State::Empty;
    std::vector<int> reached;
    // The start or end number outside 1..count that abandoned the rest of the list.
    std::optional<std::int64_t> invalid;
};

// The elements a list reaches, without applying anything.
ElementListResult elementListTargets(std::string_view text, int elementCount);

// Runs the list: `apply` for every element reached, in order; an invalid start or end
// number shows ShowInvalidElementMessage and abandons the rest (what was applied stays).
ElementListResult ApplyElementList(std::string_view text, int elementCount, ui::Dialogs& dialogs,
                                   const std::function<void(int)>& apply);

std::string invalidElementMessage(std::int64_t number, int elementCount);
// The "Warnning" box (error icon) for an element number outside 1..elementCount.
void ShowInvalidElementMessage(ui::Dialogs& dialogs, std::int64_t number, int elementCount);

} // namespace vkr::reports
