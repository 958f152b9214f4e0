#pragma once
#include "input/EntryEditor.h"

#include <string>
#include <string_view>
#include <vector>

// Building blocks of the editor descriptions.
namespace vkr::input {

inline constexpr const char* NodalGenerationRefused = "Invalid nodal generation is found.";
inline constexpr const char* ElementListToolTip = "Format : Start/End/Step, each group must be separated by a space.";

// The item number box: its previous-entry label, the entry tool tip and the slash copy.
Field itemBox(std::string box, std::string label, std::string caption, const store::AppState& s);
Field valueBox(std::string box, std::string label, std::string caption, const store::AppState& s, std::string unit = {},
               std::string unitLabel = {});
Field codeBox(std::string box, std::string label, std::string caption, std::vector<std::string> choices);
Field incrementBox(std::string box, std::string label, std::string caption, const store::AppState& s,
                   std::string dotRefused);
Field elementListBox(std::string caption, int maxLength);

// The node number check of the node editors.
void nodeItemCheck(EditorDescription& d);

// A value column of the lists: picture format right-aligned, "xxxxx" when too wide.
std::string valueColumn(double v, std::string_view picture, int width);
// An integer column: the number with its leading blank, right-aligned.
std::string integerColumn(std::int64_t v, int width);

} // namespace vkr::input
