#include "engine/CheckCommand.h"

#include "common/Error.h"
#include "store/ModelCheck.h"
#include "store/ProjectFiles.h"

#include <ostream>

namespace vkr::engine {

int checkCommand(const std::string& project, std::ostream& out, std::ostream& err)
{
    store::AppState state;
    try {
        store::openProject(state, project);
    } catch (const Error& e) {
        err << "Cannot read the project " << project << ":\n" << e.what() << "\n";
        return 1;
    }
    const std::vector<store::ModelProblem> problems = store::checkProject(state);
    if (problems.empty()) {
        out << "The model check found no problems.\n";
        return 0;
    }
    // The first twenty say what is wrong; the count says how much more there is.
    out << store::problemLines(problems, store::ProblemsShown);
    return store::hasErrors(problems) ? 1 : 0;
}

} // namespace vkr::engine
