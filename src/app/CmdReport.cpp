#include "app/Commands.h"

#include <ostream>

namespace vkr::app {

// Placeholder until its subsystem lands: answers plainly instead of guessing.
int runReport(const Args&, std::ostream&, std::ostream& err)
{
    err << "vkrq5 report: not available yet in this build.\n";
    return 2;
}

} // namespace vkr::app
