// What guards a solution from other programs and from itself: one run per project, the
// leftovers of writers that died, and a run stopped by the user.
#include "app/cli/Options.h"
#include "common/Durability.h"
#include "engine/SolutionDriver.h"
#include "engine/SolveCommand.h"
#include "store/ResultFiles.h"
#include "support/ProjectBuilder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace vkr::test {
namespace {

void cantilever(ProjectBuilder& p)
{
    p.loadCase(1).nodal = {{static_cast<double>(twoMemberCantilever(p)), 1, -10.0}};
    p.write();
}

TEST(SolutionGuard, ASecondSolutionOfTheSameProjectRefusesAtOnceAndTouchesNothing)
{
    ProjectBuilder p;
    cantilever(p);
    ASSERT_TRUE(solveComplete(p).ok);
    const auto before = snapshotDirectory(p.dir().path());
    {
        // Another program holds the project.
        auto held = common::ProjectLock::tryAcquire(p.dir().path(), "P");
        ASSERT_TRUE(held);
        EXPECT_FALSE(common::ProjectLock::tryAcquire(p.dir().path(), "P"));
        // A project of another name in the same directory is free.
        EXPECT_TRUE(common::ProjectLock::tryAcquire(p.dir().path(), "Q"));
        const CommandResult solve = runCommand(vkr::cli::solveCommand, {p.master().string()});
        EXPECT_EQ(solve.code, 1);
        EXPECT_NE(solve.err.find(engine::ProjectBusyText), std::string::npos) << solve.err;
        const auto stress = solveStressOnly(p);
        EXPECT_FALSE(stress.ok);
        ASSERT_TRUE(stress.failure);
        EXPECT_EQ(stress.failure->message, engine::ProjectBusyText);
        auto s = p.open();
        EXPECT_EQ(store::readDisplacements(*s, 1, 3).count(), 9) << "the earlier results stay readable";
    }
    // The lock is gone with its holder and leaves no file.
    EXPECT_EQ(snapshotDirectory(p.dir().path()), before);
    EXPECT_TRUE(solveComplete(p).ok);
}

pid_t deadProcess()
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(SolutionGuard, LeftoversOfDeadWritersGoLiveOnesStay)
{
    ProjectBuilder p;
    cantilever(p);
    const std::string dead = std::to_string(deadProcess()), live = std::to_string(::getpid());
    const fs::path dir = p.dir().path();
    const std::vector<std::string> gone = {".P.ds01.vkr-" + dead + "-a1B2c3", ".P.dirc.vkr-" + dead + "-zzzzzz"};
    const std::vector<std::string> kept = {".P.ds01.vkr-" + live + "-a1B2c3", ".P.ds01.vkr-XXa1B2",
                                           "P.vkr-" + dead + "-x", ".P.vkr-lock-" + dead};
    for (const auto& name : gone) writeFile(dir / name, "half");
    for (const auto& name : kept) writeFile(dir / name, "keep");
    fs::create_directory(dir / (".P.import.vkr-" + dead + "-Qw3rty"));
    writeFile(dir / (".P.import.vkr-" + dead + "-Qw3rty") / "P.coor", "half");

    ASSERT_TRUE(solveComplete(p).ok);
    for (const auto& name : gone) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_FALSE(fs::exists(dir / (".P.import.vkr-" + dead + "-Qw3rty")));
}

// The user closes the program during a run: it stops where the next stage begins. Stopped
// before it touched a file, the earlier results stand; later, what it had deleted or
// half-written is never shown as a result.
TEST(SolutionGuard, AStoppedRunLeavesNoResultAReaderShows)
{
    for (int stopAt : {1, 2, 3}) {
        ProjectBuilder p;
        cantilever(p);
        ASSERT_TRUE(solveComplete(p).ok);
        auto s = p.open();
        int lines = 0;
        engine::SolutionDriver* self = nullptr;
        engine::SolutionDriver driver(*s, [&] {
            if (++lines == stopAt) self->requestStop();
        });
        self = &driver;
        EXPECT_FALSE(driver.runComplete()) << stopAt;
        EXPECT_FALSE(driver.running());
        ASSERT_TRUE(driver.failure());
        EXPECT_NE(driver.failure()->message.find("stopped before it finished"), std::string::npos)
            << driver.failure()->message;
        auto reread = p.open();
        if (stopAt == 1) {
            EXPECT_EQ(store::readDisplacements(*reread, 1, 3).count(), 9);
            EXPECT_EQ(store::readReactions(*reread, store::Combination, 1).rows.size(), 1u);
        } else {
            EXPECT_THROW(store::readDisplacements(*reread, 1, 3), store::NoResults) << stopAt;
            EXPECT_THROW(store::readReactions(*reread, store::Combination, 1), store::NoResults) << stopAt;
        }
        EXPECT_TRUE(solveComplete(p).ok) << "the next run solves as always";
    }
}

} // namespace
} // namespace vkr::test
