#pragma once
#include "app/Commands.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Every command of the program in one table: its name, what it does in one line, its
// usage and the options it takes. The program's help, each command's --help, the man page
// and the messages for an unknown command or option all come from here, so they cannot
// drift apart; the run functions interpret the values.
namespace vkr::app {

struct CommandSpec {
    const char* name;
    const char* summary; // one line
    const char* usage;   // "usage: vkrq5 NAME ..." and its option lines
    std::vector<std::string_view> options;
    int (*run)(const Args&, std::ostream&, std::ostream&);
    // Whether this invocation draws or prints (needs the toolkit); null: never.
    bool (*drawing)(const Args&);
    // Whether the first argument that is not an option is a project's master file.
    bool takesProject;
};

const std::vector<CommandSpec>& commandTable();
const CommandSpec* findCommand(std::string_view name);

// The name among `names` closest to `word` (a slip of a letter or two), or "".
std::string nearestName(std::string_view word, const std::vector<std::string>& names);

// "vkrq5 1.0 (commit 1a2b3c4)": the version CMake was given and the checkout it was built
// from, when there was one.
std::string versionText();
// The program's usage: the window form and every command with its summary.
void printProgramHelp(std::ostream& out);
// The manual page (roff, section 1), written from the same table.
std::string manPage();

} // namespace vkr::app
