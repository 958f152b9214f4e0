#pragma once
#include "store/AppState.h"
#include "store/Extensions.h"
#include "ui/Dialogs.h"

#include <functional>

#include <string>
#include <vector>

// What the windows that edit tables of numbers beside the project (combinations, springs)
// share: reading a typed number and telling the problems of a table.
namespace vkr::input {

// The whole text one number ("1,4" from a spreadsheet is not one); false for an empty text.
bool readTypedNumber(const std::string& text, double& value);

// At most the first twenty problems, one a line, then how many more there are.
std::string problemList(const std::vector<std::string>& problems);

// "Check": the problems in a box, or `fine` when there are none.
void showCheck(ui::Dialogs& dialogs, const char* title, const std::vector<std::string>& problems, const char* fine);

// Leaving a table with changes that cannot be saved: the box lists why and asks whether to
// leave them unsaved. True to leave.
bool leaveUnsaved(ui::Dialogs& dialogs, const char* title, const std::vector<std::string>& problems);

// "Save": with problems the box lists them and nothing is written; otherwise `x` is written
// (a failure told in a box). True when written.
bool saveExtensions(store::AppState& s, ui::Dialogs& dialogs, const char* title,
                    const std::vector<std::string>& problems, const store::ProjectExtensions& x);

// "Close": unchanged tables leave; changed ones are saved, or, when they cannot be, the box
// asks whether to leave them unsaved. True to leave.
bool leaveTables(ui::Dialogs& dialogs, const char* title, bool changed,
                 const std::function<std::vector<std::string>()>& problems, const std::function<bool()>& save);

// A damaged file beside the project: the box names it and says it is left alone.
void tellDamagedFile(ui::Dialogs& dialogs, const char* title, const std::string& what, const std::string& file,
                     const char* editing);

} // namespace vkr::input
