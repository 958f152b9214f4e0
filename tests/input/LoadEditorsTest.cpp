// The load editors' own rules (the value checks of the nodal editors, their series, the
// sorted element-load lists) and what their Close leaves on disk for a load case.
#include "input/EditorData.h"
#include "input/EditorFixture.h"
#include "input/EntryEditor.h"
#include "input/MainData.h"
#include "store/LoadCases.h"
#include "store/ModelFiles.h"
#include "store/ProjectFiles.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vkr::input {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using ui::WindowId;

// Five nodes, nine elements (element e from node e to e + 1, the last ones folded back),
// node 3 locked in Z and node 5 clamped; kN and m.
struct LoadEditors : EditorFixture {
    // Builds on disk and in the control state the five-node, nine-element model described above,
    // so every test starts from the same boundary and element files of project "grid".
    void SetUp() override
    {
        test::prepareProject(state, dir, "grid");
        state.Control.ForceUnit = "kN";
        state.Control.LengthUnit = "m";
        state.Control.NodeCount = 5;
        state.Control.ElementCount = 9;
        // Boundary codes are three int32 values per node, 5 × 3 = 15, all 0 to start; a 1 marks a
        // locked degree of freedom.
        std::vector<std::int32_t> codes(15, 0);
        // Index 2 × 3 + 0 = 6 is the first code of node 3, its Z lock, which the editors report
        // when a Z-force is typed at node 3.
        codes[2 * 3 + 0] = 1;
        // Indexes 12 to 14 set all three codes of node 5, so the Z-force and both moments are
        // locked there.
        for (int d = 0; d < 3; ++d) codes[4 * 3 + d] = 1;
        test::writeInt32s(dir.path() / "grid.boun", codes);
        state.file(store::FileSlot::Boundary) = "grid.boun";
        std::vector<std::int32_t> elements;
        for (int e = 1; e <= 9; ++e) {
            // Each element record is five int32 values: the start node, start + 1, then 1, 0, 0.
            // The start cycles 1 to 4, so e = 5 gives nodes 1-2 and e = 8 gives 4-5, which is why
            // element 4 later shows nodes 4 and 5.
            const int start = (e - 1) % 4 + 1;
            elements.insert(elements.end(), {start, start + 1, 1, 0, 0});
        }
        test::writeInt32s(dir.path() / "grid.elem", elements);
        state.file(store::FileSlot::Elements) = "grid.elem";
        // Called last, once units, counts and both file slots are set, so that what it saves
        // carries them.
        store::SaveControlAndDircectory(state);
    }
    EntryEditor& open(WindowId id)
    {
        // Prepares the window's editor on the fixture state, then starts it and hands back the
        // running editor.
        prepareEditor(state, id);
        return start(id);
    }
    // The real store is read from index 1: node n, degree d (1 = Z, 2 = about X, 3 = about Y) sits
    // at 3(n - 1) + d, so Z at node 2 is index 4.
    double nodal(int node, int dof) const { return state.RealStore[static_cast<std::size_t>(3 * (node - 1) + dof)]; }
    // The element-load list in the real store: (element, value[, distance]) per record.
    std::vector<std::vector<double>> records(int width) const
    {
        std::vector<std::vector<double>> list;
        // RealStore[0] holds the record count and the records follow from index 1; with width 3,
        // record r = 1 reads indexes 4 to 6.
        for (int r = 0; r < static_cast<int>(state.RealStore[0]); ++r) {
            std::vector<double> rec;
            for (int f = 1; f <= width; ++f) rec.push_back(state.RealStore[static_cast<std::size_t>(width * r + f)]);
            list.push_back(rec);
        }
        return list;
    }
    bool exists(const std::string& name) const { return fs::exists(dir.path() / name); }
};

// ---- nodal values ----------------------------------------------------------------------

struct ValueCheck {
    WindowId editor;
    int node;
    // Name of the entry box typed into; the same box is read back after the check.
    const char* box;
    const char* message; // "" accepted
};

TEST_F(LoadEditors, AValueOfTheOtherKindIsRefusedAndTheBoxSetTo0)
{
    // Forces are accepted only on free degrees and displacements only on locked ones: node 3 locks
    // Z alone, so its X moment passes but its X rotation is refused, while node 5, locked in all
    // three, refuses moments but takes a Y rotation.
    const ValueCheck cases[] = {
        {WindowId::NodalForces, 3, "TxtZforce", "Z-Force not accepted at the locked boundary."},
        {WindowId::NodalForces, 3, "TxtXmoment", ""},
        {WindowId::NodalForces, 5, "TxtXmoment", "Moment-Mx not accepted at the locked boundary."},
        {WindowId::NodalForces, 5, "TxtYmoment", "Moment-My not accepted at the locked boundary."},
        {WindowId::NodalDisplacements, 3, "TxtZdisp", ""},
        {WindowId::NodalDisplacements, 2, "TxtZdisp", "Z-Disp. not accepted at the free boundary."},
        {WindowId::NodalDisplacements, 3, "TxtRotX", "Rotation-X not accepted at the lfree boundary."},
        {WindowId::NodalDisplacements, 1, "TxtRotY", "Rotation-Y not accepted at the free boundary."},
        {WindowId::NodalDisplacements, 5, "TxtRotY", ""},
    };
    store::chooseLoadCase(state, 1);
    for (const ValueCheck& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " at node " + std::to_string(c.node));
        open(c.editor);
        type("TxtNodeNo", std::to_string(c.node));
        type(c.box, "0.01");
        if (*c.message) {
            ASSERT_EQ(dialogs.boxes().size(), 1u);
            EXPECT_EQ(dialogs.boxes()[0].text, c.message);
            EXPECT_EQ(dialogs.boxes()[0].title, "Critical Error");
            // A refused value puts "0" back in the box rather than keeping 0.01.
            EXPECT_EQ(entry(c.box), "0");
        } else {
            EXPECT_TRUE(dialogs.boxes().empty());
            EXPECT_EQ(entry(c.box), "0.01");
        }
    }
}

TEST_F(LoadEditors, ForceSeriesSkipLockedDofsAndNameEachPrescribedValueOnce)
{
    store::chooseLoadCase(state, 1);
    // The settlement is saved by closing the displacement editor first; the force editor opened
    // next on the same case finds node 3's Z slot holding -0.02.
    open(WindowId::NodalDisplacements);
    enter({{"TxtNodeNo", "3"}, {"TxtZdisp", "-0.02"}});
    ASSERT_TRUE(editor->close());

    open(WindowId::NodalForces);
    // NodeGen 1 makes the next entry, node 4, close a series from node 1 in steps of one node: Z
    // would run 10, 20, 30, 40, but node 3 is locked in Z, so only node 2 takes a generated force.
    enter({{"TxtNodeNo", "1"}, {"TxtZforce", "10"}, {"TxtXmoment", "4"}, {"TxtNodeGen", "1"}});
    enter({{"TxtNodeNo", "4"}, {"TxtZforce", "40"}});
    // Node 3 keeps its settlement; its moment about X follows the series (4 -> 0 in 3 steps).
    EXPECT_DOUBLE_EQ(nodal(2, 1), 20);
    EXPECT_DOUBLE_EQ(nodal(3, 1), -0.02);
    EXPECT_DOUBLE_EQ(nodal(4, 1), 40);
    // The X moment runs from 4 at node 1 to 0 at node 4 in three steps of 4/3, giving 2.667 at
    // node 2 and 1.333 at node 3; the Z lock does not stop a moment.
    EXPECT_DOUBLE_EQ(nodal(2, 2), 4 - 4.0 / 3);
    EXPECT_DOUBLE_EQ(nodal(3, 2), 4 - 8.0 / 3);
    // Only the locked node 3 is reported, in a single box naming it.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text,
              "At node 3\nFz is not allowed on the locked boundary,\nmake Z-Boun free prior to specify Fz.");

    // The force list leaves out what is prescribed; the displacement list shows only that.
    editor->viewList();
    EXPECT_EQ(editor->view().heading, (std::vector<std::string>{" Node      Z-Forc      Mom-Mx      Mom-My",
                                                                std::string(13, ' ') + "(kN)" + std::string(6, ' ') +
                                                                    "(kN-m)" + std::string(6, ' ') + "(kN-m)"}));
    // Forces print with two decimals in right-aligned columns; node 3's Z shows 0.00 because its
    // prescribed settlement is not a force.
    EXPECT_EQ(
        editor->view().list,
        (std::vector<std::string>{
            " 1" + std::string(10, ' ') + "10.00" + std::string(8, ' ') + "4.00" + std::string(8, ' ') + "0.00",
            " 2" + std::string(10, ' ') + "20.00" + std::string(8, ' ') + "2.67" + std::string(8, ' ') + "0.00",
            " 3" + std::string(11, ' ') + "0.00" + std::string(8, ' ') + "1.33" + std::string(8, ' ') + "0.00",
            " 4" + std::string(10, ' ') + "40.00" + std::string(8, ' ') + "0.00" + std::string(8, ' ') + "0.00"}));
    ASSERT_TRUE(editor->close());
    open(WindowId::NodalDisplacements);
    editor->viewList();
    EXPECT_EQ(editor->view().heading, (std::vector<std::string>{" Node      Z-Disp       Rot-X       Rot-Y",
                                                                std::string(14, ' ') + "(m)" + std::string(7, ' ') +
                                                                    "(rad)" + std::string(7, ' ') + "(rad)"}));
    // Displacements print with four decimals, and only node 3, which holds a prescribed value, is
    // listed.
    EXPECT_EQ(editor->view().list,
              (std::vector<std::string>{" 3" + std::string(8, ' ') + "-0.0200" + std::string(6, ' ') + "0.0000" +
                                        std::string(6, ' ') + "0.0000"}));
    // Both editors wrote the one nodal-values file of the case.
    const auto values = test::readDoubles(dir.path() / "grid.fc01");
    // The file holds 15 doubles, three per node from index 0, one below the real store's layout:
    // index 6 is node 3's Z and index 9 is node 4's Z.
    ASSERT_EQ(values.size(), 15u);
    EXPECT_DOUBLE_EQ(values[6], -0.02);
    EXPECT_DOUBLE_EQ(values[9], 40);
}

// ---- element loads -----------------------------------------------------------------------

TEST_F(LoadEditors, PointLoadsKeepOneRecordPerDistanceInElementOrder)
{
    store::chooseLoadCase(state, 1);
    open(WindowId::PointLoads);
    // Point-load records are element, Pz and distance d; an element may hold several records, one
    // per distance.
    enter({{"TxtElemNo", "4"}, {"TxtPz", "-10"}, {"Txt_d", "3"}});
    enter({{"TxtElemNo", "4"}, {"TxtPz", "-5"}, {"Txt_d", "1"}});
    enter({{"TxtElemNo", "2"}, {"TxtPz", "-7"}, {"Txt_d", "2"}});
    // Records are sorted by element, while the two records of element 4 stay in the order typed, d
    // = 3 before d = 1.
    EXPECT_EQ(records(3), (std::vector<std::vector<double>>{{2, -7, 2}, {4, -10, 3}, {4, -5, 1}}));
    // A zero load at an existing element and distance removes that record instead of storing a
    // zero.
    enter({{"TxtElemNo", "4"}, {"TxtPz", "0"}, {"Txt_d", "3"}});
    EXPECT_EQ(records(3), (std::vector<std::vector<double>>{{2, -7, 2}, {4, -5, 1}}));

    // The list 1/9/2 gives elements 1, 3, 5, 7, 9 the same load (2 has one at another d).
    enter({{"TxtElemNo", "2"}, {"TxtPz", "5"}, {"Txt_d", "1.5"}, {"TxtElemList", "1/9/2"}});
    // Element 2 from the box and 1, 3, 5, 7, 9 from the list each get the d = 1.5 record; element
    // 2 keeps its d = 2 record ahead of the new one.
    EXPECT_EQ(
        records(3),
        (std::vector<std::vector<double>>{
            {1, 5, 1.5}, {2, -7, 2}, {2, 5, 1.5}, {3, 5, 1.5}, {4, -5, 1}, {5, 5, 1.5}, {7, 5, 1.5}, {9, 5, 1.5}}));

    // Choosing an element shows its first load and its nodes; OK as shown changes nothing.
    type("TxtElemNo", "4");
    EXPECT_EQ(entry("TxtPz"), "-5");
    EXPECT_EQ(entry("Txt_d"), "1");
    EXPECT_EQ(editor->view().labels.at("LblStartNode"), " 4");
    EXPECT_EQ(editor->view().labels.at("LblEndNode"), " 5");
    const auto before = records(3);
    // OK with the boxes as filled neither closes the editor nor changes the list.
    EXPECT_FALSE(editor->ok().close);
    EXPECT_EQ(records(3), before);

    editor->viewList();
    EXPECT_EQ(editor->view().heading,
              (std::vector<std::string>{" Elem    Pz-Load   distance",
                                        std::string(12, ' ') + "(kN)" + std::string(8, ' ') + "(m)"}));
    // Row 1 is the second record, element 2 at -7.00, with the distance in three decimals.
    EXPECT_EQ(editor->view().list[1], " 2" + std::string(9, ' ') + "-7.00" + std::string(6, ' ') + "2.000");
}

TEST_F(LoadEditors, UniformLoadsReplaceSortAndTakeAllElementsFirst)
{
    store::chooseLoadCase(state, 1);
    open(WindowId::UniformLoads);
    // Uniform loads keep one record, element and Wz, per element, sorted by element whatever the
    // typing order.
    for (const char* e : {"9", "2", "5"}) enter({{"TxtElemNo", e}, {"TxtWz", "-1"}});
    // A second value for element 2 replaces -1 rather than adding a record.
    enter({{"TxtElemNo", "2"}, {"TxtWz", "-3"}});
    EXPECT_EQ(records(2), (std::vector<std::vector<double>>{{2, -3}, {5, -1}, {9, -1}}));

    // "a" for the element stores a record with element number 9999 and drops the three per-element
    // records; element 3 then goes after it, not in numeric order.
    enter({{"TxtElemNo", "a"}, {"TxtWz", "2"}});
    enter({{"TxtElemNo", "3"}, {"TxtWz", "-4"}});
    EXPECT_EQ(records(2), (std::vector<std::vector<double>>{{9999, 2}, {3, -4}}));
    // "a" in the element list replaces the list, the entry of the element box with it.
    enter({{"TxtElemNo", "6"}, {"TxtWz", "-2.5"}, {"TxtElemList", "all"}});
    EXPECT_EQ(records(2), (std::vector<std::vector<double>>{{9999, -2.5}}));
    enter({{"TxtElemNo", "8"}, {"TxtWz", "-1"}});
    editor->viewList();
    EXPECT_EQ(editor->view().heading, (std::vector<std::string>{" Elem    Wz-Load", std::string(10, ' ') + "(kN/m)"}));
    // The 9999 record is listed as "All".
    EXPECT_EQ(editor->view().list, (std::vector<std::string>{"  All" + std::string(6, ' ') + "-2.50",
                                                             " 8" + std::string(9, ' ') + "-1.00"}));

    // An all-elements entry of 0 empties the list; Close then removes the file it wrote.
    ASSERT_TRUE(editor->close());
    ASSERT_TRUE(exists("grid.ul01"));
    // The file begins with the record count, 2, followed by the records as stored.
    EXPECT_EQ(test::readDoubles(dir.path() / "grid.ul01"), (std::vector<double>{2, 9999, -2.5, 8, -1}));
    open(WindowId::UniformLoads);
    enter({{"TxtElemNo", "a"}, {"TxtWz", "0"}});
    // An all-elements value of 0 clears every record, leaving a count of 0.
    EXPECT_EQ(state.RealStore[0], 0.0);
    ASSERT_TRUE(editor->close());
    EXPECT_FALSE(exists("grid.ul01"));
    // The case's file-name entry 3 is left empty once the file is gone.
    EXPECT_TRUE(state.Current.LoadCaseFiles[3].empty());
}

TEST_F(LoadEditors, ElementNumbersOutsideTheModelAreRefused)
{
    store::chooseLoadCase(state, 1);
    open(WindowId::VolumeLoads);
    // 10 exceeds the nine elements; 2.5, 1/3 and -1 are not element numbers the box takes.
    for (const char* text : {"10", "2.5", "1/3", "-1"}) {
        SCOPED_TRACE(text);
        // Clearing before each text makes the one expected box belong to that text alone.
        dialogs.clear();
        type("TxtElemNo", text);
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.boxes()[0].text,
                  "Invalid element no. or Out of range is found.\nMaximum elements =  9\nPlease specify a new one.");
        EXPECT_EQ(dialogs.boxes()[0].title, "Warnning");
        // A refused number leaves the element box empty.
        EXPECT_EQ(entry("TxtElemNo"), "");
    }
    enter({{"TxtElemNo", "1"}, {"TxtVz", "-25"}});
    editor->viewList();
    EXPECT_EQ(editor->view().heading,
              (std::vector<std::string>{" Elem      Vz-Load", std::string(10, ' ') + "(kN/m^3)"}));
    // Volume loads print with four decimals.
    EXPECT_EQ(editor->view().list, (std::vector<std::string>{" 1" + std::string(8, ' ') + "-25.0000"}));
}

TEST_F(LoadEditors, PrintoutsBeginWithTheLoadCaseAndTheKindOfLoad)
{
    store::chooseLoadCase(state, 1);
    // Entry 0 of the case's file names is the title shown in the load-case line of each printout.
    state.Current.LoadCaseFiles[0] = "Dead";
    const struct {
        WindowId id;
        std::vector<std::pair<std::string, std::string>> entry;
        std::vector<std::string> head; // lines 2 to 5 of the head block, then the row
    } cases[] = {
        {WindowId::NodalForces,
         {{"TxtNodeNo", "2"}, {"TxtZforce", "-3"}},
         {"> Nodal Force Data", " Node      Z-Forc      Mom-Mx      Mom-My",
          std::string(13, ' ') + "(kN)" + std::string(6, ' ') + "(kN-m)" + std::string(6, ' ') + "(kN-m)",
          std::string(42, '-'),
          " 2" + std::string(10, ' ') + "-3.00" + std::string(8, ' ') + "0.00" + std::string(8, ' ') + "0.00"}},
        {WindowId::NodalDisplacements,
         {{"TxtNodeNo", "5"}, {"TxtRotY", "0.001"}},
         {"> Nodal Displacement Data", " Node      Z-Disp       Rot-X       Rot-Y",
          std::string(14, ' ') + "(m)" + std::string(7, ' ') + "(rad)" + std::string(7, ' ') + "(rad)",
          std::string(42, '-'),
          " 5" + std::string(9, ' ') + "0.0000" + std::string(6, ' ') + "0.0000" + std::string(6, ' ') + "0.0010"}},
        {WindowId::PointLoads,
         {{"TxtElemNo", "3"}, {"TxtPz", "-2"}, {"Txt_d", "0.25"}},
         {"> Point Load Data", " Elem    Pz-Load   distance",
          std::string(12, ' ') + "(kN)" + std::string(8, ' ') + "(m)", std::string(28, '-'),
          " 3" + std::string(9, ' ') + "-2.00" + std::string(6, ' ') + "0.250"}},
        {WindowId::UniformLoads,
         {{"TxtElemNo", "a"}, {"TxtWz", "-5"}},
         {"> Uniform Load Data", " Elem    Wz-Load", std::string(10, ' ') + "(kN/m)", std::string(17, '-'),
          "  All" + std::string(6, ' ') + "-5.00"}},
        {WindowId::VolumeLoads,
         {{"TxtElemNo", "a"}, {"TxtVz", "-24"}},
         {"> Volume Load Data", " Elem      Vz-Load", std::string(10, ' ') + "(kN/m^3)", std::string(19, '-'),
          "  All" + std::string(5, ' ') + "-24.0000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head[0]);
        open(c.id);
        enter(c.entry);
        // Counting the printed lines first lets the check look only at what this print adds, since
        // the printer keeps the lines of earlier cases.
        const std::size_t before = printer.lines().size();
        ASSERT_TRUE(editor->print());
        std::vector<std::string> printed;
        for (std::size_t p = before; p < printer.lines().size(); ++p) printed.push_back(printer.lines()[p].text);
        // The head block is found by its load-case line rather than by position, so lines printed
        // before it do not matter.
        const auto at = std::find(printed.begin(), printed.end(), "> Load Case no.1 : Dead");
        ASSERT_NE(at, printed.end());
        // At least six lines from the load-case line must exist before the five that follow it are
        // compared.
        ASSERT_GE(printed.end() - at, 6);
        EXPECT_EQ(std::vector<std::string>(at + 1, at + 6), c.head);
        // Each editor is closed before the next opens, so all five print from load case 1.
        ASSERT_TRUE(editor->close());
    }
}

// ---- what Close leaves for the load case -----------------------------------------------

TEST_F(LoadEditors, CloseSavesTheCaseAsTheStoreDoes)
{
    // A step of the scenario: what it does, the number of cases in the table afterwards, and the
    // files that must and must not exist.
    struct Step {
        const char* what;
        std::function<void(LoadEditors&)> run;
        int tableCount; // the load-case table afterwards
        std::vector<const char*> present, absent;
    };
    const Step steps[] = {
        {"case 2 chosen, every editor left without a load",
         [](LoadEditors& t) {
             // Case 2 with no load entered: closing all five editors writes no file and adds no
             // case.
             store::chooseLoadCase(t.state, 2);
             for (WindowId id : {WindowId::NodalForces, WindowId::NodalDisplacements, WindowId::PointLoads,
                                 WindowId::UniformLoads, WindowId::VolumeLoads}) {
                 t.open(id);
                 EXPECT_TRUE(t.editor->close());
             }
         },
         0,
         {},
         {"grid.lc02", "grid.fc02", "grid.pl02"}},
        {"a force in case 2",
         [](LoadEditors& t) {
             // A nonzero force makes Close write the load-case file and the nodal file and enter
             // case 2 in the table.
             t.open(WindowId::NodalForces);
             t.enter({{"TxtNodeNo", "2"}, {"TxtZforce", "-12"}});
             EXPECT_TRUE(t.editor->close());
         },
         1,
         {"grid.lc02", "grid.fc02"},
         {}},
        {"the force set to 0 again",
         [](LoadEditors& t) {
             // Setting the only force back to 0 removes the nodal file but keeps the case file and
             // the table entry.
             t.open(WindowId::NodalForces);
             t.enter({{"TxtNodeNo", "2"}, {"TxtZforce", "0"}});
             EXPECT_TRUE(t.editor->close());
         },
         1,
         {"grid.lc02"},
         {"grid.fc02"}},
        {"case 4: a load-case file without loads first, then a point load",
         [](LoadEditors& t) {
             store::chooseLoadCase(t.state, 4);
             t.open(WindowId::NodalForces);
             // A zero force in a new case writes its load-case file but, as the count of 1 shows,
             // does not enter case 4 in the table yet.
             t.enter({{"TxtNodeNo", "2"}, {"TxtZforce", "0"}});
             EXPECT_TRUE(t.editor->close());
             EXPECT_TRUE(t.exists("grid.lc04"));
             EXPECT_EQ(t.state.Control.LoadCaseCount, 1);
             store::chooseLoadCase(t.state, 4);
             t.open(WindowId::PointLoads);
             // The point load is what adds case 4, bringing the count to 2.
             t.enter({{"TxtElemNo", "1"}, {"TxtPz", "-3"}, {"Txt_d", "1"}});
             EXPECT_TRUE(t.editor->close());
         },
         2,
         {"grid.lc04", "grid.pl04"},
         {}},
    };
    // Steps run in order on shared state, each starting from what the one before left.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run(*this);
        EXPECT_EQ(state.Control.LoadCaseCount, step.tableCount);
        for (const char* f : step.present) EXPECT_TRUE(exists(f)) << f;
        for (const char* f : step.absent) EXPECT_FALSE(exists(f)) << f;
    }
    // The table is indexed from 1: entry 1 is case 2 and entry 2 is case 4.
    EXPECT_EQ(state.Cases.LoadCaseNumbers[1], 2);
    EXPECT_EQ(state.Cases.LoadCaseNumbers[2], 4);
    // Case 4 gets a load factor of 1.0 and a record maximum of 1, its one point load.
    EXPECT_EQ(state.Cases.LoadFactors[2], 1.0);
    EXPECT_EQ(state.Cases.LoadCaseMaxRecords[2], 1);
    // The load-case file of case 4 names the point-load file and counts its record.
    const auto lc = store::readLoadCaseFile(state, "grid.lc04");
    EXPECT_EQ(lc.loadFile(store::LoadKind::Point), "grid.pl04");
    EXPECT_EQ(lc.count(store::LoadKind::Point), 1);
}

TEST_F(LoadEditors, ClosedEditorsWriteTheFilesTheStoreWritesForTheSameLoads)
{
    // Typed: a force, a settlement, a point load, an all-elements uniform load and a
    // volume load on a list of elements.
    store::chooseLoadCase(state, 3);
    // Case 3 receives a load from each of the five editors, each closed before the next opens.
    open(WindowId::NodalForces);
    enter({{"TxtNodeNo", "2"}, {"TxtZforce", "-12"}, {"TxtYmoment", "3"}});
    ASSERT_TRUE(editor->close());
    open(WindowId::NodalDisplacements);
    enter({{"TxtNodeNo", "3"}, {"TxtZdisp", "-0.01"}});
    ASSERT_TRUE(editor->close());
    open(WindowId::PointLoads);
    enter({{"TxtElemNo", "2"}, {"TxtPz", "-8"}, {"Txt_d", "0.5"}});
    ASSERT_TRUE(editor->close());
    open(WindowId::UniformLoads);
    enter({{"TxtElemNo", "A"}, {"TxtWz", "-1.5"}});
    ASSERT_TRUE(editor->close());
    open(WindowId::VolumeLoads);
    // The list 3/7/4 runs from 3 to 7 in steps of 4, so the volume load lands on elements 1, 3 and
    // 7.
    enter({{"TxtElemNo", "1"}, {"TxtVz", "-24"}, {"TxtElemList", "3/7/4"}});
    ASSERT_TRUE(editor->close());
    // Taken after the last close, so it holds whatever the five closes left in the directory.
    const auto typed = test::snapshotDirectory(dir.path());

    // Written directly through the store into a second project.
    TempDir other;
    // A second state on its own temporary directory keeps the two projects apart.
    store::AppState direct;
    test::prepareProject(direct, other, "grid");
    direct.Control.NodeCount = 5;
    direct.Control.ElementCount = 9;
    // The boundary and element files are copied unchanged so both projects hold the same model
    // files.
    for (const char* f : {"grid.boun", "grid.elem"}) fs::copy_file(dir.path() / f, other.path() / f);
    direct.file(store::FileSlot::Boundary) = "grid.boun";
    direct.file(store::FileSlot::Elements) = "grid.elem";
    direct.Control.ForceUnit = "kN";
    direct.Control.LengthUnit = "m";
    store::chooseLoadCase(direct, 3);
    direct.clearStores();
    // Indexes follow the store's node layout from index 1: 4 is node 2's Z and 6 its Y moment.
    direct.RealStore[4] = -12, direct.RealStore[6] = 3;
    store::CloseNodalLoad(direct, true);
    direct.clearStores();
    // The second close writes the same nodal-values file, so the store is given the settlement at
    // index 7, node 3's Z, alongside the force again, matching what the typed case holds after
    // both editors.
    direct.RealStore[7] = -0.01;
    direct.RealStore[4] = -12, direct.RealStore[6] = 3;
    store::CloseNodalLoad(direct, true);
    // Each list begins with its record count: one point record, one all-elements uniform record
    // under element 9999, and three volume records for elements 1, 3 and 7.
    const std::vector<std::pair<store::LoadKind, std::vector<double>>> lists = {
        {store::LoadKind::Point, {1, 2, -8, 0.5}},
        {store::LoadKind::Uniform, {1, 9999, -1.5}},
        {store::LoadKind::Volume, {3, 1, -24, 3, -24, 7, -24}}};
    for (const auto& [kind, list] : lists) {
        direct.clearStores();
        for (std::size_t i = 0; i < list.size(); ++i) direct.RealStore[i] = list[i];
        store::CloseElementLoad(direct, kind, true);
    }
    EXPECT_EQ(typed, test::snapshotDirectory(other.path()));
}

// ---- the load-case commands of the project-data window ---------------------------------

class LoadCaseCommands : public LoadEditors {
protected:
    // A case with a force at node 2 and the given title, saved through its editor.
    void addCase(int number, const std::string& title)
    {
        // The force of -1 at node 2 gives the case a load, so Close writes its files and enters it
        // in the table; the title is set beforehand so it is saved with them.
        store::chooseLoadCase(state, number);
        state.Current.LoadCaseFiles[0] = title;
        open(WindowId::NodalForces);
        enter({{"TxtNodeNo", "2"}, {"TxtZforce", "-1"}});
        ASSERT_TRUE(editor->close());
    }
    // Built on the fixture's state, dialogs and printer, so the commands see the cases added
    // through the editors.
    MainDataPresenter presenter{state, dialogs, printer};
};

TEST_F(LoadCaseCommands, ThePromptListsTheCasesAndTheCapacityIsKept)
{
    addCase(3, "Live");
    addCase(1, "Dead");
    dialogs.clear();
    // 21 is over the limit of 20 cases; box 0 is the input prompt and box 1 the refusal.
    dialogs.queueInput("21");
    EXPECT_FALSE(presenter.chooseLoadCase());
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    // The prompt lists the cases in table order, 3 before 1, the order they were added.
    EXPECT_EQ(dialogs.boxes()[0].text,
              "No. of Load Cases = 2\n(Case: 3, 1)\n\nPlease input the current load case no....");
    EXPECT_EQ(dialogs.boxes()[0].title, "Load Case no.");
    EXPECT_EQ(dialogs.boxes()[1].text,
              "Exceeds capacity of the program.\nMaximum load cases limited to   20\nPlease reentry a new load case.");
    // A refused number leaves the current case as the last one added.
    EXPECT_EQ(state.Current.CurrentLoadCase, 1);

    dialogs.clear();
    // The minus sign is dropped: "-3" chooses case 3.
    dialogs.queueInput("-3");
    EXPECT_TRUE(presenter.chooseLoadCase());
    EXPECT_EQ(state.Current.CurrentLoadCase, 3);
    EXPECT_EQ(presenter.loadCaseCaption(), "&Load case no. 3");
    EXPECT_EQ(dialogs.boxes().back().text, "Current Load Case no. 3\n\nTitle : Live");
    // Only the nodal line is O.K., since case 3 holds just the force from addCase.
    EXPECT_EQ(presenter.loadCaseContents().lines,
              (std::vector<std::string>{" 1) Nodal Forces / Displacements" + std::string(8, ' ') + "O.K.",
                                        " 2) Point Load on Element" + std::string(15, ' ') + " -",
                                        " 3) Uniform Load" + std::string(24, ' ') + " -",
                                        " 4) Volume Load" + std::string(25, ' ') + " -"}));
    const LoadMarkers marks = presenter.loadMarkers();
    EXPECT_TRUE(marks.forces);
    EXPECT_FALSE(marks.displacements || marks.point || marks.uniform || marks.volume);

    // A new number is pending: nothing of it is on disk and nothing is marked.
    dialogs.queueInput("7");
    // 7 is not in the table, so choosing it marks a new case as pending.
    EXPECT_TRUE(presenter.chooseLoadCase());
    EXPECT_TRUE(state.Current.NewLoadCasePending);
    EXPECT_FALSE(presenter.loadMarkers().forces);
}

TEST_F(LoadCaseCommands, TheListIsSortedByNumberWhateverTheOrderOfCreation)
{
    // Case 12 has no title and is listed with "-".
    addCase(12, "");
    addCase(3, "Wind");
    addCase(1, "Dead");
    const auto listing = presenter.loadCaseList();
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->caption, "<< List of Load Cases >>");
    EXPECT_EQ(listing->heading,
              (std::vector<std::string>{"Total no. of load cases = 3", "Load case no.        Title"}));
    // Rows are sorted by number, 1, 3, 12, though the cases were added in the order 12, 3, 1.
    EXPECT_EQ(listing->lines, (std::vector<std::string>{"     1" + std::string(10, ' ') + "Dead",
                                                        "     3" + std::string(10, ' ') + "Wind",
                                                        "     12" + std::string(9, ' ') + "     -"}));
    // The current case is left as it was.
    EXPECT_EQ(state.Current.CurrentLoadCase, 1);
    EXPECT_EQ(state.Current.LoadCaseFiles[0], "Dead");

    // The store's sort is also checked on its own with eight unordered numbers.
    std::vector<int> numbers{9, 4, 20, 1, 7, 3, 15, 2};
    store::sortLoadCaseNumbers(numbers);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 7, 9, 15, 20}));
}

TEST_F(LoadCaseCommands, DeletingACaseRemovesItsFilesAndEntryOnly)
{
    addCase(1, "Dead");
    addCase(2, "Live");
    // Case 2, still current after addCase, gets a point, a uniform and a volume load, so all five
    // of its files exist.
    open(WindowId::PointLoads);
    enter({{"TxtElemNo", "1"}, {"TxtPz", "-3"}, {"Txt_d", "1"}});
    ASSERT_TRUE(editor->close());
    open(WindowId::UniformLoads);
    enter({{"TxtElemNo", "a"}, {"TxtWz", "-3"}});
    ASSERT_TRUE(editor->close());
    open(WindowId::VolumeLoads);
    enter({{"TxtElemNo", "a"}, {"TxtVz", "-3"}});
    ASSERT_TRUE(editor->close());
    addCase(3, "Wind");
    store::chooseLoadCase(state, 2);

    dialogs.clear();
    // Cancel at the confirmation leaves the case and its files in place.
    dialogs.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(presenter.deleteLoadCase());
    EXPECT_EQ(dialogs.boxes()[0].text, "Load case no.2 will be deleted.\n\nPlease confirm ......");
    EXPECT_TRUE(exists("grid.pl02"));

    // With no answer queued, the call is expected to go ahead and delete case 2.
    EXPECT_TRUE(presenter.deleteLoadCase());
    for (const char* f : {"grid.lc02", "grid.fc02", "grid.pl02", "grid.ul02", "grid.vl02"})
        EXPECT_FALSE(exists(f)) << f;
    for (const char* f : {"grid.lc01", "grid.fc01", "grid.lc03", "grid.fc03"}) EXPECT_TRUE(exists(f)) << f;
    // After a delete no case is current, shown as 0 in the caption.
    EXPECT_EQ(state.Current.CurrentLoadCase, 0);
    EXPECT_EQ(presenter.loadCaseCaption(), "&Load case no. 0");
    EXPECT_EQ(state.Control.LoadCaseCount, 2);
    // Case 3 moves up from entry 3 to entry 2 of the table.
    EXPECT_EQ(state.Cases.LoadCaseNumbers[1], 1);
    EXPECT_EQ(state.Cases.LoadCaseNumbers[2], 3);
    // The control file on disk says the same.
    store::AppState reread;
    // A fresh state reading the control file checks what was written, not the in-memory table.
    test::prepareProject(reread, dir, "grid");
    store::LoadTxt(reread, "grid.cont", store::ControlFile);
    EXPECT_EQ(reread.Control.LoadCaseCount, 2);
    EXPECT_EQ(reread.Cases.LoadCaseNumbers[2], 3);
}

TEST_F(LoadCaseCommands, ATitleIsWrittenWithTheCaseFileOnceThereIsOne)
{
    // Case 5 is new, so it is pending with no case file.
    dialogs.queueInput("5");
    ASSERT_TRUE(presenter.chooseLoadCase());
    dialogs.queueInput("Snow");
    EXPECT_TRUE(presenter.editLoadTitle());
    // A title given before any case file exists is not written at once; the prompt still shows an
    // empty title.
    EXPECT_FALSE(exists("grid.lc05"));
    EXPECT_EQ(dialogs.boxes().back().text,
              "Current Load Case no. 5\nTitle : \n\nPlease input a new title if you like.");
    open(WindowId::NodalForces);
    enter({{"TxtNodeNo", "1"}, {"TxtZforce", "2"}});
    ASSERT_TRUE(editor->close());
    // The first Close with a load writes the case file together with the title entered earlier.
    EXPECT_EQ(store::loadCaseTitle(state, 5), "Snow");
    dialogs.queueInput("Snow, drifted");
    EXPECT_TRUE(presenter.editLoadTitle());
    // Once the case file exists, a title edit is saved for case 5 without another close.
    EXPECT_EQ(store::loadCaseTitle(state, 5), "Snow, drifted");
}

} // namespace
} // namespace vkr::input
