#pragma once
#include "graphics/PlotView.h"
#include "store/AppState.h"
#include "ui/Dialogs.h"
#include "ui/PrintDevice.h"

#include <string>
#include <vector>

namespace vkr::graphics {

// The picture's place on the printed page: its top-left corner in twips from the paper's
// top-left corner.
inline constexpr double PlotPageX = 1584;
inline constexpr double PlotPageY = 4320;

// The four head-block lines naming the load case (or the combination) and its factor.
std::vector<std::string> plotHeadLines(const store::AppState& s, const reports::LoadSelection& load);

// The options table under the head block: one entry per printed item, at absolute X.
struct PrintedItem {
    double x = 0;
    std::string text;
};
std::vector<std::vector<PrintedItem>> plotOptionRows(const ViewSettings& settings);

// "Print" of the graphics window: asks for the printer ("Printing Graphics"; false on
// Cancel, nothing printed), then prints one page: page header, head block, options table,
// the frame and the current picture drawn again on paper at the page origin. `screen` is
// the window's picture, drawn again alongside (may be null).
bool printPlot(store::AppState& s, ui::Dialogs& dialogs, ui::PrintDevice& printer, PlotView& view,
               const ViewSettings& settings, ui::Canvas* screen = nullptr);
// The page alone, once the user has confirmed: false when the device reports that the job
// failed (the window then tells why, which a Cancel must not do).
bool printPlotPage(store::AppState& s, ui::PrintDevice& printer, PlotView& view, const ViewSettings& settings,
                   ui::Canvas* screen = nullptr);

} // namespace vkr::graphics
