#include "app/Commands.h"
#include "app/Toolkit.h"
#include "app/cli/Options.h"

#include <ostream>

namespace vkr::app {

int runInfluence(const Args& args, std::ostream& out, std::ostream& err)
{
    return cli::withUsage(
        "influence", cli::InfluenceUsage, err, [&] { return cli::parseInfluenceCommand(args); },
        [&](engine::InfluenceCommand c) {
            if (!c.png.empty())
                c.picture = [&c](const std::vector<double>& values, const std::string& what, std::ostream& e) {
                    return writeInfluencePicture(c, values, what, e);
                };
            return engine::influenceCommand(c, out, err);
        });
}

} // namespace vkr::app
