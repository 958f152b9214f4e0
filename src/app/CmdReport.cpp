#include "app/Commands.h"
#include "app/Toolkit.h"

#include "common/Error.h"
#include "reports/ReportCommand.h"
#include "store/AppState.h"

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

    const int code = printReportToPdf(command, state, *report, err);
    if (code == 0) out << reports::reportSummary(command) << "\n";
    return code;
}

} // namespace vkr::app
