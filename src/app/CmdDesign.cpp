#include "app/Commands.h"
#include "app/Toolkit.h"

#include "common/Error.h"
#include "design/DesignCommand.h"
#include "design/SectionDesign.h"
#include "store/AppState.h"
#include "store/DirectoryMemory.h"

#include <memory>
#include <ostream>

namespace vkr::app {

int runDesign(const Args& args, std::ostream& out, std::ostream& err)
{
    if (design::isAllSectionsCommand(args)) {
        design::AllSectionsCommand all;
        try {
            all = design::parseAllSectionsCommand(args);
        } catch (const UsageError& e) {
            err << "vkrq5 design: " << e.what() << "\n" << design::DesignUsage;
            return 2;
        }
        store::AppState state;
        return design::runAllSectionsCommand(all, state, store::defaultProgramDir(), out, err);
    }
    design::DesignCommand command;
    try {
        command = design::parseDesignCommand(args);
    } catch (const UsageError& e) {
        err << "vkrq5 design: " << e.what() << "\n" << design::DesignUsage;
        return 2;
    }
    if (const std::string problem = design::sectionFieldsProblem(command); !problem.empty()) {
        err << problem << "\n";
        return 1;
    }
    const auto result = design::designSection(command.criteria, command.input, design::DesignWindow::General);
    if (!result.designed) {
        err << result.reason << "\n";
        return 1;
    }
    for (const auto& line : design::designCommandLines(command, result)) out << line << "\n";
    if (!command.pngPath.empty() && !writeSectionSketch(command, result, err)) return 1;
    return 0;
}

} // namespace vkr::app
