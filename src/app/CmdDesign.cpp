#include "app/Commands.h"
#include "app/HeadlessApp.h"

#include "common/Error.h"
#include "design/DesignCommand.h"
#include "design/SectionDesign.h"
#include "design/SectionSketch.h"
#include "store/AppState.h"
#include "store/DirectoryMemory.h"
#include "ui/qt/QtCanvas.h"

#include <memory>
#include <ostream>

namespace vkr::app {

namespace {

// The sketch is drawn on the general window's enlarged frame: at 96 pixels per inch the
// normal frame is too small to read the bar texts.
bool writeSketch(const design::DesignCommand& command, const design::SectionDesignResult& result, std::ostream& err)
{
    const auto app = headlessApplication();
    const auto frame = design::screenFrame(design::DesignWindow::General, true);
    ui::qt::ImageCanvas canvas(frame.width, frame.height);
    const auto input = design::sketchInputOf(command, result);
    if (!design::DisplayNoAscAst(canvas, design::DesignWindow::General, design::SketchOutput::Screen, frame, input)) {
        err << "No sketch: M, V and T are all zero, so there is no section to draw.\n";
        return false;
    }
    if (const std::string problem = canvas.savePng(command.pngPath); !problem.empty()) {
        err << problem << "\n";
        return false;
    }
    return true;
}

} // namespace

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
    if (!command.pngPath.empty() && !writeSketch(command, result, err)) return 1;
    return 0;
}

} // namespace vkr::app
