#include "input/MainData.h"
#include "input/EditorData.h"
#include "store/DirectoryMemory.h"
#include "store/ProjectFiles.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vkr::test {
namespace {

using input::MainDataItem;
using input::ModelCount;
using ui::WindowId;

// A project "GRID" in a directory of its own, on the fixed clock, with the presenter of
// its project-data window.
struct MainData : ::testing::Test {
    MainData()
    {
        prepareProject(s, dir, "GRID");
        s.Project.ProgramDir = home.dir();
        s.Control.SystemType = 1;
        s.Control.ForceUnit = "kN";
        s.Control.LengthUnit = "m";
    }
    void reals(const std::string& name, const std::vector<double>& v) { writeDoubles(dir.path() / name, v); }
    void ints(const std::string& name, const std::vector<std::int32_t>& v) { writeInt32s(dir.path() / name, v); }

    std::set<MainDataItem> enabledItems() const
    {
        std::set<MainDataItem> on;
        for (MainDataItem item : input::AllMainDataItems)
            if (presenter.isEnabled(item)) on.insert(item);
        return on;
    }

    TempDir dir, home;
    store::AppState s;
    ui::ScriptedDialogs dialogs;
    ui::RecordingPrintDevice printer;
    input::MainDataPresenter presenter{s, dialogs, printer};
};

TEST_F(MainData, EnablingFollowsTheCountsTheCurrentLoadCaseAndTheSavedCoordinates)
{
    using I = MainDataItem;
    const std::set<I> nodeItems{I::Coor, I::Boun, I::ViewNodeData, I::PrtNodeData, I::OverallData};
    const std::set<I> elementItems{I::ElemConnec, I::HingeCode, I::ViewElemData, I::PrtElemData, I::OverallData};
    const std::set<I> setItems{I::Property, I::ViewMaterialData, I::PrtMaterialData};
    const std::set<I> caseItems{I::LoadTitle,    I::LoadCaseContent, I::NodalLoad,     I::ElementLoad,
                                I::ViewLoadData, I::PrtLoadData,     I::DeleteLoadCase};
    auto join = [](std::set<I> a, const std::set<I>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const struct {
        const char* what;
        int nodes, elements, sets, cases, current;
        bool coordinatesSaved;
        std::set<I> expected;
    } cases[] = {
        {"empty model", 0, 0, 0, 0, 0, false, {}},
        {"nodes only", 12, 0, 0, 0, 0, false, nodeItems},
        {"elements only", 0, 17, 0, 0, 0, false, elementItems},
        {"material sets only (no overall data)", 0, 0, 2, 0, 0, false, setItems},
        {"load cases but none current", 0, 0, 0, 2, 0, false, {I::ListLoadCase}},
        {"a current load case not yet in the table", 0, 0, 0, 0, 3, false, caseItems},
        {"coordinates on disk enable the graphics", 12, 0, 0, 0, 0, true, join(nodeItems, {I::Graphics})},
        {"a complete model", 12, 17, 2, 2, 1, true,
         join(join(join(join(nodeItems, elementItems), setItems), caseItems), {I::ListLoadCase, I::Graphics})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.Control.NodeCount = c.nodes;
        s.Control.ElementCount = c.elements;
        s.Control.MaterialSetCount = c.sets;
        s.Control.LoadCaseCount = static_cast<std::int16_t>(c.cases);
        s.Current.CurrentLoadCase = c.current;
        std::error_code ec;
        fs::remove(dir.path() / "GRID.coor", ec);
        if (c.coordinatesSaved) reals("GRID.coor", std::vector<double>(24, 1.0));
        EXPECT_EQ(enabledItems(), c.expected);
    }
}

TEST_F(MainData, CountCommandsTakeTheAbsoluteRoundedNumberWithinTheCapacity)
{
    const std::string nodeLimit = "Exceeds capacity of the program.\nMaximum nodes limited to   9999\n"
                                  "Please specify a new one.";
    const struct {
        const char* answer;
        int expected;
        bool changed;
        std::string warning;
    } cases[] = {
        {"-12", 12, true, ""},    {"letters", 0, true, ""},       {"", 5, false, ""},
        {"2.5", 2, true, ""},     {"3.5", 4, true, ""},           {"  7 nodes", 7, true, ""},
        {"9999", 9999, true, ""}, {"10000", 5, false, nodeLimit}, {"-9999.6", 5, false, nodeLimit},
        {"5", 5, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        s.Control.NodeCount = 5;
        dialogs.clear();
        dialogs.queueInput(c.answer);
        EXPECT_EQ(presenter.askCount(ModelCount::Nodes), c.changed);
        EXPECT_EQ(s.Control.NodeCount, c.expected);
        ASSERT_FALSE(dialogs.boxes().empty());
        const auto& ask = dialogs.boxes()[0];
        EXPECT_TRUE(ask.isInput);
        EXPECT_EQ(ask.text, "Please input total number of Nodes\nfor this Project");
        EXPECT_EQ(ask.title, "Node Data");
        if (c.warning.empty()) {
            EXPECT_EQ(dialogs.boxes().size(), 1u);
        } else {
            ASSERT_EQ(dialogs.boxes().size(), 2u);
            EXPECT_EQ(dialogs.boxes()[1].text, c.warning);
            EXPECT_EQ(dialogs.boxes()[1].title, "Warning");
            EXPECT_EQ(dialogs.boxes()[1].icon, ui::Icon::Critical);
        }
    }
}

TEST_F(MainData, ElementAndMaterialCountsHaveTheirOwnBoxesAndLimitsAndDriveTheirItems)
{
    s.Control.ElementCount = 3;
    s.Control.MaterialSetCount = 1;
    dialogs.queueInput("9999"); // one above the element limit: 9999 marks all elements
    EXPECT_FALSE(presenter.askCount(ModelCount::Elements));
    EXPECT_EQ(dialogs.boxes()[0].text, "Please input total number of Elements\nfor this Project");
    EXPECT_EQ(dialogs.boxes()[0].title, "Element Data");
    EXPECT_EQ(dialogs.boxes()[0].isInput, true);
    EXPECT_EQ(dialogs.boxes()[1].text,
              "Exceeds capacity of the program.\nMaximum elements limited to   9998\nPlease specify a new one.");
    EXPECT_EQ(s.Control.ElementCount, 3);

    dialogs.clear();
    dialogs.queueInput("1000");
    EXPECT_FALSE(presenter.askCount(ModelCount::MaterialSets));
    EXPECT_EQ(dialogs.boxes()[0].text, "Please input total number of Material Sets\nfor this Project");
    EXPECT_EQ(dialogs.boxes()[0].title, "Material Data");
    EXPECT_EQ(dialogs.boxes()[1].text,
              "Exceeds capacity of the program.\nMaximum material sets limited to   999\nPlease specify a new one.");

    // Lowering a count to 0 switches its items off, raising it again on; nothing else moves.
    dialogs.queueInput("0");
    EXPECT_TRUE(presenter.askCount(ModelCount::MaterialSets));
    EXPECT_FALSE(presenter.isEnabled(MainDataItem::Property));
    dialogs.queueInput("2");
    EXPECT_TRUE(presenter.askCount(ModelCount::MaterialSets));
    EXPECT_TRUE(presenter.isEnabled(MainDataItem::Property));
    EXPECT_EQ(presenter.information().materialSets, " 2");
    EXPECT_EQ(s.Control.ElementCount, 3);
}

TEST_F(MainData, OnLoadEmptiesTheStoresAndStampsTheDataInputRow)
{
    s.RealStore[1] = 9;
    s.IntStore[7] = 9;
    presenter.onLoad();
    EXPECT_EQ(s.RealStore[1], 0.0);
    EXPECT_EQ(s.IntStore[7], 0);
    EXPECT_EQ(s.StatusTable[1].date, s.clock().dateText());
    EXPECT_EQ(s.StatusTable[1].start, s.clock().timeText());
    EXPECT_FALSE(s.StatusTable[1].date.empty());

    s.Control.NodeCount = 12;
    s.Control.ElementCount = 17;
    const auto info = presenter.information();
    EXPECT_EQ(info.system, "Beam Grid System");
    EXPECT_EQ(info.nodes, " 12");
    EXPECT_EQ(info.elements, " 17");
    EXPECT_EQ(info.loadCases, " 0");
}

// Each editor finds its own data, read from the file the file table names, and the other
// store untouched; the range the counts give is cleared first.
TEST_F(MainData, EachEditorGetsExactlyItsData)
{
    s.Control.NodeCount = 2;
    s.Control.ElementCount = 1;
    s.Control.MaterialSetCount = 1;
    s.file(store::FileSlot::Coordinates) = "GRID.coor";
    s.file(store::FileSlot::Elements) = "GRID.elem";
    s.file(store::FileSlot::Materials) = "GRID.mate";
    s.file(store::FileSlot::Boundary) = "GRID.boun";
    s.Current.LoadCaseFiles = {"Dead", "GRID.fc01", "GRID.pl01", "GRID.ul01", "GRID.vl01", ""};
    reals("GRID.coor", {0, 0, 4.5, -1});
    ints("GRID.elem", {1, 2, 1, 3, 2});
    reals("GRID.mate", {2e7, 0.06, 4.5e-4, 8e6, 9e-4, 1, 0.2, 0.3});
    ints("GRID.boun", {1, 1, 1, 0, 0, 1});
    reals("GRID.fc01", {0, 0, 0, -10, 0, 0});
    reals("GRID.pl01", {1, 1, -5, 2});
    reals("GRID.ul01", {1, 9999, -1.5});
    reals("GRID.vl01", {1, 1, -24});

    using Reals = std::vector<double>;
    using Ints = std::vector<std::int32_t>;
    const struct {
        WindowId editor;
        Reals reals; // RealStore from position 0, or empty when that store is not used
        Ints ints;   // IntStore from position 0
    } cases[] = {
        {WindowId::Coordinates, {0, 0, 0, 4.5, -1}, {}},
        {WindowId::Boundary, {}, {0, 1, 1, 1, 0, 0, 1}},
        {WindowId::Elements, {}, {0, 1, 2, 1, 3, 2}},
        {WindowId::HingeCodes, {}, {0, 1, 2, 1, 3, 2}},
        {WindowId::Materials, {0, 2e7, 0.06, 4.5e-4, 8e6, 9e-4, 1, 0.2, 0.3}, {0, 1, 2, 1, 3, 2}},
        {WindowId::NodalForces, {0, 0, 0, 0, -10, 0, 0}, {0, 1, 1, 1, 0, 0, 1}},
        {WindowId::NodalDisplacements, {0, 0, 0, 0, -10, 0, 0}, {0, 1, 1, 1, 0, 0, 1}},
        {WindowId::PointLoads, {1, 1, -5, 2, 0}, {0, 1, 2, 1, 3, 2}},
        {WindowId::UniformLoads, {1, 9999, -1.5, 0}, {0, 1, 2, 1, 3, 2}},
        {WindowId::VolumeLoads, {1, 1, -24, 0}, {0, 1, 2, 1, 3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.editor));
        std::fill(s.RealStore.begin(), s.RealStore.begin() + 20, 77.0);
        std::fill(s.IntStore.begin(), s.IntStore.begin() + 20, 77);
        s.DataChanged = true;
        ASSERT_TRUE(presenter.prepare(c.editor));
        EXPECT_FALSE(s.DataChanged);
        if (c.reals.empty()) {
            EXPECT_EQ(s.RealStore[1], 77.0);
        }
        for (std::size_t i = 0; i < c.reals.size(); ++i) EXPECT_EQ(s.RealStore[i], c.reals[i]) << "real " << i;
        if (c.ints.empty()) {
            EXPECT_EQ(s.IntStore[1], 77);
        }
        for (std::size_t i = 0; i < c.ints.size(); ++i) EXPECT_EQ(s.IntStore[i], c.ints[i]) << "int " << i;
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(MainData, ANewProjectsEditorsStartEmptyAndAVanishedFileIsReported)
{
    s.Control.NodeCount = 3;
    std::fill(s.RealStore.begin(), s.RealStore.begin() + 10, 5.0);
    ASSERT_TRUE(presenter.prepare(WindowId::Coordinates));
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(s.RealStore[static_cast<std::size_t>(i)], 0.0) << i;

    s.file(store::FileSlot::Coordinates) = "GRID.coor"; // named, but not on disk
    EXPECT_FALSE(presenter.prepare(WindowId::Coordinates));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Error !!!");
    EXPECT_NE(dialogs.boxes()[0].text.find("GRID.coor"), std::string::npos);
}

TEST_F(MainData, PrintItemsAskFirstAndPrintNothingForAnEmptyPart)
{
    s.Control.NodeCount = 2;
    reals("GRID.coor", {0, 0, 6, 0});
    s.file(store::FileSlot::Coordinates) = "GRID.coor";

    dialogs.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(presenter.print(input::ListingKind::Nodes));
    EXPECT_EQ(dialogs.boxes().back().buttons, ui::Buttons::OkCancel);
    EXPECT_TRUE(printer.lines().empty());

    // No elements: the prompt is answered, nothing is printed.
    EXPECT_FALSE(presenter.print(input::ListingKind::Elements));
    EXPECT_TRUE(printer.lines().empty());

    EXPECT_TRUE(presenter.print(input::ListingKind::Nodes));
    EXPECT_EQ(printer.jobsEnded(), 1);
    std::vector<std::string> texts;
    for (const auto& line : printer.lines()) texts.push_back(line.text);
    for (const std::string expected : {"> Node Data", "    2        6.00        0.00"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;

    // A damaged file is named in a box; nothing goes to the printer.
    writeFile(dir.path() / "GRID.coor", "xyz");
    const std::size_t before = printer.lines().size();
    EXPECT_FALSE(presenter.print(input::ListingKind::Nodes));
    EXPECT_FALSE(presenter.view(input::ListingKind::Nodes));
    EXPECT_EQ(dialogs.boxes().back().title, "Error !!!");
    EXPECT_NE(dialogs.boxes().back().text.find("GRID.coor"), std::string::npos);
    EXPECT_EQ(printer.lines().size(), before);
}

TEST_F(MainData, QuitSavesTheCountsAndRemembersTheProjectOnlyWhenThereIsSomething)
{
    const auto before = snapshotDirectory(dir.path());
    EXPECT_TRUE(presenter.quit());
    EXPECT_EQ(snapshotDirectory(dir.path()), before);
    EXPECT_FALSE(fs::exists(home.path() / store::DirectoryMemoryFile));

    s.Control.NodeCount = 12;
    s.Control.MaterialSetCount = 2;
    EXPECT_TRUE(presenter.quit());
    // A model entered in part is saved all the same, with what the solution would refuse
    // told in one box.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Warning");
    EXPECT_EQ(dialogs.boxes()[0].text.rfind("The data are saved. The model check found these problems;", 0), 0u)
        << dialogs.boxes()[0].text;
    EXPECT_NE(dialogs.boxes()[0].text.find("Error: "), std::string::npos);
    store::AppState back;
    store::openProject(back, dir.dir() + "GRID.dirc");
    EXPECT_EQ(back.Control.NodeCount, 12);
    EXPECT_EQ(back.Control.ElementCount, 0);
    EXPECT_EQ(back.Control.MaterialSetCount, 2);
    EXPECT_EQ(back.Control.ForceUnit, "kN");
    const auto memory = store::readDirectoryMemory(home.dir());
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->projectDir, dir.dir());
    EXPECT_EQ(memory->projectName, "GRID");
}

TEST_F(MainData, QuitThatCannotSaveLetsTheEngineerStay)
{
    s.Control.NodeCount = 4;
    s.Project.ProjectDir = dir.dir() + "gone/"; // the directory went away meanwhile
    dialogs.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(presenter.quit());
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Error !!!");
    EXPECT_EQ(dialogs.boxes()[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(s.Control.NodeCount, 4);
    dialogs.queueAnswer(ui::Answer::Ok);
    EXPECT_TRUE(presenter.quit());
}

} // namespace
} // namespace vkr::test
