// Solutions under write faults: a full disk, a read-only project directory and links in
// the way. The command fails naming the file, the project's files are as they were and
// nothing is written outside the project.
#include "app/cli/Options.h"
#include "engine/SolveCommand.h"
#include "support/ProjectBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <sys/stat.h>

namespace vkr::engine {
namespace {

using test::ProjectBuilder;
namespace fs = std::filesystem;

using test::CommandResult;

CommandResult runSolve(const fs::path& master) { return test::runCommand(vkr::cli::solveCommand, {master.string()}); }

std::map<std::string, std::string> snapshot(const fs::path& dir) { return test::snapshotDirectory(dir); }

TEST(WriteFaults, AFullDiskStopsTheSolutionNamingTheFileWithTheProjectAsItWas)
{
    test::TempDir dir;
    const fs::path master = test::copyExample(dir);
    const auto before = snapshot(dir.path());
    CommandResult r;
    {
        // Room for the small record a solution writes first, not for its displacements.
        test::FileSizeLimit limit(256);
        r = runSolve(master);
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Cannot write the file FLOOR."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": File too large."), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("End of Solution"), std::string::npos);
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(WriteFaults, AReadOnlyProjectDirectoryStopsTheSolutionWithNothingChanged)
{
    test::TempDir dir;
    const fs::path master = test::copyExample(dir);
    const auto before = snapshot(dir.path());
    ::chmod(dir.path().c_str(), 0555);
    if (!test::permissionsHold(dir.path())) {
        ::chmod(dir.path().c_str(), 0755);
        GTEST_SKIP() << "this process writes into read-only directories (root)";
    }
    const CommandResult r = runSolve(master);
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Cannot write the file FLOOR."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Permission denied."), std::string::npos) << r.err;
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(WriteFaults, LinksInTheWayAreNeverWrittenThrough)
{
    test::TempDir dir, elsewhere;
    const fs::path master = test::copyExample(dir);
    const fs::path victim = elsewhere.path() / "victim";
    test::writeFile(victim, "precious");
    // Links named like a result, like a temporary of an older writer and like a block
    // file, all pointing outside the project.
    for (const char* name : {"FLOOR.ds01", "FLOOR.dirc.tmp~", "FLOOR.K1", "FLOOR.R01.tmp~", ".FLOOR.dirc.tmp"})
        fs::create_symlink(victim, dir.path() / name);
    const CommandResult r = runSolve(master);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(test::readFile(victim), "precious");
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator{}), 1);
    EXPECT_FALSE(fs::is_symlink(dir.path() / "FLOOR.ds01"));
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "FLOOR.ds01"));
}

} // namespace
} // namespace vkr::engine
