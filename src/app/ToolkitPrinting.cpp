#include "app/HeadlessApp.h"
#include "app/Toolkit.h"

#include "common/Error.h"
#include "design/SectionSketch.h"
#include "graphics/MovingDrawing.h"
#include "graphics/PlotView.h"
#include "reports/PdfOutline.h"
#include "shell/CalculationParts.h"
#include "store/ProjectFiles.h"
#include "ui/qt/QtCanvas.h"
#include "ui/qt/QtPrintDevice.h"

#include <memory>

namespace vkr::app {

int printReportToPdf(const reports::ReportCommand& command, store::AppState& state, const reports::ReportLines& report,
                     std::ostream& err)
{
    const auto app = headlessApplication();
    ui::qt::QtPrintDevice printer(*command.pdfPath);
    try {
        if (reports::printReportCommand(command, state, report, printer)) return 0;
        err << "vkrq5 report: " << (printer.lastError().empty() ? "nothing was printed." : printer.lastError()) << "\n";
    } catch (const Error& e) {
        reports::explainReportError(err, e);
    }
    return 1;
}

int printCalculationReportToPdf(const reports::ReportCommand& command, std::ostream& out, std::ostream& err)
{
    const auto app = headlessApplication();
    store::AppState state;
    try {
        store::openProject(state, command.project);
        const auto parts = shell::calculationParts(state, shell::defaultCalculationChoices(state));
        ui::qt::QtPrintDevice printer(*command.pdfPath);
        const reports::ReportOutcome r =
            reports::printCalculationReport(state, printer, shell::calculationCover(state), parts);
        if (!r.printed) {
            err << "vkrq5 report: " << (r.failure.empty() ? "nothing was printed." : r.failure) << "\n";
            return 1;
        }
        reports::addPdfOutline(*command.pdfPath, r.contents);
        out << "Wrote the calculation report to " << *command.pdfPath << " (PDF, " << r.pages << " pages).\n";
        return 0;
    } catch (const Error& e) {
        reports::explainReportError(err, e);
    }
    return 1;
}

// The sketch is drawn on the general window's enlarged frame: at 96 pixels per inch the
// normal frame is too small to read the bar texts.
bool writeSectionSketch(const design::DesignCommand& command, const design::SectionDesignResult& result,
                        std::ostream& err)
{
    const auto app = headlessApplication();
    const auto frame = design::screenFrame(design::DesignWindow::General, true);
    ui::qt::ImageCanvas canvas(frame.width, frame.height);
    const auto input = design::sketchInputOf(command, result);
    if (!design::DisplayNoAscAst(canvas, design::DesignWindow::General, design::SketchOutput::Screen, frame, input)) {
        err << "No sketch: M, V and T are all zero, so there is no section to draw.\n";
        return false;
    }
    if (const std::string problem = canvas.savePng(command.pngPath); !problem.empty()) {
        err << problem << "\n";
        return false;
    }
    return true;
}

// At twice the screen's resolution, as the plot command's pictures.
bool writeInfluencePicture(const engine::InfluenceCommand& command, const std::vector<double>& values,
                           const std::string& what, std::ostream& err)
{
    const auto app = headlessApplication();
    store::AppState state;
    try {
        store::openProject(state, command.project);
        graphics::PlotView view(state);
        view.open();
        graphics::MovingScene scene;
        scene.influence = graphics::influenceShading(view.model(), values, what, command.atNode, command.node,
                                                     command.element, command.station);
        ui::qt::ImageCanvas canvas(graphics::PlotView::PictureWidth, graphics::PlotView::PictureHeight, 192);
        graphics::drawMovingScene(canvas, view.model(), view.fit().base, view.fit().baseLine, scene);
        if (const std::string problem = canvas.savePng(command.png); !problem.empty()) {
            err << problem << "\n";
            return false;
        }
        return true;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return false;
    }
}

} // namespace vkr::app
