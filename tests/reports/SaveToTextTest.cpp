/*
 * Exercises the report text-save helpers through scripted dialogs that record every box shown and
 * replay answers queued in advance. The name check and the panel's label builders are tested as
 * plain functions. The save itself is checked for the bytes it writes, its closing message, its
 * overwrite question and its refusals. Each case reads the recorded boxes in order to see exactly
 * which message the user would have met, and compares its text and title whole.
 */
#include "reports/SaveToText.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vkr::test {
namespace {

// The warning is compared whole, including the 17 spaces before the character list, so any change
// to its spacing or wording fails every case of the loop below.
const std::string renameText = "A Filename cannot contain any of the following characters:\n" + std::string(17, ' ') +
                               "\\  /  .  ,  ;  :  *  \"   <  >  |";

TEST(SaveFileName, ForbiddenCharactersResetTheNameToTheProject)
{
    // Each string puts one refused character between two letters; "a b" shows a space is refused
    // too, although the message's list does not show it.
    for (const char* bad : {"a\\b", "a/b", "a.b", "a,b", "a;b", "a:b", "a*b", "a\"b", "a>b", "a<b", "a|b", "a b"}) {
        ui::ScriptedDialogs d;
        // A refused name falls back to the project name given as second argument, with exactly one
        // warning box per refusal.
        EXPECT_EQ(reports::checkSaveFileName(bad, "CANTI", d), "CANTI") << bad;
        ASSERT_EQ(d.boxes().size(), 1u) << bad;
        EXPECT_EQ(d.boxes()[0].text, renameText);
        EXPECT_EQ(d.boxes()[0].title, "Please Rename ...");
    }
    ui::ScriptedDialogs d;
    EXPECT_EQ(reports::checkSaveFileName("Result_1", "CANTI", d), "Result_1");
    // An empty name comes back unchanged and raises no box here, unlike saveTableToText further
    // down, which refuses it.
    EXPECT_EQ(reports::checkSaveFileName("", "CANTI", d), "");
    // Both calls share one d, so an empty list proves that neither accepted name warned.
    EXPECT_TRUE(d.boxes().empty());
}

TEST(SaveFileName, PanelLabels)
{
    // A trailing slash is added only when missing, so both spellings give the same label.
    EXPECT_EQ(reports::destinationText("/home/eng/projects"), "Destination : /home/eng/projects/");
    EXPECT_EQ(reports::destinationText("/home/eng/projects/"), "Destination : /home/eng/projects/");
    EXPECT_EQ(reports::currentProjectText("CANTI"), "Current Project : CANTI");
    EXPECT_EQ(reports::nameFromPickedFile("DISP.TXT"), "DISP");
    // The name stops at the first dot, so "a.b.txt" gives "a", and a leading dot leaves an empty
    // name.
    EXPECT_EQ(reports::nameFromPickedFile("a.b.txt"), "a");
    EXPECT_EQ(reports::nameFromPickedFile(".txt"), "");
}

struct SavePanel : ::testing::Test {
    TempDir dir;
    ui::ScriptedDialogs d;
    // Fixed-width rows that must reach the file verbatim, each ended with CR LF.
    const std::vector<std::string> lines{"    1     0.00000", "    2    -0.00500"};
};

TEST_F(SavePanel, WritesTheLinesWithCrLfAndReportsTheEnd)
{
    // The extension is appended as upper-case ".TXT" to the name exactly as given.
    EXPECT_EQ(reports::saveFilePath(dir.path().string(), "DISP"), dir.path().string() + "/DISP.TXT");
    ASSERT_TRUE(reports::saveTableToText(d, dir.path().string(), "DISP", lines));
    EXPECT_EQ(readFile(dir.path() / "DISP.TXT"), "    1     0.00000\r\n    2    -0.00500\r\n");
    ASSERT_EQ(d.boxes().size(), 1u);
    EXPECT_EQ(d.boxes()[0].text, "      Process finished ...");
    EXPECT_EQ(d.boxes()[0].title, "Save File Message ...");
}

TEST_F(SavePanel, AnExistingFileIsReplacedOnlyAfterOk)
{
    // The old file is spelt in lower case, yet saving "DISP" still asks, so the existence check
    // matches the name regardless of letter case.
    writeFile(dir.path() / "disp.txt", "old");
    d.queueAnswer(ui::Answer::Cancel);
    // Cancel makes the save return false and leaves the old contents and name as they were.
    EXPECT_FALSE(reports::saveTableToText(d, dir.dir(), "DISP", lines));
    EXPECT_EQ(readFile(dir.path() / "disp.txt"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DISP.TXT"));
    ASSERT_EQ(d.boxes().size(), 1u);
    EXPECT_EQ(d.boxes()[0].text, "Old file exists,  Overwrite it ?");
    EXPECT_EQ(d.boxes()[0].title, "Message");
    EXPECT_EQ(d.boxes()[0].buttons, ui::Buttons::OkCancel);

    d.queueAnswer(ui::Answer::Ok);
    EXPECT_TRUE(reports::saveTableToText(d, dir.dir(), "DISP", lines));
    EXPECT_EQ(readFile(dir.path() / "DISP.TXT"), "    1     0.00000\r\n    2    -0.00500\r\n");
    // After OK the old lower-case file is gone, so the file is replaced rather than a second one
    // created beside it.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "disp.txt")); // one file, spelt as typed
}

TEST_F(SavePanel, NamesThatWouldLeaveTheDirectoryAreRefused)
{
    // An empty name, a name climbing to the parent and a dotted name are each refused with the
    // rename box.
    for (const char* bad : {"", "../x", "a.b"}) {
        EXPECT_FALSE(reports::saveTableToText(d, dir.dir(), bad, lines)) << bad;
        EXPECT_EQ(d.boxes().back().title, "Please Rename ...");
    }
    // Nothing at all is created by the refusals.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

} // namespace
} // namespace vkr::test
