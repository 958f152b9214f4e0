#pragma once
#include "store/AppState.h"
#include "ui/Canvas.h"

namespace vkr::graphics {

// The four check boxes of the main window's preview.
struct PreviewOptions {
    bool symbol = false;  // "Symbol"
    bool node = false;    // "Node"
    bool element = false; // "Element"
    bool set = false;     // "Mat. Set"
};

// ShowGeometry: the plan view of the open project on the main window's picture, fitted to
// the picture's inner size with 1000 twips of margin per direction, no rotation, no zoom;
// hinges are always shown. Reads the coordinate, element and boundary files named in the
// file table; a file that cannot be read leaves the preview incomplete, never an error.
// `clearFirst` clears the picture before drawing (a project was selected or a box was
// unticked); otherwise the drawing goes over what is there.
void ShowGeometry(const store::AppState& s, ui::Canvas& picture, const PreviewOptions& options,
                  bool clearFirst) noexcept;

} // namespace vkr::graphics
