#pragma once
#include "store/AppState.h"
#include "ui/Dialogs.h"
#include "ui/EventPump.h"
#include "ui/PrintDevice.h"
#include "ui/TextEditor.h"

#include <functional>

namespace vkr::store {

// What every window is handed: the program-wide state and the seams to the desktop. The
// Qt program fills it with real boxes and editors, the tests with scripted ones.
struct Session {
    AppState& state;
    ui::Dialogs& dialogs;
    ui::EventPump& pump;
    ui::TextEditor& editor;
    // Every window prints through this one device, so page numbers run on from window to
    // window and tests hand in the recording printer.
    ui::PrintDevice& printer;
    // Hands control back to the main window (which then re-reads the current project).
    std::function<void()> showMain = [] {};
};

} // namespace vkr::store
