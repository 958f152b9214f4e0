#include "app/Commands.h"

#include <ostream>

// Sub-commands whose subsystems have not landed yet answer plainly instead of guessing.
namespace vkr::app {

namespace {
int notYet(const char* name, std::ostream& err)
{
    err << "vkrq5 " << name << ": not available yet in this build.\n";
    return 2;
}
} // namespace

int runSolve(const Args&, std::ostream&, std::ostream& err) { return notYet("solve", err); }
int runReport(const Args&, std::ostream&, std::ostream& err) { return notYet("report", err); }
int runDesign(const Args&, std::ostream&, std::ostream& err) { return notYet("design", err); }
int runPlot(const Args&, std::ostream&, std::ostream& err) { return notYet("plot", err); }

} // namespace vkr::app
