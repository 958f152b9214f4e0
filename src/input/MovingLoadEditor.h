#pragma once
#include "engine/Model.h"
#include "engine/MovingLoads.h"
#include "input/TableTexts.h"
#include "store/AppState.h"
#include "store/Extensions.h"
#include "ui/Dialogs.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the moving-loads window decides, without the toolkit: the vehicles (name, axles as
// "load@distance" pairs, wheel spacing) and lanes (name, points, step) as typed, read into the
// project's extensions and checked by the rules the model check and the JSON import apply;
// and a run of one vehicle along one lane, told its progress and stoppable, whose worst
// values are listed a station a row.
namespace vkr::input {

inline constexpr const char* MovingLoadsTitle = "Moving loads";

class MovingLoadEditor {
public:
    // `progress` runs after every batch of positions of a run: the window shows the count
    // and lets its Cancel be clicked there.
    MovingLoadEditor(store::AppState& state, ui::Dialogs& dialogs, std::function<void()> progress = {})
        : m_state(state), m_dialogs(dialogs), m_progress(std::move(progress))
    {}

    // Reads the project's vehicles and lanes. A damaged file is named in a box and false returned.
    bool open();

    // "Name", "Axles: load@distance, ... (kN, m)", "Wheel spacing (m)".
    std::vector<std::string> vehicleColumns() const;
    TextTable& vehicles() { return m_vehicles; }
    const TextTable& vehicles() const { return m_vehicles; }
    // "Name", "Points: x y; x y; ... (m)", "Step (m)".
    std::vector<std::string> laneColumns() const;
    TextTable& lanes() { return m_lanes; }
    const TextTable& lanes() const { return m_lanes; }

    // The published vehicles a project may copy: all of them in kN and m, none otherwise.
    std::vector<std::string> presetNames() const;
    // Appends the preset as a row of the vehicles' table; a box says why not when the
    // project's units are not the preset's.
    bool addPreset(const std::string& name);

    std::vector<std::string> problems() const;
    void check();
    // Writes the vehicles and lanes, keeping everything else the file holds.
    bool save();
    bool changed() const { return m_vehicles.changed() || m_lanes.changed(); }
    bool leave();

    // The run. The choices: the vehicles and lanes of the tables as typed.
    std::vector<std::string> vehicleChoices() const;
    std::vector<std::string> laneChoices() const;
    // Walks the vehicle along the lane both ways with the step typed (the lane's own when
    // blank). True when every position was solved; a refusal or failure is told in a box,
    // a cancelled run in status().
    bool run(const std::string& vehicle, const std::string& lane, const std::string& step);
    // Asked from `progress`: the run stops after the batch in hand.
    void cancel() { m_cancel = true; }
    bool running() const { return m_running; }
    std::size_t done() const { return m_done; }
    std::size_t total() const { return m_total; }
    // What the last run did, one line.
    const std::string& status() const { return m_status; }

    // The worst values of the last complete run, a station a row: element, station, x, then
    // largest and smallest of M, V and T, each followed by its position.
    std::vector<std::string> worstColumns() const;
    std::vector<std::vector<std::string>> worstRows() const;
    // The wheels in the position that gives row `row`'s largest magnitude of force `force`
    // (0 T, 1 V, 2 M); empty without a run.
    std::vector<engine::Wheel> wheelsAt(int row, int force) const;
    // The lane and vehicle of the last run.
    const std::string& runLane() const { return m_runLane; }
    // The station of a row: element and station number.
    std::pair<int, int> stationOf(int row) const;
    // The influence of force `force` at the row's station for a unit load at each node
    // (1..N); empty when it cannot be had (told in a box).
    std::vector<double> influence(int row, int force);

    // What the tables hold now, their rows that can be read (for the picture).
    std::vector<store::Lane> typedLanes() const { return readLanes(nullptr); }

private:
    std::vector<store::Vehicle> readVehicles(std::vector<std::string>* problems) const;
    std::vector<store::Lane> readLanes(std::vector<std::string>* problems) const;
    bool refuse(const std::string& why);

    store::AppState& m_state;
    ui::Dialogs& m_dialogs;
    std::function<void()> m_progress;
    TextTable m_vehicles{3}, m_lanes{3};

    bool m_running = false, m_cancel = false;
    std::size_t m_done = 0, m_total = 0;
    std::string m_status, m_runLane;
    std::optional<engine::Model> m_model;
    std::optional<engine::MovingEnvelope> m_envelope;
    std::vector<std::pair<int, int>> m_rows; // element and station of each worst row
};

// "35@0, 145@4.3, 145@8.6": the axles as load@distance; false when the text is not such a list.
bool readAxles(const std::string& text, std::vector<store::Axle>& axles);
std::string axlesText(const std::vector<store::Axle>& axles);

} // namespace vkr::input
