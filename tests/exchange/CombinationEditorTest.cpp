// The load-combinations editor: tables typed or pasted from a spreadsheet, checked by the
// rules every other path obeys, saved to the file the reports read.
#include "input/CombinationEditor.h"
#include "TwoSpans.h"
#include "reports/ReportCommon.h"
#include "store/ModelFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vkr::test {
namespace {

using input::CombinationEditor;

std::string fileText(const store::AppState& s)
{
    const std::filesystem::path p = std::filesystem::path(s.Project.ProjectDir) / store::extensionsFileName(s);
    return std::filesystem::exists(p) ? readFile(p) : std::string("(absent)");
}

TEST(CombinationEditor, ShowsTheStoredTablesAndSavesAPastedBlockThatTheReportsRead)
{
    // A rotational spring at the middle support and a semi-rigid end at the free-turning end
    // support: the model's own, never touched by this window (neither changes the moments
    // below: the middle support does not turn under both spans loaded, and a free end
    // carries no moment).
    TwoSpans t;
    store::ProjectExtensions stored = ulsCombinations();
    stored.springs = {{2, 0, 0, 1.0e3}};
    stored.endSprings = {{1, 5.0e5, std::nullopt, std::nullopt, std::nullopt}};
    store::writeExtensions(*t.p.open(), stored);
    auto s = t.solved();
    ui::ScriptedDialogs dialogs;
    CombinationEditor editor(*s, dialogs);
    ASSERT_TRUE(editor.open());
    EXPECT_EQ(editor.combinationColumns(), (std::vector<std::string>{"Name", "LC1", "LC2", "LC3", "LC4"}));
    ASSERT_EQ(editor.combinationCount(), 2);
    EXPECT_EQ(editor.combinationCell(0, 0), "ULS1");
    EXPECT_EQ(editor.combinationCell(0, 1), "1.4");
    EXPECT_EQ(editor.combinationCell(0, 2), "1.7");
    EXPECT_EQ(editor.combinationCell(0, 3), "");
    EXPECT_EQ(editor.envelopeCell(0, 1), "ULS1, ULS2");
    EXPECT_FALSE(editor.changed());

    // Two rows copied from a spreadsheet (tabs, CR LF, an empty cell), put in below the
    // others; a cell beyond the last case is dropped.
    EXPECT_EQ(editor.paste(2, 0, "ULS3\t1.2\t\t\t1.6\r\nSLS\t1\t1\t1\t1\t9\r\n"), 10);
    ASSERT_EQ(editor.combinationCount(), 4);
    editor.addEnvelope();
    editor.setEnvelopeCell(1, 0, "ALL");
    editor.setEnvelopeCell(1, 1, "ULS1; ULS3, LC2"); // a case as the tables name it
    EXPECT_TRUE(editor.changed());
    EXPECT_TRUE(editor.problems().empty()) << editor.problems().front();
    ASSERT_TRUE(editor.save());
    EXPECT_FALSE(editor.changed());

    const store::ProjectExtensions x = store::readExtensions(*s);
    ASSERT_EQ(x.combinations.size(), 4u);
    EXPECT_EQ(x.combinations[2], (store::NamedCombination{"ULS3", {{1, 1.2}, {4, 1.6}}}));
    EXPECT_EQ(x.combinations[3].factors.size(), 4u);
    EXPECT_EQ(x.envelopes[1], (store::Envelope{"ALL", {std::string("ULS1"), std::string("ULS3"), 2}}));
    EXPECT_EQ(x.springs, stored.springs);
    EXPECT_EQ(x.endSprings, stored.endSprings);
    // The saved combination through the report's reader: both spans loaded, the support
    // moment -(1.2 w + 1.6 q) L^2 / 8.
    const store::ModelArrays a = store::readModelArrays(*s, store::ModelReading::Drawing);
    const store::ElementResults r =
        reports::readSelectedElementResults(*s, reports::LoadSelection::namedCombination("ULS3"), a.elems());
    EXPECT_NEAR(r.record(1).force(r.record(1).sections() + 1, 2), -(1.2 * w + 1.6 * q) * L * L / 8, 1e-9);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST(CombinationEditor, AMovingLoadHasAColumnAfterTheCasesAndItsFactorsAreSaved)
{
    TwoSpans t;
    store::ProjectExtensions stored;
    stored.vehicles = {{"AX", {{10, 0}}, 0}};
    stored.lanes = {{"LANE1", {{{0, 0}}, {{1, 0}}}, 0.5}};
    stored.movingLoads = {{"TRUCK1", "AX", "LANE1", std::nullopt, 0.33}};
    stored.combinations = {{"ULS-M", {{1, 1.25}}, {{"TRUCK1", 1.75}}}};
    store::writeExtensions(*t.p.open(), stored);
    auto s = t.solved();
    ui::ScriptedDialogs dialogs;
    CombinationEditor editor(*s, dialogs);
    ASSERT_TRUE(editor.open());
    EXPECT_EQ(editor.combinationColumns(), (std::vector<std::string>{"Name", "LC1", "LC2", "LC3", "LC4", "TRUCK1"}));
    EXPECT_EQ(editor.combinationCell(0, 5), "1.75");
    editor.setCombinationCell(0, 5, "heavy");
    EXPECT_EQ(editor.problems(), std::vector<std::string>{"Combination row 1, TRUCK1: \"heavy\" is not a number."});
    editor.setCombinationCell(0, 5, "1.5");
    // A combination of the moving load alone.
    EXPECT_EQ(editor.paste(1, 0, "M-ONLY\t\t\t\t\t1\n"), 6);
    EXPECT_TRUE(editor.problems().empty()) << editor.problems().front();
    ASSERT_TRUE(editor.save());
    const store::ProjectExtensions x = store::readExtensions(*s);
    EXPECT_EQ(x.combinations, (std::vector<store::NamedCombination>{{"ULS-M", {{1, 1.25}}, {{"TRUCK1", 1.5}}},
                                                                    {"M-ONLY", {}, {{"TRUCK1", 1.0}}}}));
    EXPECT_EQ(x.movingLoads, stored.movingLoads);
    EXPECT_EQ(x.vehicles, stored.vehicles);
    EXPECT_EQ(x.lanes, stored.lanes);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST(CombinationEditor, NamesEveryProblemAndNeitherSaveNorLeaveLoseOrWriteAnything)
{
    TwoSpans t;
    auto s = t.solved();
    store::ProjectExtensions stored = ulsCombinations();
    stored.combinations[1].factors[8] = 2.0; // a case deleted since
    store::writeExtensions(*s, stored);
    const std::string before = fileText(*s);
    ui::ScriptedDialogs dialogs;
    CombinationEditor editor(*s, dialogs);
    ASSERT_TRUE(editor.open());
    // The deleted case keeps its column, so its factor is seen rather than dropped.
    EXPECT_EQ(editor.combinationColumns().back(), "LC8");
    EXPECT_EQ(editor.combinationCell(1, 5), "2");

    editor.addCombination();
    editor.setCombinationCell(2, 0, "ULS1");
    editor.setCombinationCell(2, 1, "1,4");
    editor.addCombination();
    editor.setCombinationCell(3, 0, "12");
    editor.setCombinationCell(3, 2, "1");
    editor.addCombination(); // left blank: no combination, no problem
    editor.addEnvelope();
    editor.setEnvelopeCell(1, 0, "E");
    editor.setEnvelopeCell(1, 1, "NONE, 7");
    const std::vector<std::string> expected = {
        "Combination row 3, LC1: \"1,4\" is not a number.",
        "The combination \"ULS2\" names load case 8, which the project does not have.",
        "The name \"ULS1\" is used twice; every combination and envelope needs its own.",
        "The combination \"ULS1\" has no factor.",
        "The combination name \"12\" would read as a load case's number; give it a name with a letter.",
        "The envelope \"E\" names combination \"NONE\", which the project does not have.",
        "The envelope \"E\" names load case 7, which the project does not have.",
    };
    EXPECT_EQ(editor.problems(), expected);

    EXPECT_FALSE(editor.save());
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text.rfind("Nothing was saved:\n\nCombination row 3", 0), 0u);
    EXPECT_EQ(fileText(*s), before);

    // Leaving with changes that cannot be saved asks; Cancel stays, OK leaves them unsaved.
    dialogs.clear();
    dialogs.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(editor.leave());
    EXPECT_EQ(dialogs.boxes().at(0).buttons, ui::Buttons::OkCancel);
    dialogs.queueAnswer(ui::Answer::Ok);
    EXPECT_TRUE(editor.leave());
    EXPECT_EQ(fileText(*s), before);
}

TEST(CombinationEditor, ADamagedFileIsNamedAndLeftAsItIs)
{
    TwoSpans t;
    auto s = t.solved();
    const auto path = std::filesystem::path(s->Project.ProjectDir) / store::extensionsFileName(*s);
    writeFile(path, "{\"version\": 1, \"combinations\": [");
    ui::ScriptedDialogs dialogs;
    CombinationEditor editor(*s, dialogs);
    EXPECT_FALSE(editor.open());
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_NE(dialogs.boxes()[0].text.find("SPANS.ext.json"), std::string::npos) << dialogs.boxes()[0].text;
    EXPECT_TRUE(editor.leave());
    EXPECT_EQ(readFile(path), "{\"version\": 1, \"combinations\": [");
}

} // namespace
} // namespace vkr::test
