#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// The program's commands that need more than a library's run: the ones that may draw or
// print, and the program's own summary. The others run straight from the command line's
// readers (app/cli/Options.h). Each returns the process exit code: 0 on success, 1 on a
// failure it explains on `err`, 2 on a usage error.
namespace vkr::app {

using Args = std::vector<std::string>; // the arguments after the sub-command's name

int runInfo(const Args& args, std::ostream& out, std::ostream& err);
int runReport(const Args& args, std::ostream& out, std::ostream& err);
int runDesign(const Args& args, std::ostream& out, std::ostream& err);
int runPlot(const Args& args, std::ostream& out, std::ostream& err);
int runInfluence(const Args& args, std::ostream& out, std::ostream& err);

// The GUI; `projectPath` is a master file to open at start, or empty. Without a display
// to show the windows on, one line says so and the exit code is 1.
int runGui(int argc, char** argv, const std::string& projectPath);

// The whole command line: a sub-command, or the GUI.
int dispatch(int argc, char** argv);

// Whether the command line asks for what only the graphical toolkit does: the windows, a
// picture (plot, a design sketch) or a PDF printout.
bool needsToolkit(int argc, char** argv);

} // namespace vkr::app
