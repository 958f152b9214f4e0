// The program's command line as a user meets it: help and version, every command's
// --help, and the messages for a mistyped command, a mistyped option, a project named
// without its ".dirc" and windows asked for without a display.
#include "app/CommandTable.h"
#include "app/Commands.h"
#include "app/cli/Options.h"
#include "design/DesignCommand.h"
#include "graphics/PlotCommand.h"
#include "support/QtApp.h"
#include "support/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

using namespace vkr;
using namespace vkr::test;

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

Outcome run(std::vector<std::string> words)
{
    words.insert(words.begin(), "vkrq5");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    const int code = app::dispatch(static_cast<int>(words.size()), argv.data());
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {code, out.str(), err.str()};
}

bool needsToolkit(std::vector<std::string> words)
{
    words.insert(words.begin(), "vkrq5");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return app::needsToolkit(static_cast<int>(words.size()), argv.data());
}

} // namespace

TEST(CommandLine, HelpVersionAndEveryCommandsUsageComeFromOneTable)
{
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("vkrq5 1.", 0), 0u) << version.out;
    EXPECT_EQ(run({"-V"}).out, version.out);

    for (const auto& asked : {std::vector<std::string>{"--help"}, {"help"}, {"-h"}}) {
        const Outcome help = run(asked);
        EXPECT_EQ(help.code, 0);
        for (const app::CommandSpec& c : app::commandTable())
            EXPECT_NE(help.out.find(std::string("  ") + c.name + " "), std::string::npos) << c.name;
    }
    for (const app::CommandSpec& c : app::commandTable()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run({c.name, "--help"}).out, c.usage);
        EXPECT_EQ(run({"help", c.name}).out, c.usage);
        EXPECT_FALSE(needsToolkit({c.name, "--help"}));
    }
    EXPECT_EQ(app::findCommand("design")->usage, std::string(vkr::cli::DesignUsage));
    EXPECT_EQ(app::findCommand("plot")->usage, std::string(vkr::cli::PlotUsage));
}

TEST(CommandLine, SlipsAreNamedWithTheNearestValidWord)
{
    TempDir dir;
    const fs::path master = copyExample(dir);
    const std::string stem = (master.parent_path() / master.stem()).string();
    struct Case {
        std::vector<std::string> words;
        std::string said;
    };
    const Case cases[] = {
        {{"solv", master.string()}, "vkrq5: unknown command \"solv\"; did you mean \"solve\"?"},
        {{"sovle"}, "did you mean \"solve\"?"},
        {{"gen", "x.json"}, "did you mean \"generate\"?"},
        {{"report", master.string(), "stresses", "--cse", "1"},
         "vkrq5 report: unknown option \"--cse\"; did you mean \"--case\"?\nusage: vkrq5 report"},
        {{"design", "--fc", "208", "--hepl"}, "unknown option \"--hepl\"; did you mean \"--help\"?"},
        {{"solve", stem}, "vkrq5 solve: there is no file " + stem + "; the project's master file is " + stem + ".dirc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        const Outcome r = run(c.words);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const Outcome far = run({"xyzzy", "a"});
    EXPECT_EQ(far.code, 2);
    EXPECT_EQ(far.err, "vkrq5: unknown command \"xyzzy\"\n(vkrq5 --help lists the commands)\n");
    // Nothing of the project was touched by the refused lines.
    EXPECT_EQ(run({"check", master.string()}).code, 0);
}

TEST(CommandLine, WhatOnlyTheWindowsProgramDoesAndNoDisplay)
{
    EXPECT_TRUE(needsToolkit({}));
    EXPECT_TRUE(needsToolkit({"ex/FLOOR.dirc"}));
    EXPECT_TRUE(needsToolkit({"plot", "ex/FLOOR.dirc", "--show", "geometry", "--png", "g.png"}));
    EXPECT_TRUE(needsToolkit({"report", "ex/FLOOR.dirc", "stresses", "--pdf", "s.pdf"}));
    EXPECT_TRUE(needsToolkit({"design", "--png", "s.png"}));
    for (const auto& light : {std::vector<std::string>{"help"},
                              {"--version"},
                              {"solv"},
                              {"report", "x", "stresses"},
                              {"design", "--fc", "208"},
                              {"generate", "d.json", "out"}})
        EXPECT_FALSE(needsToolkit(light)) << light[0];

    // The windows without a display: one line and exit code 1, never the toolkit's abort.
    std::string saved[3];
    const char* names[3] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(names[i])) saved[i] = v;
        unsetenv(names[i]);
    }
    const Outcome r = run({});
    for (int i = 0; i < 3; ++i)
        if (!saved[i].empty()) setenv(names[i], saved[i].c_str(), 1);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "vkrq5: there is no display to show the windows on (DISPLAY is not set); the commands without "
                     "windows work anywhere: vkrq5 --help\n");
}

TEST(CommandLine, InfluenceDrawsItsSurfaceToAPngBesideItsCsv)
{
    EXPECT_TRUE(needsToolkit({"influence", "ex/FLOOR.dirc", "--node", "8", "--png", "i.png"}));
    EXPECT_FALSE(needsToolkit({"influence", "ex/FLOOR.dirc", "--node", "8", "--csv", "i.csv"}));
    qtApp();
    TempDir dir;
    const fs::path master = copyExample(dir);
    const fs::path png = dir.path() / "influence.png", csv = dir.path() / "influence.csv";
    const Outcome r = run({"influence", master.string(), "--element", "2", "--station", "0", "--force", "M", "--png",
                           png.string(), "--csv", csv.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Written " + png.string() + "."), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(csv));
    QImage picture(QString::fromStdString(png.string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 8784 * 192 / 1440);

    // A picture that cannot be written leaves nothing behind and says so.
    const fs::path nowhere = dir.path() / "missing" / "i.png";
    const Outcome bad = run({"influence", master.string(), "--node", "8", "--png", nowhere.string()});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("Cannot write the file i.png"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(nowhere));
}
