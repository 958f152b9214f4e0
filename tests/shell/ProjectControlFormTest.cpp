// "Project Control Data" without its window: what OK refuses, asks and leaves, and what
// editing the current project writes.
#include "shell/NewProject.h"
#include "store/ProjectFiles.h"
#include "store/TextRecords.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vkr;
using namespace vkr::test;
using shell::ProjectControlEntries;
using shell::ProjectControlOutcome;

namespace {

// A valid set of entries with the given name; system 1 counts as a selected structural system, and
// each test changes single fields from here.
ProjectControlEntries grid(const std::string& name) { return {name, "Two bays", "A. Engineer", "kN", "m", 1}; }

} // namespace

TEST(ProjectControlForm, RefusalsSayWhyAndLeaveTheProjectAsItWas)
{
    TempDir dir;
    store::AppState state;
    // OLD is made current so the tests can show that a refusal leaves it current.
    prepareProject(state, dir, "OLD");
    ui::ScriptedDialogs dialogs;
    // Constructed with false, as opposed to the true given in the editing test below.
    shell::ProjectControlForm form(state, dialogs, false);
    struct Case {
        ProjectControlEntries entries;
        ProjectControlOutcome outcome;
        std::string box;
    };
    ProjectControlEntries noSystem = grid("GRID"), quoted = grid("GRID");
    noSystem.system = 0;
    quoted.title = "The \"new\" deck";
    const Case cases[] = {
        {grid(""), ProjectControlOutcome::NameMissing, "Please specify the Master Filename"},
        {noSystem, ProjectControlOutcome::SystemMissing, "Please select Type of Structural System"},
        {quoted, ProjectControlOutcome::NotSaved, store::unstorableTextReason("\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        dialogs.clear();
        EXPECT_EQ(form.ok(c.entries), c.outcome);
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.boxes()[0].text, c.box);
        // After every refusal, the current project's name and directory are unchanged.
        EXPECT_EQ(state.Project.ProjectName, "OLD");
        EXPECT_EQ(state.Project.ProjectDir, dir.dir());
    }
}

TEST(ProjectControlForm, AProjectOfTheSameNameGoesOnlyWhenTheEngineerSaysSo)
{
    TempDir dir;
    store::AppState state;
    prepareProject(state, dir, "OLD");
    // GRID.dirc and GRID.coor are project files; GRID.txt is not, and must survive the
    // replacement.
    for (const char* ext : {".dirc", ".coor"}) std::ofstream(dir.path() / (std::string("GRID") + ext)) << "x";
    std::ofstream(dir.path() / "GRID.txt") << "the engineer's own notes";
    ui::ScriptedDialogs dialogs;
    shell::ProjectControlForm form(state, dialogs, false);

    dialogs.queueAnswer(ui::Answer::Cancel);
    // Cancel declines: the old files stay and OLD remains current.
    EXPECT_EQ(form.ok(grid("GRID")), ProjectControlOutcome::Declined);
    EXPECT_EQ(dialogs.boxes().back().text, "Project GRID already exists in this directory.\n"
                                           "Its files will be deleted. Continue ?");
    EXPECT_TRUE(fs::exists(dir.path() / "GRID.coor"));
    EXPECT_EQ(state.Project.ProjectName, "OLD");

    dialogs.queueAnswer(ui::Answer::Ok);
    // OK deletes GRID's project files, keeps the notes, and makes GRID current with the entered
    // title and system.
    EXPECT_EQ(form.ok(grid("GRID")), ProjectControlOutcome::Saved);
    EXPECT_FALSE(fs::exists(dir.path() / "GRID.coor"));
    EXPECT_FALSE(fs::exists(dir.path() / "GRID.dirc"));
    EXPECT_TRUE(fs::exists(dir.path() / "GRID.txt")) << "not a project file";
    EXPECT_EQ(state.Project.ProjectName, "GRID");
    EXPECT_EQ(state.Control.SystemType, 1);
    EXPECT_EQ(state.Control.ProjectTitle, "Two bays");
}

TEST(ProjectControlForm, ANewProjectWithoutADirectoryGoesIntoTheWorkingOne)
{
    TempDir dir;
    const fs::path before = fs::current_path();
    // The working directory is changed only for the call and restored before any check, so later
    // tests are not affected.
    fs::current_path(dir.path());
    store::AppState state;
    state.setClock(fixedClock());
    ui::ScriptedDialogs dialogs;
    shell::ProjectControlForm form(state, dialogs, false);
    EXPECT_EQ(form.ok(grid("GRID")), ProjectControlOutcome::Saved);
    fs::current_path(before);
    // The directory is stored canonical and ending in a slash, so the temporary path is resolved
    // before comparing.
    EXPECT_EQ(state.Project.ProjectDir, fs::canonical(dir.path()).string() + "/");
}

TEST(ProjectControlForm, EditingTheCurrentProjectWritesItsControlFile)
{
    TempDir dir;
    store::AppState state;
    prepareProject(state, dir, "GRID");
    state.Control.SystemType = 1;
    ui::ScriptedDialogs dialogs;
    shell::ProjectControlForm form(state, dialogs, true);
    ProjectControlEntries e = grid("GRID");
    e.title = "Three bays";
    // The title is written in double quotes in the control file, which is why a quote in a title
    // is refused.
    EXPECT_TRUE(form.saveControlData(e));
    EXPECT_TRUE(dialogs.boxes().empty());
    const std::string control = readFile(dir.path() / "GRID.cont");
    EXPECT_NE(control.find("\"Three bays\""), std::string::npos) << control;
    // A project being edited is never asked about replacing itself.
    EXPECT_EQ(form.ok(e), ProjectControlOutcome::Saved);
    EXPECT_TRUE(dialogs.boxes().empty());
}
