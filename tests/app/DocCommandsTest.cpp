// Every command the documentation shows, run as written: "~" is a scratch home,
// "docs/" the documentation's own folder and "PATH/NAME.dirc" a copy of the example.
// Lines that show a command's syntax (with [options]) are not commands to run.
#include "app/Commands.h"
#include "support/QtApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

using namespace vkr;
using namespace vkr::test;

namespace {

// Splits a shell line into its words; double quotes group words.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::string w;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted, any = true;
        else if (c == ' ' && !quoted) {
            if (any) out.push_back(w);
            w.clear(), any = false;
        } else w += c, any = true;
    }
    if (any) out.push_back(w);
    return out;
}

std::vector<std::string> documentedCommands()
{
    std::vector<std::string> commands;
    const std::regex block(R"(^    (vkrq5 .*)$)"),
        inline_(R"(`(vkrq5 (generate|solve|plot|report|design|import|export|check|info) [^`]*)`)");
    for (const char* doc : {"bridge-deck.md", "guide.md", "model-format.md"}) {
        std::ifstream in(fs::path(VKR_SOURCE_DIR) / "docs" / doc);
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_match(line, m, block)) commands.push_back(m[1]);
            for (auto it = std::sregex_iterator(line.begin(), line.end(), inline_); it != std::sregex_iterator(); ++it)
                commands.push_back((*it)[1]);
        }
    }
    // Syntax lines and placeholders for a user's own files are not runnable as they stand.
    std::erase_if(commands, [](const std::string& c) {
        return c.find('[') != std::string::npos || c.find("FILE") != std::string::npos ||
               c.find(" DIR") != std::string::npos;
    });
    return commands;
}

} // namespace

TEST(DocCommands, EveryDocumentedCommandRunsAsWritten)
{
    qtApp();
    TempDir home;
    const fs::path example = copyExample(home);
    fs::create_directories(home.path() / "vkrq5-example");
    for (const auto& f : fs::directory_iterator(example.parent_path()))
        if (f.is_regular_file()) fs::copy_file(f.path(), home.path() / "vkrq5-example" / f.path().filename());
    const auto commands = documentedCommands();
    ASSERT_GE(commands.size(), 8u);
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(),
                            [](const std::string& c) { return c.find("--name DECK3") != std::string::npos; }));
    const fs::path cwd = fs::current_path();
    fs::current_path(home.path());
    for (std::string command : commands) {
        // Solve the example before the reports and designs that read its results.
        static bool solved = false;
        std::vector<std::string> w = words(command);
        for (std::string& a : w) {
            if (a.rfind("~/", 0) == 0) a = (home.path() / a.substr(2)).string();
            if (a.rfind("docs/", 0) == 0) a = (fs::path(VKR_SOURCE_DIR) / a).string();
            if (a == "PATH/NAME.dirc") a = example.string();
        }
        if (!solved) {
            std::vector<std::string> s = {"vkrq5", "solve", example.string()};
            std::vector<char*> argv;
            for (auto& x : s) argv.push_back(x.data());
            ASSERT_EQ(app::dispatch(static_cast<int>(argv.size()), argv.data()), 0);
            std::vector<std::string> s2 = {"vkrq5", "solve", (home.path() / "vkrq5-example" / "FLOOR.dirc").string()};
            argv.clear();
            for (auto& x : s2) argv.push_back(x.data());
            ASSERT_EQ(app::dispatch(static_cast<int>(argv.size()), argv.data()), 0);
            solved = true;
        }
        std::vector<char*> argv;
        for (auto& x : w) argv.push_back(x.data());
        EXPECT_EQ(app::dispatch(static_cast<int>(argv.size()), argv.data()), 0) << command;
    }
    fs::current_path(cwd);
}
