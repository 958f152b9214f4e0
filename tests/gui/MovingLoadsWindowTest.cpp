// The moving-loads window through its widgets over the example floor: typed vehicles and
// lanes are checked and saved beside what the file already holds, a published vehicle is
// copied in, a run fills the worst values and draws the vehicle, Cancel stops a run and a
// lane off the grid is refused with the reason.
#include "input/windows/FrmMovingLoads.h"

#include "graphics/windows/FrmResPlot.h"
#include "shell/windows/FrmActivity.h"
#include "store/Extensions.h"
#include "store/ProjectFiles.h"
#include "support/QtApp.h"
#include "support/RecordingNavigator.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vkr::test {
namespace {

struct NoEditor final : ui::TextEditor {
    bool open(const std::string&) override { return true; }
};

class MovingLoadsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        qtApp();
        store::openProject(state, copyExample(home).string());
        session.navigator = &navigator;
    }
    static void type(QTableWidget* grid, int row, int column, const char* text)
    {
        grid->item(row, column)->setText(text);
    }
    // A vehicle of one axle of 100 and a lane along the girder at y = 4, in half-metre steps:
    // 41 positions each way.
    void typeVehicleAndLane(input::FrmMovingLoads& w, const char* lanePoints = "0 4; 20 4")
    {
        QTest::mouseClick(w.CmdAddVehicle, Qt::LeftButton);
        type(w.GrdVehicles, 0, 0, "AXLE100");
        type(w.GrdVehicles, 0, 1, "100@0");
        type(w.GrdVehicles, 0, 2, "0");
        QTest::mouseClick(w.CmdAddLane, Qt::LeftButton);
        type(w.GrdLanes, 0, 0, "GIRDER2");
        type(w.GrdLanes, 0, 1, lanePoints);
        type(w.GrdLanes, 0, 2, "0.5");
    }

    TempDir home;
    store::AppState state;
    ui::ScriptedDialogs dialogs;
    ui::NullEventPump pump;
    NoEditor editor;
    ui::RecordingPrintDevice printer;
    store::Session session{state, dialogs, pump, editor, printer};
    ui::RecordingNavigator navigator;
};

TEST_F(MovingLoadsWindow, TypedVehiclesAndLanesAreCheckedAndSavedBesideTheCombinations)
{
    const store::ProjectExtensions before = store::readExtensions(state);
    ASSERT_FALSE(before.combinations.empty());
    input::FrmMovingLoads w(session);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    typeVehicleAndLane(w);
    // A published vehicle in a project in kN and m.
    w.CboPreset->setCurrentText("HL93-TRUCK");
    QTest::mouseClick(w.CmdAddPreset, Qt::LeftButton);
    ASSERT_EQ(w.GrdVehicles->rowCount(), 2);
    EXPECT_EQ(w.GrdVehicles->item(1, 1)->text(), "35@0, 145@4.3, 145@8.6");
    EXPECT_EQ(w.CboVehicle->count(), 6); // its own two and the four other published ones

    // Broken rows: Check lists them, Save refuses and writes nothing.
    type(w.GrdVehicles, 0, 1, "100@0, -5@3");
    type(w.GrdLanes, 0, 2, "x");
    QTest::mouseClick(w.CmdCheck, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_NE(dialogs.boxes()[0].text.find("Lane row 1, Step: \"x\" is not a number."), std::string::npos);
    EXPECT_NE(dialogs.boxes()[0].text.find("The vehicle \"AXLE100\""), std::string::npos) << dialogs.boxes()[0].text;
    dialogs.clear();
    QTest::mouseClick(w.CmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(store::readExtensions(state), before);

    dialogs.clear();
    type(w.GrdVehicles, 0, 1, "100@0");
    type(w.GrdLanes, 0, 2, "0.5");
    QTest::mouseClick(w.CmdSave, Qt::LeftButton);
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text;
    const store::ProjectExtensions after = store::readExtensions(state);
    EXPECT_EQ(after.combinations, before.combinations);
    EXPECT_EQ(after.envelopes, before.envelopes);
    ASSERT_EQ(after.vehicles.size(), 2u);
    EXPECT_EQ(after.vehicles[0], (store::Vehicle{"AXLE100", {{100, 0}}, 0}));
    EXPECT_EQ(after.vehicles[1].name, "HL93-TRUCK");
    ASSERT_EQ(after.lanes.size(), 1u);
    EXPECT_EQ(after.lanes[0], (store::Lane{"GIRDER2", {{0, 4}, {20, 4}}, 0.5}));

    // What another window writes meanwhile stays; a file damaged meanwhile is named and left alone.
    store::ProjectExtensions other = store::readExtensions(state);
    other.springs = {{8, 5000, 0, 0}};
    store::writeExtensions(state, other);
    type(w.GrdLanes, 0, 2, "0.25");
    QTest::mouseClick(w.CmdSave, Qt::LeftButton);
    EXPECT_EQ(store::readExtensions(state).springs, other.springs);
    EXPECT_DOUBLE_EQ(store::readExtensions(state).lanes.at(0).step, 0.25);
    const fs::path sidecar = state.pathOf(store::extensionsFileName(state));
    writeFile(sidecar, "{ damaged");
    type(w.GrdLanes, 0, 2, "0.5");
    QTest::mouseClick(w.CmdSave, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(readFile(sidecar), "{ damaged");
    dialogs.clear();
    store::writeExtensions(state, after);

    // Opened again, the window shows what was saved.
    input::FrmMovingLoads again(session);
    ASSERT_TRUE(again.Form_Load());
    EXPECT_EQ(again.GrdLanes->item(0, 1)->text(), "0 4; 20 4");
}

TEST_F(MovingLoadsWindow, AVehicleOrLaneANamedMovingLoadTakesCannotBeDeletedFromUnderIt)
{
    store::ProjectExtensions x = store::readExtensions(state);
    x.vehicles = {{"AXLE100", {{100, 0}}, 0}};
    x.lanes = {{"GIRDER2", {{0, 4}, {20, 4}}, 0.5}};
    x.movingLoads = {{"TRUCK1", "AXLE100", "GIRDER2", std::nullopt, 0.33}};
    store::writeExtensions(state, x);
    input::FrmMovingLoads w(session);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    ASSERT_EQ(w.GrdVehicles->rowCount(), 1);
    // Renamed here, the vehicle would leave the moving load naming nothing: refused, the file kept.
    type(w.GrdVehicles, 0, 0, "AXLE200");
    type(w.GrdLanes, 0, 0, "GIRDER9");
    QTest::mouseClick(w.CmdSave, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    const std::string& text = dialogs.boxes()[0].text;
    EXPECT_NE(text.find("TRUCK1"), std::string::npos) << text;
    EXPECT_NE(text.find("AXLE100"), std::string::npos) << text;
    EXPECT_NE(text.find("GIRDER2"), std::string::npos) << text;
    EXPECT_EQ(store::readExtensions(state), x);
    // Back to the names it takes, the save goes through and the moving load stays.
    dialogs.clear();
    type(w.GrdVehicles, 0, 0, "AXLE100");
    type(w.GrdLanes, 0, 0, "GIRDER2");
    type(w.GrdLanes, 0, 2, "0.25");
    QTest::mouseClick(w.CmdSave, Qt::LeftButton);
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text;
    EXPECT_EQ(store::readExtensions(state).movingLoads, x.movingLoads);
}

TEST_F(MovingLoadsWindow, ARunFillsTheWorstValuesAndDrawsTheVehicleWhereTheRowsWorstIs)
{
    input::FrmMovingLoads w(session);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    typeVehicleAndLane(w);
    w.CboVehicle->setCurrentText("AXLE100");
    w.CboLane->setCurrentText("GIRDER2");
    QTest::mouseClick(w.CmdRun, Qt::LeftButton);
    ASSERT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text;
    EXPECT_EQ(w.LblRunStatus->text().toStdString(),
              "Vehicle \"AXLE100\" on lane \"GIRDER2\", both directions, step 0.5: 82 positions.");
    EXPECT_EQ(w.PrgRun->value(), w.PrgRun->maximum());
    EXPECT_EQ(w.PrgRun->maximum(), 82);
    ASSERT_GT(w.GrdWorst->rowCount(), 31);
    EXPECT_EQ(w.GrdWorst->horizontalHeaderItem(3)->text(), "M max (kN-m)");
    EXPECT_TRUE(w.CmdRun->isEnabled());
    EXPECT_FALSE(w.CmdCancel->isEnabled());

    // The selected row's vehicle: one wheel of 100 on the lane.
    w.GrdWorst->selectRow(2);
    const std::vector<engine::Wheel> wheels = w.editor().wheelsAt(2, 2);
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_DOUBLE_EQ(wheels[0].load, 100.0);
    EXPECT_DOUBLE_EQ(wheels[0].at.y, 4.0);
    // The influence surface of the row's moment, without a complaint.
    w.ChkInfluence->setChecked(true);
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text;
    EXPECT_FALSE(w.PicMoving->image().isNull());
}

TEST_F(MovingLoadsWindow, CancelStopsTheRunAfterTheBatchInHandAndSaysSo)
{
    input::FrmMovingLoads w(session);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    typeVehicleAndLane(w);
    w.CboVehicle->setCurrentText("AXLE100");
    // Clicked as soon as the window lets events through: after the first batch of positions.
    bool cancelEnabled = false;
    QTimer::singleShot(0, &w, [&] {
        cancelEnabled = w.CmdCancel->isEnabled() && !w.CmdRun->isEnabled();
        QTest::mouseClick(w.CmdCancel, Qt::LeftButton);
    });
    QTest::mouseClick(w.CmdRun, Qt::LeftButton);
    EXPECT_TRUE(cancelEnabled);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(w.LblRunStatus->text().toStdString(), "Cancelled after 32 of 82 positions: no worst values are shown.");
    EXPECT_EQ(w.GrdWorst->rowCount(), 0);
    EXPECT_EQ(w.PrgRun->value(), 32);
    EXPECT_TRUE(w.CmdRun->isEnabled());

    // Run again to the end.
    QTest::mouseClick(w.CmdRun, Qt::LeftButton);
    EXPECT_GT(w.GrdWorst->rowCount(), 31);
}

TEST_F(MovingLoadsWindow, ARunThatCannotBeDoneSaysWhy)
{
    input::FrmMovingLoads w(session);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    typeVehicleAndLane(w, "40 4; 60 4"); // beside the floor, never on it
    w.CboVehicle->setCurrentText("AXLE100");
    QTest::mouseClick(w.CmdRun, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text,
              "No wheel of the vehicle \"AXLE100\" stands on the grid anywhere along the lane \"GIRDER2\": the lane "
              "misses the members and cells that can carry load.");
    EXPECT_EQ(w.LblRunStatus->text().toStdString(), dialogs.boxes()[0].text);
    EXPECT_EQ(w.GrdWorst->rowCount(), 0);

    // A step that is not a distance.
    dialogs.clear();
    w.TxtStep->setText("-1");
    QTest::mouseClick(w.CmdRun, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "The step must be a distance greater than 0 (blank: the lane's own).");
}

TEST_F(MovingLoadsWindow, TheSolutionMenuOpensItAndCloseGoesBack)
{
    state.Project.ProgramDir = home.dir();
    shell::FrmActivity main(session);
    QAction* item = main.findChild<QAction*>("mnuMovingLoads");
    ASSERT_NE(item, nullptr);
    item->setEnabled(true);
    item->trigger();
    ASSERT_FALSE(navigator.requests.empty());
    EXPECT_EQ(navigator.requests.back().window, ui::WindowId::MovingLoads);

    navigator.requests.clear();
    input::FrmMovingLoads w(session);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    QTest::mouseClick(w.CmdClose, Qt::LeftButton);
    EXPECT_TRUE(dialogs.boxes().empty());
    ASSERT_EQ(navigator.requests.size(), 1u);
    EXPECT_EQ(navigator.requests[0].step, ui::RecordingNavigator::Step::Back);
}

} // namespace
} // namespace vkr::test
