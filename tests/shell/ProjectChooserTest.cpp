#include "shell/ProjectChooser.h"
#include "store/DirectoryMemory.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vkr::test {
namespace {

// The remembered project is found in any letter case, opened and remembered again; the
// list refreshed after a copy keeps it selected; a directory that went away is the
// no-project state.
TEST(ProjectChooser, TheRememberedProjectIsSelectedOpenedAndKept)
{
    TempDir home, projects, other;
    copyExample(projects);
    writeFile(projects.path() / "ANOTHER.dirc", "");
    store::AppState state;
    state.Project.ProgramDir = home.dir();
    ui::ScriptedDialogs dialogs;
    shell::ProjectChooser chooser(state, dialogs);

    EXPECT_FALSE(chooser.activate());
    EXPECT_FALSE(state.hasProject());

    store::writeDirectoryMemory(home.dir(), {projects.dir(), "floor"});
    const auto listing = chooser.activate();
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->files, (std::vector<std::string>{"ANOTHER.dirc", "FLOOR.dirc"}));
    ASSERT_EQ(listing->selected, 1);
    ASSERT_TRUE(chooser.open(listing->files[1]));
    EXPECT_TRUE(chooser.projectOpen());
    EXPECT_EQ(store::readDirectoryMemory(home.dir())->projectName, "FLOOR");
    EXPECT_EQ(chooser.listing().selected, 1);

    // An empty master file cannot be read: the box names it and nothing stays open.
    EXPECT_FALSE(chooser.open("ANOTHER.dirc"));
    EXPECT_FALSE(chooser.projectOpen());
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_NE(dialogs.boxes()[0].text.find("The project cannot be opened."), std::string::npos);
    EXPECT_EQ(chooser.listing().selected, -1);

    EXPECT_EQ(chooser.changeDirectory(other.dir()).files.size(), 0u);
    EXPECT_EQ(state.Project.ProjectDir, other.dir());
}

} // namespace
} // namespace vkr::test
