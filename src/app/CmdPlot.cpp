#include "app/Commands.h"
#include "app/HeadlessApp.h"
#include "app/cli/Options.h"

#include "common/Error.h"
#include "graphics/PlotCommand.h"
#include "store/AppState.h"
#include "ui/qt/QtCanvas.h"

#include <memory>
#include <ostream>

namespace vkr::app {

namespace {

int drawPlot(const graphics::PlotCommand& command, std::ostream& out, std::ostream& err)
{
    const auto app = headlessApplication();

    store::AppState state;
    // Twice the screen's resolution: the picture is meant to be read at full size, and at
    // 96 pixels per inch its 8-point labels are barely legible.
    ui::qt::ImageCanvas canvas(graphics::PlotView::PictureWidth, graphics::PlotView::PictureHeight, 192);
    if (const std::string problem = graphics::drawPlotCommand(command, state, canvas); !problem.empty()) {
        err << problem << "\n";
        return 1;
    }
    if (const std::string problem = canvas.savePng(command.pngPath); !problem.empty()) {
        err << problem << "\n";
        return 1;
    }
    out << "Wrote " << command.pngPath << "\n";
    return 0;
}

} // namespace

int runPlot(const Args& args, std::ostream& out, std::ostream& err)
{
    return cli::withUsage(
        "plot", cli::PlotUsage, err, [&] { return cli::parsePlotCommand(args); },
        [&](const graphics::PlotCommand& command) { return drawPlot(command, out, err); });
}

} // namespace vkr::app
