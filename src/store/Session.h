#pragma once
#include "store/AppState.h"
#include "ui/Dialogs.h"
#include "ui/EventPump.h"
#include "ui/PrintDevice.h"
#include "ui/TextEditor.h"
#include "ui/Windows.h"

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
    // The program's window factory; null where a test drives one window alone.
    ui::Navigator* navigator = nullptr;

    void open(ui::WindowId window, ui::Navigator::Return caller = ui::Navigator::Return::AsLeft) const
    {
        if (navigator) navigator->open(window, caller);
    }
    void replace(ui::WindowId window) const
    {
        if (navigator) navigator->replace(window);
    }
    bool has(ui::WindowId window) const { return navigator && navigator->has(window); }
    // Whether the program has `window`; a build without it says so in a box, the same
    // for every menu item and button that asks for it.
    bool available(ui::WindowId window) const
    {
        if (has(window)) return true;
        dialogs.message("This window is not available yet in this build.", "Message", ui::Icon::Information);
        return false;
    }
    // Back to the window below; without a factory, to the main window.
    void back() const
    {
        if (navigator) navigator->back();
        else showMain();
    }
};

} // namespace vkr::store
