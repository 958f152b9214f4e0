#include "store/MovingResults.h"

#include "common/Error.h"

#include <mutex>

namespace vkr::store {

namespace {

std::mutex sourceLock;
MovingResultSource& installed()
{
    static MovingResultSource source;
    return source;
}

} // namespace

const std::string& MovingResults::positionText(int position) const
{
    static const std::string none = "-";
    return position < 0 || static_cast<std::size_t>(position) >= positions.size()
               ? none
               : positions[static_cast<std::size_t>(position)];
}

void setMovingResultSource(MovingResultSource source)
{
    std::lock_guard lock(sourceLock);
    installed() = std::move(source);
}

std::shared_ptr<const MovingResults> movingResults(const AppState& s, const std::string& name)
{
    const ProjectExtensions x = readExtensions(s);
    const MovingLoad* load = x.movingLoad(name);
    if (!load) throw Error("There is no moving load named \"" + name + "\" in this project.");
    // As the moving-load command: vehicles, lanes and moving loads that do not all fit are
    // not walked.
    if (const std::vector<std::string> problems = movingLoadProblems(x); !problems.empty())
        throw Error(problems.front());
    MovingResultSource source;
    {
        std::lock_guard lock(sourceLock);
        source = installed();
    }
    if (!source) throw Error("Moving loads cannot be computed here.");
    return source(s, *load);
}

} // namespace vkr::store
