#pragma once
#include "design/DesignCommand.h"
#include "design/SectionDesign.h"
#include "engine/MovingCommand.h"
#include "reports/ReportCommand.h"
#include "store/AppState.h"

#include <ostream>
#include <string>
#include <vector>

// What the headless commands need of the graphical toolkit: a PDF printout and a PNG
// sketch. The light program (`vkrq5`) never loads the toolkit; it hands a command that
// needs it to `vkrq5-gui` beside it, which defines these.
namespace vkr::app {

// Prints the report to `command.pdfPath`; the exit code (0 printed, 1 explained on `err`).
int printReportToPdf(const reports::ReportCommand& command, store::AppState& state, const reports::ReportLines& report,
                     std::ostream& err);

// Writes the calculation report of `command.project` to `command.pdfPath`, with its outline;
// the exit code (0 written and said on `out`, 1 explained on `err`).
int printCalculationReportToPdf(const reports::ReportCommand& command, std::ostream& out, std::ostream& err);

// Writes the section sketch to `command.pngPath`; false when explained on `err`.
bool writeSectionSketch(const design::DesignCommand& command, const design::SectionDesignResult& result,
                        std::ostream& err);

// Draws the influence surface `values` (1..N) of `what` over the grid of `command.project`,
// shaded with its legend, to `command.png`; false when explained on `err`.
bool writeInfluencePicture(const engine::InfluenceCommand& command, const std::vector<double>& values,
                           const std::string& what, std::ostream& err);

} // namespace vkr::app
