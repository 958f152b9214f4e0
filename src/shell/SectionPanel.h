#pragma once
#include "store/AppState.h"
#include "ui/Dialogs.h"

#include <string>
#include <vector>

// The rules of "<< Additional Sections >>", without the toolkit: the element records it
// edits, a count given to a list of elements, the listing, and the save on closing.
namespace vkr::shell {

class AdditionalSectionPanel {
public:
    AdditionalSectionPanel(store::AppState& state, ui::Dialogs& dialogs) : m_state(state), m_dialogs(dialogs) {}

    // Opening: the element records read; false when they cannot be (said in a box).
    bool open();

    enum class Applied {
        Done,        // every listed element has the count (the entries are emptied)
        NothingToDo, // no element list typed
        CountRefused // "The number of additional sections must be 0 to 999." (focus on the count)
    };
    // "&OK": `count` additional sections for every element of `list` ("A..." all of them,
    // otherwise the element-list syntax; an invalid item is said and ends the list there).
    Applied apply(const std::string& count, const std::string& list);

    std::vector<std::string> lines() const;

    // Closing: the element file is written when a count changed. False when it cannot be
    // (said): the counts stay in memory and the panel stays open.
    bool close();

private:
    store::AppState& m_state;
    ui::Dialogs& m_dialogs;
};

} // namespace vkr::shell
