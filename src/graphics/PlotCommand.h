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

inline constexpr const char* PlotUsage =
    "usage: vkrq5 plot PATH/NAME.dirc --show geometry|deflection|torsion|shear|moment\n"
    "                  [--case N | --combination] [--rotate-x A] [--rotate-y B] [--enlarge F]\n"
    "                  [--labels node,element,set,symbol,max,value] [--zoom x1,y1,x2,y2]...\n"
    "                  --png FILE\n"
    "  A, B: view angles in degrees (default 0 and 90, the plan view); F: enlarge factor > 0;\n"
    "  --labels: the boxes to tick (default: symbol); --zoom: a rectangle in twips on the\n"
    "  8784 x 8208 picture, each one zooming further into the view left by the one before.\n";

// Throws UsageError.
PlotCommand parsePlotCommand(const std::vector<std::string>& args);

// Opens the project and draws the picture on `canvas` (cleared first). Returns an empty
// string on success, otherwise the reason nothing (or not all) could be drawn.
std::string drawPlotCommand(const PlotCommand& command, store::AppState& state, ui::Canvas& canvas);

} // namespace vkr::graphics
