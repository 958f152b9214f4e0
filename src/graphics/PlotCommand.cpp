#include "graphics/PlotCommand.h"

#include "common/Numbers.h"
#include "store/LoadCases.h"
#include "store/ProjectFiles.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vkr::graphics {

std::string drawPlotCommand(const PlotCommand& command, store::AppState& state, ui::Canvas& canvas)
{
    try {
        store::openProject(state, command.masterPath);
    } catch (const Error& e) {
        return "Cannot read the project " + command.masterPath + ":\n" + e.what();
    }
    const reports::LoadSelection& load = command.settings.load;
    if (!load.combination && !load.isNamed() && !load.isEnvelope() && store::loadCaseIndex(state, load.caseNumber) == 0)
        return "Load case " + std::to_string(load.caseNumber) + " is not in the project's load-case table.";
    try {
        reports::requireKnownCase(state, load);
    } catch (const Error& e) {
        return e.what();
    }

    PlotView view(state);
    try {
        view.open();
    } catch (const Error& e) {
        return e.what();
    }
    for (const Rect& r : command.zooms)
        if (!view.addZoom(r, command.settings.picture)) return "A zoom rectangle needs some extent.";

    canvas.clear();
    const DrawResult r = view.draw(&canvas, command.settings);
    if (r.status != DrawStatus::Drawn) return r.message;
    // A picture that leaves the window names what it shows, in the top margin that the
    // drawing never uses: two PNGs of one project stay apart.
    canvas.setColor(ui::colors::Black);
    canvas.setFont("Arial", 9, false);
    const double line = canvas.textHeight("Project");
    canvas.text(300, 120,
                "Project : " + state.Control.ProjectTitle +
                    "    Filename : " + std::filesystem::path(command.masterPath).filename().string());
    if (!r.loadFactorText.empty())
        canvas.text(300, 120 + line,
                    load.isNamed()      ? "Combination " + r.loadFactorText
                    : load.isEnvelope() ? "The largest (the diagram's colour) and smallest (dark blue) values of the " +
                                              r.loadFactorText
                    : load.combination
                        ? "Combination of the load cases, factors " + r.loadFactorText
                        : "Load case " + std::to_string(load.caseNumber) + ", factor " + r.loadFactorText);
    return {};
}

} // namespace vkr::graphics
