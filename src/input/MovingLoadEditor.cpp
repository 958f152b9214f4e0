#include "input/MovingLoadEditor.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "engine/EngineFiles.h"
#include "input/AreaLoadEditor.h"
#include "store/ModelCheck.h"
#include "store/ProjectFiles.h"
#include "store/VehiclePresets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace vkr::input {

namespace {

std::string number(double v) { return common::shortestDecimal(v); }

std::string fixed(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::fabs(v) < 5e-4 ? 0.0 : v); // no "-0.000"
    return text;
}

std::string inQuotes(const std::string& name) { return "\"" + name + "\""; }

} // namespace

bool readAxles(const std::string& text, std::vector<store::Axle>& axles)
{
    axles.clear();
    std::string all = text;
    std::replace(all.begin(), all.end(), ';', ',');
    std::stringstream in(all);
    std::string item;
    while (std::getline(in, item, ',')) {
        item.erase(std::remove(item.begin(), item.end(), ' '), item.end());
        if (item.empty()) continue;
        const std::size_t at = item.find('@');
        store::Axle a;
        if (at == std::string::npos || !readTypedNumber(item.substr(0, at), a.load) ||
            !readTypedNumber(item.substr(at + 1), a.distance))
            return false;
        axles.push_back(a);
    }
    return !axles.empty();
}

std::string axlesText(const std::vector<store::Axle>& axles)
{
    std::string out;
    for (const store::Axle& a : axles) out += (out.empty() ? "" : ", ") + number(a.load) + "@" + number(a.distance);
    return out;
}

bool MovingLoadEditor::open()
{
    store::ProjectExtensions file;
    try {
        file = store::readExtensions(m_state);
    } catch (const Error& e) {
        tellDamagedFile(m_dialogs, MovingLoadsTitle, e.what(), e.file(), "vehicles and lanes");
        return false;
    }
    std::vector<std::vector<std::string>> rows;
    for (const store::Vehicle& v : file.vehicles) rows.push_back({v.name, axlesText(v.axles), number(v.wheelSpacing)});
    m_vehicles.assign(std::move(rows));
    rows.clear();
    for (const store::Lane& l : file.lanes) rows.push_back({l.name, outlineText(l.points), number(l.step)});
    m_lanes.assign(std::move(rows));
    return true;
}

std::vector<std::string> MovingLoadEditor::vehicleColumns() const
{
    const std::string f = m_state.Control.ForceUnit, l = m_state.Control.LengthUnit;
    return {"Name", "Axles: load@distance, ... (" + f + ", " + l + ")", "Wheel spacing (" + l + ")"};
}

std::vector<std::string> MovingLoadEditor::laneColumns() const
{
    const std::string l = m_state.Control.LengthUnit;
    return {"Name", "Points: x y; x y; ... (" + l + ")", "Step (" + l + ")"};
}

std::vector<std::string> MovingLoadEditor::presetNames() const
{
    std::vector<std::string> out;
    if (!store::presetUnits(m_state.Control.ForceUnit, m_state.Control.LengthUnit)) return out;
    for (const store::VehiclePreset& p : store::vehiclePresets()) out.push_back(p.vehicle.name);
    return out;
}

bool MovingLoadEditor::addPreset(const std::string& name)
{
    const store::VehiclePreset* preset = store::vehiclePreset(name);
    if (!preset) return false;
    if (!store::presetUnits(m_state.Control.ForceUnit, m_state.Control.LengthUnit)) {
        m_dialogs.message("The vehicle " + inQuotes(name) + " is given in kN and m; the project's units are " +
                              m_state.Control.ForceUnit + " and " + m_state.Control.LengthUnit +
                              ". Define it in the project's units as a vehicle of its own.",
                          MovingLoadsTitle, ui::Icon::Information);
        return false;
    }
    const store::Vehicle& v = preset->vehicle;
    m_vehicles.addRow();
    const int r = m_vehicles.rowCount() - 1;
    m_vehicles.setCell(r, 0, v.name);
    m_vehicles.setCell(r, 1, axlesText(v.axles));
    m_vehicles.setCell(r, 2, number(v.wheelSpacing));
    return true;
}

std::vector<store::Vehicle> MovingLoadEditor::readVehicles(std::vector<std::string>* problems) const
{
    std::vector<store::Vehicle> out;
    for (int r = 0; r < m_vehicles.rowCount(); ++r) {
        if (m_vehicles.blank(r)) continue;
        const std::string row = "Vehicle row " + std::to_string(r + 1);
        store::Vehicle v;
        bool readable = true;
        auto tell = [&](const std::string& why) {
            readable = false;
            if (problems) problems->push_back(row + why);
        };
        v.name = m_vehicles.text(r, 0);
        const std::string axles = m_vehicles.text(r, 1), spacing = m_vehicles.text(r, 2);
        if (!readAxles(axles, v.axles))
            tell(axles.empty() ? " has no axles."
                               : ", Axles: \"" + axles + "\" is not a list of axles such as 35@0, 145@4.3.");
        if (!spacing.empty() && !readTypedNumber(spacing, v.wheelSpacing))
            tell(", Wheel spacing: \"" + spacing + "\" is not a number.");
        if (readable) out.push_back(std::move(v));
    }
    return out;
}

std::vector<store::Lane> MovingLoadEditor::readLanes(std::vector<std::string>* problems) const
{
    std::vector<store::Lane> out;
    for (int r = 0; r < m_lanes.rowCount(); ++r) {
        if (m_lanes.blank(r)) continue;
        const std::string row = "Lane row " + std::to_string(r + 1);
        store::Lane l;
        bool readable = true;
        auto tell = [&](const std::string& why) {
            readable = false;
            if (problems) problems->push_back(row + why);
        };
        l.name = m_lanes.text(r, 0);
        const std::string points = m_lanes.text(r, 1), step = m_lanes.text(r, 2);
        if (!readOutline(points, l.points))
            tell(points.empty() ? " has no points."
                                : ", Points: \"" + points + "\" is not a list of points such as 0 1; 20 1.");
        if (!readTypedNumber(step, l.step))
            tell(step.empty() ? " has no step." : ", Step: \"" + step + "\" is not a number.");
        if (readable) out.push_back(std::move(l));
    }
    return out;
}

std::vector<std::string> MovingLoadEditor::problems() const
{
    std::vector<std::string> out;
    // The named moving loads and combinations the file holds name vehicles and lanes too: a
    // row deleted or renamed here must not leave them pointing at nothing.
    store::ProjectExtensions x = store::readExtensionsOrEmpty(m_state);
    x.vehicles = readVehicles(&out);
    x.lanes = readLanes(&out);
    for (std::string& p : store::movingLoadProblems(x)) out.push_back(std::move(p));
    return out;
}

void MovingLoadEditor::check()
{
    showCheck(m_dialogs, MovingLoadsTitle, problems(), "The vehicles and lanes can be used.");
}

bool MovingLoadEditor::save()
{
    // The file as it is now: another window may have written its part since this one opened.
    // One damaged since is named and left alone, as at the opening.
    store::ProjectExtensions x;
    try {
        x = store::readExtensions(m_state);
    } catch (const Error& e) {
        tellDamagedFile(m_dialogs, MovingLoadsTitle, e.what(), e.file(), "vehicles and lanes");
        return false;
    }
    x.vehicles = readVehicles(nullptr);
    x.lanes = readLanes(nullptr);
    if (!saveExtensions(m_state, m_dialogs, MovingLoadsTitle, problems(), x)) return false;
    m_vehicles.saved();
    m_lanes.saved();
    return true;
}

bool MovingLoadEditor::leave()
{
    return leaveTables(
        m_dialogs, MovingLoadsTitle, changed(), [this] { return problems(); }, [this] { return save(); });
}

std::vector<std::string> MovingLoadEditor::vehicleChoices() const
{
    std::vector<std::string> out;
    for (const store::Vehicle& v : readVehicles(nullptr))
        if (!v.name.empty() && std::find(out.begin(), out.end(), v.name) == out.end()) out.push_back(v.name);
    for (const std::string& p : presetNames())
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    return out;
}

std::vector<std::string> MovingLoadEditor::laneChoices() const
{
    std::vector<std::string> out;
    for (const store::Lane& l : readLanes(nullptr))
        if (!l.name.empty() && std::find(out.begin(), out.end(), l.name) == out.end()) out.push_back(l.name);
    return out;
}

bool MovingLoadEditor::refuse(const std::string& why)
{
    m_status = why;
    m_dialogs.message(why, MovingLoadsTitle, ui::Icon::Warning);
    return false;
}

bool MovingLoadEditor::run(const std::string& vehicleName, const std::string& laneName, const std::string& stepText)
{
    if (m_running) return false;
    m_envelope.reset();
    m_rows.clear();
    m_done = m_total = 0;
    m_cancel = false;
    if (const std::vector<std::string> found = problems(); !found.empty())
        return refuse("The vehicles and lanes cannot be used:\n" + problemList(found));
    store::ProjectExtensions x;
    x.vehicles = readVehicles(nullptr);
    x.lanes = readLanes(nullptr);
    std::optional<store::Vehicle> vehicle;
    if (const store::Vehicle* v = x.vehicle(vehicleName)) vehicle = *v;
    else if (const store::VehiclePreset* p = store::vehiclePreset(vehicleName);
             p && store::presetUnits(m_state.Control.ForceUnit, m_state.Control.LengthUnit))
        vehicle = p->vehicle;
    if (!vehicle) return refuse("Choose a vehicle of the table.");
    const store::Lane* lane = x.lane(laneName);
    if (!lane) return refuse("Choose a lane of the table.");
    double step = lane->step;
    if (!stepText.empty() && !(readTypedNumber(stepText, step) && step > 0 && std::isfinite(step)))
        return refuse("The step must be a distance greater than 0 (blank: the lane's own).");

    std::vector<std::string> errors;
    for (const store::ModelProblem& p : store::checkProject(m_state))
        if (p.severity == store::Severity::Error) errors.push_back(p.message);
    if (!errors.empty())
        return refuse("The model has errors (Check in the project data lists them):\n" + problemList(errors));

    m_running = true;
    try {
        m_model = engine::readModel(m_state);
        m_total = engine::vehiclePositions(*vehicle, *lane, step).size();
        engine::MovingEnvelope env =
            engine::movingLoadEnvelope(*m_model, *vehicle, *lane, step, store::AreaRule::TwoWay,
                                       store::projectPath(m_state, m_state.file(store::FileSlot::Coordinates)),
                                       m_state.Solution.WorkLimit, [this](std::size_t done, std::size_t total) {
                                           m_done = done, m_total = total;
                                           if (m_progress) m_progress();
                                           return !m_cancel;
                                       });
        m_running = false;
        if (env.cancelled) {
            m_status = "Cancelled after " + std::to_string(m_done) + " of " + std::to_string(m_total) +
                       " positions: no worst values are shown.";
            return false;
        }
        std::size_t wheels = 0;
        for (const engine::VehiclePosition& p : env.positions) wheels += p.wheels.size();
        if (static_cast<std::size_t>(env.offGridWheels) == wheels)
            return refuse("No wheel of the vehicle " + inQuotes(vehicle->name) +
                          " stands on the grid anywhere along the lane " + inQuotes(lane->name) +
                          ": the lane misses the members and cells that can carry load.");
        m_status = "Vehicle " + inQuotes(vehicle->name) + " on lane " + inQuotes(lane->name) +
                   ", both directions, step " + common::shortestDecimal(step) + ": " +
                   std::to_string(env.positions.size()) + " positions.";
        if (env.offGridWheels > 0)
            m_status += " " + std::to_string(env.offGridWheels) + " wheel positions stood on no part of the grid.";
        for (int e = 1; e <= m_model->elements; ++e)
            for (int l = 0; l < env.stations(e); ++l) m_rows.emplace_back(e, l);
        m_envelope = std::move(env);
        m_runLane = lane->name;
        m_done = m_total;
        return true;
    } catch (const Error& e) {
        m_running = false;
        m_envelope.reset();
        return refuse(std::string("The moving load could not be run:\n") + e.what());
    }
}

std::vector<std::string> MovingLoadEditor::worstColumns() const
{
    const std::string f = m_state.Control.ForceUnit, l = m_state.Control.LengthUnit;
    const std::string moment = " (" + f + "-" + l + ")", force = " (" + f + ")";
    return {"Element",
            "Station",
            "x (" + l + ")",
            "M max" + moment,
            "at",
            "M min" + moment,
            "at",
            "V max" + force,
            "at",
            "V min" + force,
            "at",
            "T max" + moment,
            "at",
            "T min" + moment,
            "at"};
}

std::vector<std::vector<std::string>> MovingLoadEditor::worstRows() const
{
    std::vector<std::vector<std::string>> out;
    if (!m_envelope) return out;
    const engine::MovingEnvelope& env = *m_envelope;
    auto position = [&](int p) {
        if (p < 0) return std::string("-");
        const engine::VehiclePosition& v = env.positions[static_cast<std::size_t>(p)];
        return (v.reversed ? "back " : "fwd ") + common::shortestDecimal(v.distance, 6);
    };
    for (const auto& [e, l] : m_rows) {
        const std::size_t st = env.station(e, l);
        const double at = env.lengths[static_cast<std::size_t>(e)] * l / (env.stations(e) - 1);
        std::vector<std::string> row{std::to_string(e), std::to_string(l), fixed(at)};
        for (std::size_t f : {2u, 1u, 0u})
            for (const engine::StationExtreme* x : {&env.max[st][f], &env.min[st][f]}) {
                row.push_back(fixed(x->value));
                row.push_back(position(x->position));
            }
        out.push_back(std::move(row));
    }
    return out;
}

std::pair<int, int> MovingLoadEditor::stationOf(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return {0, 0};
    return m_rows[static_cast<std::size_t>(row)];
}

std::vector<engine::Wheel> MovingLoadEditor::wheelsAt(int row, int force) const
{
    if (!m_envelope || row < 0 || static_cast<std::size_t>(row) >= m_rows.size() || force < 0 || force > 2) return {};
    const auto [e, l] = m_rows[static_cast<std::size_t>(row)];
    const std::size_t st = m_envelope->station(e, l);
    const engine::StationExtreme& hi = m_envelope->max[st][static_cast<std::size_t>(force)];
    const engine::StationExtreme& lo = m_envelope->min[st][static_cast<std::size_t>(force)];
    const int p = std::fabs(hi.value) >= std::fabs(lo.value) ? hi.position : lo.position;
    if (p < 0) return {};
    return m_envelope->positions[static_cast<std::size_t>(p)].wheels;
}

std::vector<double> MovingLoadEditor::influence(int row, int force)
{
    if (!m_model || row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return {};
    engine::InfluenceResult r;
    r.element = m_rows[static_cast<std::size_t>(row)].first;
    r.station = m_rows[static_cast<std::size_t>(row)].second;
    r.force = force;
    try {
        if (const std::string why = engine::influenceResultProblem(*m_model, r); !why.empty()) {
            refuse(why);
            return {};
        }
        engine::GridSolver solver(*m_model, store::projectPath(m_state, m_state.file(store::FileSlot::Coordinates)),
                                  m_state.Solution.WorkLimit);
        return engine::influenceSurface(solver, r);
    } catch (const Error& e) {
        refuse(std::string("The influence surface could not be found:\n") + e.what());
        return {};
    }
}

} // namespace vkr::input
