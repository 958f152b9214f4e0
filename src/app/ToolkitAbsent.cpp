#include "app/Commands.h"
#include "app/Toolkit.h"

#include <ostream>

// The light program hands every command that needs these to the full one before it gets
// here (needsToolkit); reaching one anyway is told, never a crash.
namespace vkr::app {

namespace {
constexpr const char* Absent = "vkrq5: this part needs the windows' program, vkrq5-gui.\n";
}

int printReportToPdf(const reports::ReportCommand&, store::AppState&, const reports::ReportLines&, std::ostream& err)
{
    err << Absent;
    return 1;
}

int printCalculationReportToPdf(const reports::ReportCommand&, std::ostream&, std::ostream& err)
{
    err << Absent;
    return 1;
}

bool writeSectionSketch(const design::DesignCommand&, const design::SectionDesignResult&, std::ostream& err)
{
    err << Absent;
    return false;
}

bool writeInfluencePicture(const engine::InfluenceCommand&, const std::vector<double>&, const std::string&,
                           std::ostream& err)
{
    err << Absent;
    return false;
}

int runPlot(const Args&, std::ostream&, std::ostream& err)
{
    err << Absent;
    return 1;
}

int runGui(int, char**, const std::string&) { return 1; }

} // namespace vkr::app
