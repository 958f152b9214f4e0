#include "app/Commands.h"
#include "app/cli/Options.h"

#include "common/Error.h"
#include "shell/ProjectInfo.h"
#include "store/ProjectFiles.h"

#include <ostream>

namespace vkr::app {

int runInfo(const Args& args, std::ostream& out, std::ostream& err)
{
    return cli::withUsage(
        "info", cli::InfoUsage, err, [&] { return cli::parseProjectOnly(args); },
        [&](const std::string& project) {
            try {
                store::AppState state;
                store::openProject(state, project);
                out << shell::projectInfoText(state);
                return 0;
            } catch (const UsageError&) {
                throw;
            } catch (const Error& e) {
                err << "Cannot read the project " << project << ":\n" << e.what() << "\n";
                return 1;
            }
        });
}

} // namespace vkr::app
