#include "app/Commands.h"
#include "app/HeadlessApp.h"

#include "common/Error.h"
#include "reports/ReportCommand.h"
#include "store/AppState.h"
#include "ui/qt/QtPrintDevice.h"

#include <memory>
#include <ostream>

namespace vkr::app {

int runReport(const Args& args, std::ostream& out, std::ostream& err)
{
    reports::ReportCommand command;
    try {
        command = reports::parseReportCommand(args);
    } catch (const UsageError& e) {
        err << "vkrq5 report: " << e.what() << "\n" << reports::ReportUsage;
        return 2;
    }

    store::AppState state;
    const auto report = reports::runReportCommand(command, state, out, err);
    if (!report) return 1;
    if (!command.pdfPath) return 0;

    const auto app = headlessApplication();
    ui::qt::QtPrintDevice printer(*command.pdfPath);
    try {
        if (reports::printReportCommand(command, state, *report, printer)) return 0;
        err << "vkrq5 report: " << (printer.lastError().empty() ? "nothing was printed." : printer.lastError()) << "\n";
    } catch (const Error& e) {
        reports::explainReportError(err, e);
    }
    return 1;
}

} // namespace vkr::app
