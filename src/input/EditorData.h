#pragma once
#include "store/AppState.h"
#include "ui/Windows.h"

// What each model editor finds in the work stores when it opens.
namespace vkr::input {

// Loads the data `editor` edits into the work stores: each store it uses is cleared over
// the range the model's counts give and then filled from the project's file, when the
// file table (or the current load case) names one. DataChanged is cleared. Windows that
// are not editors load nothing. Throws vkr::Error naming a file that cannot be read; the
// stores may then hold part of the data, which is harmless since the editor does not open.
void prepareEditor(store::AppState& s, ui::WindowId editor);

} // namespace vkr::input
