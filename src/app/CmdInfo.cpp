#include "app/Commands.h"

#include "common/Error.h"
#include "shell/ProjectInfo.h"
#include "store/ProjectFiles.h"

#include <ostream>

namespace vkr::app {

int runInfo(const Args& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << InfoUsage;
        return 2;
    }
    try {
        store::AppState state;
        store::openProject(state, args[0]);
        out << shell::projectInfoText(state);
        return 0;
    } catch (const Error& e) {
        err << "Cannot read the project " << args[0] << ":\n" << e.what() << "\n";
        return 1;
    }
}

} // namespace vkr::app
