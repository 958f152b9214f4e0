#pragma once
#include "common/Error.h"
#include "graphics/PlotView.h"
#include "store/AppState.h"
#include "ui/Canvas.h"

#include <string>
#include <vector>

// The headless plot command: the graphics window's controls as options, its picture as
// output. Kept free of the toolkit; the program wraps it with a PNG canvas.
namespace vkr::graphics {

struct PlotCommand {
    std::string masterPath;
    ViewSettings settings;
    std::vector<Rect> zooms; // rectangles on the picture, applied in order
    std::string pngPath;
};

// Opens the project and draws the picture on `canvas` (cleared first). Returns an empty
// string on success, otherwise the reason nothing (or not all) could be drawn.
std::string drawPlotCommand(const PlotCommand& command, store::AppState& state, ui::Canvas& canvas);

} // namespace vkr::graphics
