// The rules the editors share, over every editor, then each editor's own cases.
#include "input/EntryEditor.h"
#include "input/EditorFixture.h"
#include "store/ModelViews.h"
#include "store/ProjectFiles.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vkr::input {
namespace {

using test::TempDir;
using ui::Answer;

// A project of 12 nodes, 17 elements and 3 material sets in cm and kg, its stores loaded
// as the project-data window loads them before opening `id`.
class Editors : public EditorFixture {
protected:
    void SetUp() override
    {
        test::prepareProject(state, dir, "grid");
        state.Control.ForceUnit = "KG";
        state.Control.LengthUnit = "CM";
        state.Control.NodeCount = 12;
        state.Control.ElementCount = 17;
        state.Control.MaterialSetCount = 3;
    }
    EntryEditor& open(ui::WindowId id)
    {
        state.clearStores();
        switch (id) {
        case ui::WindowId::Coordinates:
            store::LoadData(state, state.file(store::FileSlot::Coordinates), state.Control.NodeCount * 2,
                            store::RealsFrom1);
            break;
        case ui::WindowId::Boundary:
            store::LoadData(state, state.file(store::FileSlot::Boundary), state.Control.NodeCount * 3,
                            store::IntsFrom1);
            break;
        case ui::WindowId::Materials:
            store::LoadData(state, state.file(store::FileSlot::Materials), state.Control.MaterialSetCount * 8,
                            store::RealsFrom1);
            [[fallthrough]];
        default:
            store::LoadData(state, state.file(store::FileSlot::Elements), state.Control.ElementCount * 5,
                            store::IntsFrom1);
        }
        return start(id);
    }
    double real(int position) const { return state.RealStore[static_cast<std::size_t>(position)]; }
    int integer(int position) const { return state.IntStore[static_cast<std::size_t>(position)]; }
};

// ---- The shared rules, over every editor ------------------------------------------------

struct EditorCase {
    ui::WindowId id;
    const char* maximum; // the line naming the limit
    // An entry for item 2 that the editor accepts, box by box.
    std::vector<std::pair<std::string, std::string>> entry;
    std::vector<std::string> files; // what Close writes
};

class EveryEditor : public Editors, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(EveryEditor, ItemNumberCheckRefusesFractionsNegativesAndNumbersAboveTheCount)
{
    EntryEditor& e = open(GetParam().id);
    const std::string item = e.description().fields[static_cast<std::size_t>(e.itemField())].box;
    const int count = itemCount(state, e.description().item);
    for (const std::string& bad : std::vector<std::string>{std::to_string(count + 1), "1.5", "-1"}) {
        dialogs.clear();
        const Reply r = type(item, bad);
        ASSERT_EQ(dialogs.boxes().size(), 1u) << bad;
        EXPECT_EQ(dialogs.boxes()[0].title, "Warnning");
        EXPECT_EQ(dialogs.boxes()[0].text, e.description().invalidItem + "\n" + GetParam().maximum + "  " +
                                               std::to_string(count) + "\nPlease specify a new one.");
        EXPECT_EQ(entry(item), "") << bad;
        EXPECT_EQ(r.focus, item);
    }
    dialogs.clear();
    type(item, std::to_string(count));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_P(EveryEditor, KeysWalkTheFieldsAndTheLastFieldLeadsToOkOnlyWithAnItem)
{
    EntryEditor& e = open(GetParam().id);
    const auto& fields = e.description().fields;
    const std::vector<int> order = e.focusOrder();
    ASSERT_GE(order.size(), 2u);
    ASSERT_EQ(order.front(), e.itemField());
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
        EXPECT_EQ(e.key(order[k], Key::Enter).focus, fields[static_cast<std::size_t>(order[k + 1])].box);
        const bool dropDown = !fields[static_cast<std::size_t>(order[k])].choices.empty();
        EXPECT_EQ(e.key(order[k], Key::Down).focus,
                  dropDown ? std::nullopt : std::optional(fields[static_cast<std::size_t>(order[k + 1])].box));
        if (k > 0 && !dropDown) {
            EXPECT_EQ(e.key(order[k], Key::Up).focus, fields[static_cast<std::size_t>(order[k - 1])].box);
        }
    }
    const int last = order.back();
    const std::string itemBox = fields[static_cast<std::size_t>(e.itemField())].box;
    EXPECT_EQ(e.key(last, Key::Up).focus, fields[static_cast<std::size_t>(order[order.size() - 2])].box);
    EXPECT_EQ(e.key(last, Key::Down).focus, itemBox);
    EXPECT_EQ(e.key(last, Key::Enter).focus, std::nullopt) << "no item typed";
    for (const auto& [box, text] : GetParam().entry) type(box, text);
    EXPECT_EQ(e.key(last, Key::Enter).focus, e.description().okButton);
}

TEST_P(EveryEditor, OkStoresClearsAndCloseWritesWhatTheStoreWritesForTheSameData)
{
    EntryEditor& e = open(GetParam().id);
    const std::string itemBox = e.description().fields[static_cast<std::size_t>(e.itemField())].box;
    EXPECT_TRUE(e.ok().close) << "OK with no item closes";
    for (const std::string& f : GetParam().files) EXPECT_FALSE(std::filesystem::exists(dir.path() / f)) << f;

    enter(GetParam().entry);
    EXPECT_TRUE(state.DataChanged);
    for (std::size_t i = 0; i < e.description().fields.size(); ++i) {
        const Field& f = e.description().fields[i];
        if (f.role != Field::Role::Value && f.role != Field::Role::Item && f.role != Field::Role::Dimension) continue;
        if (!f.choices.empty()) {
            EXPECT_EQ(e.view().entry[i], f.choices.back()) << f.box;
        } else if (e.description().id != ui::WindowId::Materials) {
            EXPECT_EQ(e.view().entry[i], "") << f.box;
        }
    }
    EXPECT_EQ(entry(itemBox), "");
    if (e.description().previousRow) {
        EXPECT_EQ(previous(itemBox), "2");
    }

    // The same stores written by the store itself, into a second project.
    TempDir other;
    store::AppState copy = state;
    copy.Project.ProjectDir = other.dir();
    for (const SavedFile& f : e.description().saves) {
        copy.file(f.slot) = copy.fileName(f.extension);
        store::SaveData(copy, copy.file(f.slot), itemCount(copy, f.items) * f.perItem, f.kind);
    }
    const Reply closing = e.ok(); // an empty item: OK acts as Close
    EXPECT_TRUE(closing.close);
    EXPECT_FALSE(state.DataChanged);
    for (const std::string& f : GetParam().files) {
        ASSERT_TRUE(std::filesystem::exists(dir.path() / f)) << f;
        EXPECT_EQ(test::readFile(dir.path() / f), test::readFile(other.path() / f)) << f;
    }
}

TEST_P(EveryEditor, ClearEmptiesTheRowViewListsThePrintHeadFollowsTheList)
{
    EntryEditor& e = open(GetParam().id);
    const std::string itemBox = e.description().fields[static_cast<std::size_t>(e.itemField())].box;
    enter(GetParam().entry);
    for (const auto& [box, text] : GetParam().entry) type(box, text);
    EXPECT_EQ(e.clear().focus, itemBox);
    EXPECT_EQ(entry(itemBox), "");
    for (std::size_t k = 0; k < e.description().listings.size(); ++k) {
        const Listing& l = e.description().listings[k];
        const Reply r = e.viewList(k);
        EXPECT_TRUE(r.listFocus);
        EXPECT_TRUE(e.view().listEnabled);
        EXPECT_EQ(e.view().heading, l.heading(state));
        ASSERT_FALSE(e.view().list.empty()) << "item 2 holds data";
        for (const std::string& line : e.view().list) EXPECT_EQ(line.substr(0, 5).find_first_not_of(' '), 1u) << line;
        e.listLeft();
        EXPECT_FALSE(e.view().listEnabled);

        const std::size_t before = printer.lines().size();
        dialogs.queueAnswer(Answer::Cancel);
        EXPECT_FALSE(e.print(k));
        EXPECT_EQ(printer.lines().size(), before);
        ASSERT_TRUE(e.print(k));
        std::vector<std::string> printed;
        for (std::size_t p = before; p < printer.lines().size(); ++p) printed.push_back(printer.lines()[p].text);
        std::vector<std::string> head{l.printTitle};
        for (const std::string& h : l.heading(state)) head.push_back(h);
        head.push_back(std::string(static_cast<std::size_t>(l.rule), '-'));
        for (const std::string& h : head) EXPECT_NE(std::find(printed.begin(), printed.end(), h), printed.end()) << h;
        for (const std::string& line : e.view().list)
            EXPECT_NE(std::find(printed.begin(), printed.end(), line), printed.end()) << line;
    }
}

TEST_P(EveryEditor, SlashCopiesThePreviousEntryOnlyAsTheFirstCharacter)
{
    EntryEditor& e = open(GetParam().id);
    enter(GetParam().entry);
    for (std::size_t i = 0; i < e.description().fields.size(); ++i) {
        const Field& f = e.description().fields[i];
        if (!f.slashCopy) continue;
        type(f.box, "/");
        EXPECT_EQ(entry(f.box), previous(f.box)) << f.box;
        if (f.role == Field::Role::Item) continue;
        type(f.box, "5/");
        EXPECT_EQ(entry(f.box), "5/") << f.box;
    }
}

const EditorCase everyEditor[] = {
    {ui::WindowId::Coordinates,
     "==> Maximum nodes =",
     {{"TxtNodeNo", "2"}, {"TxtXcoor", "3.5"}, {"TxtYcoor", "-1"}},
     {"grid.coor"}},
    {ui::WindowId::Elements,
     "==> Maximum elements =",
     {{"TxtElemNo", "2"}, {"TxtStartNode", "2"}, {"TxtEndNode", "3"}},
     {"grid.elem"}},
    {ui::WindowId::HingeCodes,
     "==> Maximum elements =",
     {{"TxtElemNo", "2"}, {"CboHingeCode", "End_node"}, {"TxtElemList", "5"}},
     {"grid.elem"}},
    {ui::WindowId::Boundary,
     "==> Maximum nodes =",
     {{"TxtNodeNo", "2"}, {"CboZboun", "Locked"}, {"CboRotYboun", "Locked"}},
     {"grid.boun"}},
    {ui::WindowId::Materials,
     "==> Maximum material sets =",
     {{"TxtMatSet", "2"},
      {"TxtEmodulus", "210000"},
      {"TxtGmodulus", "90000"},
      {"TxtWidth_b", "30"},
      {"TxtDepth_d", "60"},
      {"TxtElemList", "1/4"}},
     {"grid.mate", "grid.elem"}},
};

INSTANTIATE_TEST_SUITE_P(Editors, EveryEditor, ::testing::ValuesIn(everyEditor), [](const auto& info) {
    return std::string(editorFor(info.param.id, store::AppState())->form);
});

// ---- Each editor's own cases ------------------------------------------------------------

TEST_F(Editors, CoordinateSeriesFillEveryIncrementAndTheLastStepTakesTheEndValues)
{
    struct Case {
        int a, k, b;
        std::vector<int> generated; // in order of i
    };
    const Case cases[] = {
        {1, 3, 10, {4, 7, 10}}, // node 10 is B itself
        {1, 3, 11, {4, 7, 10}}, // node 10 lies short of B and takes B's values
        {10, 3, 1, {7, 4, 1}},  // downwards
        {1, -2, 6, {3, 5}},     // -2 works like 2
        {1, 1, 5, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        open(ui::WindowId::Coordinates);
        const double xa = 0, ya = 0, xb = 8, yb = 4;
        enter({{"TxtNodeNo", std::to_string(c.a)},
               {"TxtXcoor", "0"},
               {"TxtYcoor", "0"},
               {"TxtNodeGen", std::to_string(c.k)}});
        enter({{"TxtNodeNo", std::to_string(c.b)}, {"TxtXcoor", "8"}, {"TxtYcoor", "4"}});
        const int m = static_cast<int>(c.generated.size());
        for (int i = 1; i <= m; ++i) {
            const int node = c.generated[static_cast<std::size_t>(i - 1)];
            EXPECT_DOUBLE_EQ(real(2 * node - 1), xa + (xb - xa) * i / m) << c.a << "->" << c.b << " node " << node;
            EXPECT_DOUBLE_EQ(real(2 * node), ya + (yb - ya) * i / m) << c.a << "->" << c.b << " node " << node;
        }
        EXPECT_EQ(real(2 * c.b - 1), 8.0) << "B keeps its entry";
        for (int n = 1; n <= 12; ++n) {
            const bool touched =
                n == c.a || n == c.b || std::find(c.generated.begin(), c.generated.end(), n) != c.generated.end();
            if (!touched) {
                EXPECT_EQ(real(2 * n - 1), 0.0) << "node " << n << " of " << c.a << "->" << c.b;
            }
        }
    }
    // The hand-worked case: nodes 2, 3, 4 at (2, 1), (4, 2), (6, 3).
    EXPECT_EQ(real(3), 2.0);
    EXPECT_EQ(real(4), 1.0);
    EXPECT_EQ(real(7), 6.0);
    EXPECT_EQ(real(8), 3.0);
}

TEST_F(Editors, AnIncrementWithADecimalPointIsRefusedAndNothingIsStored)
{
    open(ui::WindowId::Coordinates);
    type("TxtNodeNo", "3");
    type("TxtXcoor", "7");
    type("TxtNodeGen", "2.5");
    const Reply r = editor->ok();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Warning");
    EXPECT_EQ(dialogs.boxes()[0].text, "Invalid nodal generation is found.\nPlease specify a new one.");
    EXPECT_EQ(r.focus, "TxtNodeGen");
    EXPECT_EQ(real(5), 0.0);
    EXPECT_FALSE(state.DataChanged);
    EXPECT_EQ(previous("TxtNodeNo"), "0");
}

TEST_F(Editors, RecallShowsAStoredNodeUnlessASeriesIsOpen)
{
    open(ui::WindowId::Coordinates);
    enter({{"TxtNodeNo", "4"}, {"TxtXcoor", "2.50"}, {"TxtYcoor", ""}});
    enter({{"TxtNodeNo", "1"}, {"TxtXcoor", "1"}});
    type("TxtNodeNo", "4");
    editor->leave(field("TxtNodeNo"));
    EXPECT_EQ(previous("TxtNodeNo"), "4");
    EXPECT_EQ(previous("TxtXcoor"), "2.5");
    EXPECT_EQ(previous("TxtYcoor"), "0");
    editor->clear();
    enter({{"TxtNodeNo", "2"}, {"TxtXcoor", "1"}, {"TxtNodeGen", "1"}});
    type("TxtNodeNo", "4");
    editor->leave(field("TxtNodeNo"));
    EXPECT_EQ(previous("TxtNodeNo"), "2") << "the series start stays";
}

TEST_F(Editors, ViewStoresAHalfTypedEntryWithAValidItemFirst)
{
    open(ui::WindowId::Coordinates);
    type("TxtNodeNo", "5");
    type("TxtXcoor", "12345.678");
    type("TxtYcoor", "-0.5");
    editor->viewList();
    EXPECT_EQ(real(9), 12345.678);
    EXPECT_TRUE(state.DataChanged);
    EXPECT_EQ(editor->view().heading,
              (std::vector<std::string>{" Node      X-Coor      Y-Coor", "             (CM)        (CM)"}));
    EXPECT_EQ(editor->view().list[4], " 5       12345.68       -0.50");
    EXPECT_EQ(editor->view().list.size(), 12u);
    // An item number out of range is not stored by View.
    open(ui::WindowId::Coordinates);
    type("TxtXcoor", "4");
    editor->viewList();
    EXPECT_FALSE(state.DataChanged);
}

TEST_F(Editors, BoundaryCodesAreCopiedAlongASeriesButNotOntoItsEnd)
{
    struct Case {
        int k, b;
        std::vector<std::string> endCodes;
        std::vector<int> locked; // nodes with node 1's codes
    };
    const Case cases[] = {
        {1, 5, {"Locked", " ", "Free"}, {2, 3, 4}},
        {2, 6, {"Free", "Free", "Free"}, {3, 5}},
    };
    for (const Case& c : cases) {
        open(ui::WindowId::Boundary);
        enter({{"TxtNodeNo", "1"},
               {"CboZboun", "Locked"},
               {"CboRotXboun", "Locked"},
               {"CboRotYboun", "Locked"},
               {"TxtNodeGen", std::to_string(c.k)}});
        EXPECT_EQ(previous("CboZboun"), "L");
        enter({{"TxtNodeNo", std::to_string(c.b)},
               {"CboZboun", c.endCodes[0]},
               {"CboRotXboun", c.endCodes[1]},
               {"CboRotYboun", c.endCodes[2]}});
        for (int n = 2; n <= 12; ++n) {
            const bool locked = std::find(c.locked.begin(), c.locked.end(), n) != c.locked.end();
            for (int dof = 1; dof <= 3; ++dof) {
                int expected = locked ? 1 : 0;
                if (n == c.b) expected = c.endCodes[static_cast<std::size_t>(dof - 1)] == "Locked" ? 1 : 0;
                EXPECT_EQ(integer(3 * (n - 1) + dof), expected) << "node " << n << " dof " << dof;
            }
        }
    }
    editor->viewList();
    const std::string locked = std::string(11, ' ') + "L";
    EXPECT_EQ(editor->view().list.front(), " 1   " + locked + locked + locked);
    EXPECT_EQ(editor->view().list.size(), 3u) << "free nodes are not listed";
}

TEST_F(Editors, ElementSeriesShiftTheNodesUpwardsAndDownwardsAndStopAtAMissingNode)
{
    open(ui::WindowId::Elements);
    enter({{"TxtElemNo", "1"}, {"TxtStartNode", "1"}, {"TxtEndNode", "2"}, {"TxtNodeGen", "1"}});
    EXPECT_EQ(previous("TxtElemGen"), "1");
    enter({{"TxtElemNo", "5"}, {"TxtStartNode", "5"}, {"TxtEndNode", "6"}});
    const int expectedUp[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
    for (int e = 1; e <= 5; ++e) {
        EXPECT_EQ(integer(5 * (e - 1) + 1), expectedUp[e - 1][0]) << e;
        EXPECT_EQ(integer(5 * (e - 1) + 2), expectedUp[e - 1][1]) << e;
    }

    open(ui::WindowId::Elements);
    enter({{"TxtElemNo", "5"}, {"TxtStartNode", "5"}, {"TxtEndNode", "6"}, {"TxtNodeGen", "1"}});
    enter({{"TxtElemNo", "1"}, {"TxtStartNode", "1"}, {"TxtEndNode", "2"}});
    for (int e = 4, i = 1; e >= 2; --e, ++i) {
        EXPECT_EQ(integer(5 * (e - 1) + 1), 5 + i) << e;
        EXPECT_EQ(integer(5 * (e - 1) + 2), 6 + i) << e;
    }

    // Element 10 from nodes 9-10 with increment 1 to element 15: element 13 would need node 13.
    open(ui::WindowId::Elements);
    state.DataChanged = false;
    enter({{"TxtElemNo", "10"}, {"TxtStartNode", "9"}, {"TxtEndNode", "10"}, {"TxtNodeGen", "1"}});
    state.DataChanged = false;
    type("TxtElemNo", "15");
    type("TxtStartNode", "1");
    type("TxtEndNode", "2");
    const Reply r = editor->ok();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Warnning");
    EXPECT_EQ(dialogs.boxes()[0].text,
              "Element  13 connects from \nnodes  12 to  13 is invalid ?\nPlease specify a new connectivity.");
    EXPECT_EQ(r.focus, "TxtElemNo");
    EXPECT_EQ(integer(5 * 10 + 1), 10);
    EXPECT_EQ(integer(5 * 11 + 2), 12);
    EXPECT_EQ(integer(5 * 12 + 1), 0);
    EXPECT_EQ(previous("TxtElemNo"), "10") << "the series start stays for another try";
    EXPECT_TRUE(state.DataChanged) << "what the store took is saved on Close";
}

TEST_F(Editors, ElementNodesOutsideTheNodeCountAreRefused)
{
    open(ui::WindowId::Elements);
    for (const auto& [start, end, box, text] :
         std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
             {"0", "2", "TxtStartNode", "Invalid start_node no. is found ?"},
             {"1", "13", "TxtEndNode", "Invalid end_node no. is found ?"},
             {"1.5", "2", "TxtStartNode", "Invalid start_node no. is found ?"}}) {
        dialogs.clear();
        type("TxtElemNo", "3");
        type("TxtStartNode", start);
        type("TxtEndNode", end);
        EXPECT_EQ(editor->ok().focus, box);
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.boxes()[0].text, text + "\n==> Maximum nodes =  12\nPlease specify a new one.");
        EXPECT_EQ(integer(11), 0);
    }
}

TEST_F(Editors, HingeCodesGoToOneElementAListOrAllAndNoneRemovesThem)
{
    open(ui::WindowId::HingeCodes);
    state.IntStore[5 * 6 + 1] = 4; // element 7 runs from node 4 to node 5
    state.IntStore[5 * 6 + 2] = 5;
    type("TxtElemNo", "7");
    EXPECT_EQ(editor->view().labels.at("LblStartNode"), " 4");
    EXPECT_EQ(editor->view().labels.at("LblEndNode"), " 5");
    EXPECT_EQ(entry("CboHingeCode"), " ");
    editor->clear();

    enter({{"TxtElemNo", "a"}, {"CboHingeCode", "Both ends"}});
    for (int e = 1; e <= 17; ++e) EXPECT_EQ(integer(5 * (e - 1) + 4), 3) << e;
    enter({{"TxtElemNo", "a"}, {"CboHingeCode", "None (default)"}});
    for (int e = 1; e <= 17; ++e) EXPECT_EQ(integer(5 * (e - 1) + 4), 0) << e;

    enter({{"TxtElemNo", "2"}, {"CboHingeCode", "Start_node"}, {"TxtElemList", "1/7/3 16/12/2"}});
    std::vector<int> hinged;
    for (int e = 1; e <= 17; ++e)
        if (integer(5 * (e - 1) + 4) == 1) hinged.push_back(e);
    EXPECT_EQ(hinged, (std::vector<int>{1, 2, 4, 7, 12, 14, 16}));
    type("TxtElemNo", "4");
    EXPECT_EQ(entry("CboHingeCode"), "Start_node");
    EXPECT_EQ(editor->view().labels.at("LblHingeCode"), "S");
    editor->clear();

    enter({{"TxtElemNo", "4"}, {"CboHingeCode", "None (default)"}, {"TxtElemList", "20"}});
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text,
              "Invalid element no. 20 is found.\n==> Maximum elements =  17\nPlease specify a new one.");
    EXPECT_EQ(integer(5 * 3 + 4), 0);
    editor->viewList();
    EXPECT_EQ(editor->view().heading, std::vector<std::string>{" Elem   HingeCode"});
    EXPECT_EQ(editor->view().list,
              (std::vector<std::string>{" 1   " + std::string(7, ' ') + "S", " 2   " + std::string(7, ' ') + "S",
                                        " 7   " + std::string(7, ' ') + "S", " 12  " + std::string(7, ' ') + "S",
                                        " 14  " + std::string(7, ' ') + "S", " 16  " + std::string(7, ' ') + "S"}));
}

TEST_F(Editors, EachElementEditorWritesBackTheFieldsItDoesNotEdit)
{
    open(ui::WindowId::HingeCodes);
    enter({{"TxtElemNo", "3"}, {"CboHingeCode", "Both ends"}});
    ASSERT_TRUE(editor->close());
    open(ui::WindowId::Materials);
    enter({{"TxtMatSet", "2"}, {"TxtEmodulus", "1"}, {"TxtWidth_b", "1"}, {"TxtDepth_d", "1"}, {"TxtElemList", "3"}});
    ASSERT_TRUE(editor->close());
    open(ui::WindowId::Elements);
    enter({{"TxtElemNo", "3"}, {"TxtStartNode", "7"}, {"TxtEndNode", "8"}});
    enter({{"TxtElemNo", "3"}, {"TxtStartNode", "5"}, {"TxtEndNode", "6"}}); // entered twice: the second stays
    ASSERT_TRUE(editor->close());
    const std::vector<std::int32_t> records = test::readInt32s(dir.path() / "grid.elem");
    ASSERT_EQ(records.size(), 17u * 5);
    EXPECT_EQ(std::vector<std::int32_t>(records.begin() + 10, records.begin() + 15),
              (std::vector<std::int32_t>{5, 6, 2, 3, 0}));
}

TEST_F(Editors, ASaveThatFailsKeepsTheEditorOpenWithItsEntries)
{
    open(ui::WindowId::Coordinates);
    enter({{"TxtNodeNo", "2"}, {"TxtXcoor", "4"}});
    state.Project.ProjectDir = (dir.path() / "gone").string() + "/";
    const Reply r = editor->ok();
    EXPECT_FALSE(r.close);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Error !!!");
    EXPECT_NE(dialogs.boxes()[0].text.find("grid.coor"), std::string::npos) << dialogs.boxes()[0].text;
    EXPECT_TRUE(state.DataChanged);
    EXPECT_EQ(real(3), 4.0);
    state.Project.ProjectDir = dir.dir();
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(test::readDoubles(dir.path() / "grid.coor")[2], 4.0);
}

// A, I and J of a solid rectangle, worked out here from the textbook forms.
struct Rectangle {
    double area, inertia, torsion;
};
Rectangle rectangle(double b, double d)
{
    const double a = std::max(b, d), c = std::min(b, d);
    return {b * d, b * d * d * d / 12, a * c * c * c * (1.0 / 3 - 0.21 * (c / a) * (1 - std::pow(c / a, 4) / 12))};
}
// Full precision: rounding I to the four decimals shown once made a 0.2 x 0.4 m beam 3 %
// too stiff and a small J zero. The boxes show text that reads back exactly.
TEST_F(Editors, RectangularSetsStoreTheSectionAtFullPrecision)
{
    struct Case {
        const char *b, *d;
        bool torsion;
        bool tall;
    };
    const Case cases[] = {
        {"30", "60", true, true},   {"60", "30", true, false},   {"40", "40", true, true},    {"30", "60", false, true},
        {"0.2", "0.2", true, true}, {"0.2", "0.4", false, true}, {"0.15", "0.3", true, true}, {"25", "50", true, true},
    };
    for (const Case& c : cases) {
        open(ui::WindowId::Materials);
        type("TxtMatSet", "1");
        editor->leave(field("TxtMatSet"));
        type("TxtEmodulus", "210000");
        type("TxtGmodulus", "84000");
        if (c.torsion) editor->setFlag("ChkIncludeJ", true);
        type("TxtWidth_b", c.b);
        type("TxtDepth_d", c.d);
        EXPECT_EQ(editor->view().flags.at("PicRec1"), c.tall) << c.b << "x" << c.d;
        editor->ok();
        const double b = std::stod(c.b), d = std::stod(c.d);
        const Rectangle r = rectangle(b, d);
        EXPECT_DOUBLE_EQ(real(1), 210000);
        EXPECT_DOUBLE_EQ(real(2), r.area) << c.b << "x" << c.d;
        EXPECT_DOUBLE_EQ(real(3), r.inertia) << c.b << "x" << c.d;
        EXPECT_DOUBLE_EQ(real(4), 84000);
        EXPECT_DOUBLE_EQ(real(5), c.torsion ? r.torsion : 0.0) << c.b << "x" << c.d;
        EXPECT_EQ(real(6), 1.0);
        EXPECT_EQ(real(7), b);
        EXPECT_EQ(real(8), d);
        EXPECT_EQ(entry("TxtEmodulus"), "210000") << "E and G stay for the next set";
        EXPECT_EQ(entry("TxtGmodulus"), "84000");
    }
    // The last set was 25 x 50: "/" in the width box takes its dimensions.
    type("TxtMatSet", "2");
    type("TxtWidth_b", "/");
    EXPECT_EQ(entry("TxtWidth_b"), "25");
    EXPECT_EQ(entry("TxtDepth_d"), "");
    EXPECT_EQ(entry("TxtArea"), "1250");
    EXPECT_EQ(std::stod(entry("TxtInertia")), 25.0 * 50 * 50 * 50 / 12);
    // The worked values: 30 x 60 gives J = 370785.9375 exactly; a square 0.140833 b^4.
    EXPECT_DOUBLE_EQ(rectangle(30, 60).torsion, 370785.9375);
    EXPECT_NEAR(rectangle(40, 40).torsion / std::pow(40, 4), 0.140833, 1e-6);
    EXPECT_NEAR(rectangle(0.2, 0.4).inertia, 0.2 * 0.064 / 12, 1e-18) << "0.0010667, not the 0.0011 once shown";

    // A modulus carried to the next set is the one typed, not its 15-digit form.
    open(ui::WindowId::Materials);
    type("TxtMatSet", "1");
    editor->leave(field("TxtMatSet"));
    type("TxtEmodulus", "25000000");
    type("TxtGmodulus", "10416666.666666668");
    type("TxtWidth_b", "0.3");
    type("TxtDepth_d", "0.6");
    editor->ok();
    EXPECT_EQ(entry("TxtGmodulus"), "10416666.666666668");
    EXPECT_EQ(real(4), 10416666.666666668);
}

TEST_F(Editors, GeneralSetsAndTheirAssignmentToElements)
{
    open(ui::WindowId::Materials);
    type("TxtMatSet", "3");
    editor->leave(field("TxtMatSet"));
    EXPECT_EQ(editor->setFlag("OptGenSection", true).focus, "TxtArea");
    EXPECT_TRUE(editor->view().enabled[static_cast<std::size_t>(field("TxtArea"))]);
    EXPECT_FALSE(editor->view().visible[static_cast<std::size_t>(field("TxtWidth_b"))]);
    enter({{"TxtEmodulus", "2.1E6"},
           {"TxtArea", "0.12"},
           {"TxtInertia", "0.0016"},
           {"TxtGmodulus", "9E5"},
           {"TxtJtorsion", "0.0032"},
           {"TxtElemList", "a"}});
    for (int e = 1; e <= 17; ++e) EXPECT_EQ(integer(5 * (e - 1) + 3), 3) << e;
    EXPECT_EQ(previous("TxtArea"), "0.12");
    editor->viewList(0);
    EXPECT_EQ(editor->view().list[2],
              " 3   " + std::string("   2.10E+06   1.20E-01   1.60E-03   9.00E+05   3.20E-03") + "    ----");
    editor->viewList(1);
    EXPECT_EQ(editor->view().list[0], " 1   " + std::string(8, ' ') + "3");

    // Recall of a stored general set brings its moduli and its section kind back.
    editor->setFlag("OptRecSection", true);
    type("TxtMatSet", "3");
    const Reply r = editor->leave(field("TxtMatSet"));
    EXPECT_EQ(r.focus, "TxtArea");
    EXPECT_TRUE(editor->view().flags.at("OptGenSection"));
    EXPECT_EQ(entry("TxtEmodulus"), "2100000");
    EXPECT_TRUE(editor->view().flags.at("ChkIncludeJ"));

    // A list reaching past the elements stops at the first invalid number.
    enter({{"TxtMatSet", "1"}, {"TxtEmodulus", "1"}, {"TxtArea", "1"}, {"TxtElemList", "15/19"}});
    EXPECT_EQ(integer(5 * 14 + 3), 1);
    EXPECT_EQ(integer(5 * 16 + 3), 3) << "the end number was invalid: 16 and 17 keep their set";
    ASSERT_FALSE(dialogs.boxes().empty());
    EXPECT_EQ(dialogs.boxes().back().text,
              "Invalid element no. 19 is found.\n==> Maximum elements =  17\nPlease specify a new one.");
}

} // namespace
} // namespace vkr::input
