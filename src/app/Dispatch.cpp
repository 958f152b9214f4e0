#include "app/CommandTable.h"
#include "app/Commands.h"

#include "common/Numbers.h"
#include "engine/MovingResultSource.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

namespace vkr::app {

namespace {

// Runs a headless command and prints what it wrote with control characters made visible:
// a title or a file name from a damaged or hostile file never reaches the terminal raw.
int headless(int (*command)(const Args&, std::ostream&, std::ostream&), const Args& args)
{
    std::ostringstream out, err;
    const int code = command(args, out, err);
    std::cout << common::printableText(out.str()) << std::flush;
    std::cerr << common::printableText(err.str()) << std::flush;
    return code;
}

bool isHelp(std::string_view a) { return a == "--help" || a == "-h"; }
bool isVersion(std::string_view a) { return a == "--version" || a == "-V"; }

std::vector<std::string> commandNames()
{
    std::vector<std::string> names;
    for (const CommandSpec& c : commandTable()) names.emplace_back(c.name);
    return names;
}

// A lone argument that is no command: a project to open in the windows when it names a
// file (or looks like a path), otherwise a command mistyped.
bool looksLikeProject(const std::string& a)
{
    std::error_code ec;
    return a.find('/') != std::string::npos || a.find('.') != std::string::npos || std::filesystem::exists(a, ec);
}

// What is wrong with a command line before the command reads it: an option the command
// does not take (with the nearest it does), or a project named without its ".dirc".
std::string lineProblem(const CommandSpec& c, const Args& args)
{
    std::vector<std::string> options(c.options.begin(), c.options.end());
    options.emplace_back("--help");
    bool sawProject = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) == 0 && a.size() > 2) {
            if (std::find(c.options.begin(), c.options.end(), std::string_view(a)) != c.options.end()) continue;
            std::string m = "unknown option \"" + a + "\"";
            if (const std::string n = nearestName(a, options); !n.empty()) m += "; did you mean \"" + n + "\"?";
            return m;
        }
        if (!c.takesProject || sawProject || a.empty() || a[0] == '-') continue;
        // The first plain argument names the project (an option's value never comes first).
        if (i > 0 && args[i - 1].rfind("--", 0) == 0) continue;
        sawProject = true;
        std::error_code ec;
        if (!std::filesystem::exists(a, ec) && std::filesystem::exists(a + ".dirc", ec))
            return "there is no file " + a + "; the project's master file is " + a + ".dirc";
    }
    return {};
}

} // namespace

bool needsToolkit(int argc, char** argv)
{
    if (argc < 2) return true;
    const std::string cmd = argv[1];
    const Args rest(argv + 2, argv + argc);
    if (const CommandSpec* c = findCommand(cmd)) {
        for (const auto& a : rest)
            if (isHelp(a)) return false;
        return c->drawing && c->drawing(rest);
    }
    // A project to open in the windows; anything else the light program answers itself.
    return argc == 2 && cmd.rfind("-", 0) != 0 && looksLikeProject(cmd);
}

int dispatch(int argc, char** argv)
{
    // The readers of results, windows included, take the moving loads' walks from the engine.
    engine::installMovingResultSource();
    if (argc < 2) return runGui(argc, argv, {});
    const std::string cmd = argv[1];
    const Args rest(argv + 2, argv + argc);
    if (isVersion(cmd) || cmd == "version") {
        std::cout << versionText() << "\n";
        return 0;
    }
    if (cmd == "--man-page") { // for the build, which installs the manual page
        std::cout << manPage();
        return 0;
    }
    if (isHelp(cmd) || cmd == "help") {
        if (cmd == "help" && !rest.empty()) {
            if (const CommandSpec* c = findCommand(rest[0])) {
                std::cout << c->usage;
                return 0;
            }
        }
        printProgramHelp(std::cout);
        return 0;
    }
    if (const CommandSpec* c = findCommand(cmd)) {
        for (const auto& a : rest)
            if (isHelp(a)) {
                std::cout << c->usage;
                return 0;
            }
        if (const std::string problem = lineProblem(*c, rest); !problem.empty()) {
            std::cerr << "vkrq5 " << c->name << ": " << common::printableText(problem) << "\n" << c->usage;
            return 2;
        }
        return headless(c->run, rest);
    }
    if (argc == 2 && cmd.rfind("-", 0) != 0 && looksLikeProject(cmd)) return runGui(argc, argv, cmd);
    std::string m = "vkrq5: unknown command \"" + common::printableText(cmd) + "\"";
    if (const std::string n = nearestName(cmd, commandNames()); !n.empty()) m += "; did you mean \"" + n + "\"?";
    std::cerr << m << "\n(vkrq5 --help lists the commands)\n";
    return 2;
}

} // namespace vkr::app
