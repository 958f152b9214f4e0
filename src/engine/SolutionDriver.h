#pragma once
#include "common/Durability.h"
#include "common/Error.h"
#include "engine/SolutionContext.h"
#include "store/AppState.h"
#include "store/ResultBasis.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The two solution commands of the main window, "&COMPLETE solution" and "&Stress solution
// (only)", without the window: the log with its time stamps, the files deleted before the
// stages, the stage order, and the end state the window shows. A window only displays
// log() and, at the end, the failure or the confirmation button.
namespace vkr::engine {

// The model check refused the model: the message lists every error.
class ModelCheckError : public Error {
public:
    using Error::Error;
};

// Another process is solving the same project; nothing was touched.
class ProjectBusy : public Error {
public:
    using Error::Error;
};
inline constexpr const char* ProjectBusyText = "The project is being solved by another program.";

// What the user is told when a solution stops.
struct SolutionFailure {
    Stage stage = Stage::None;
    std::string title;   // message-box title: "Critical Error !!!" or ui::ErrorTitle
    std::string message; // the box's text
    std::string file;    // the file concerned, when there is one
};

// The equilibrium check of one load case: ||F − K·D|| against the forces the case moves.
struct CaseResidual {
    int loadCase = 0;
    double value = 0.0;
};

// Above this the displacements do not balance the loads: a mechanism hidden by a tiny
// pivot, and the solution fails. Above the lower figure the log says so.
inline constexpr double ResidualFailure = 1e-6;
inline constexpr double ResidualWarning = 1e-8;

class SolutionDriver {
public:
    // `repaint` runs after each stage line is logged: the window lets itself repaint there.
    explicit SolutionDriver(store::AppState& state, std::function<void()> repaint = {});

    // MnuComplete_Click: numbering, stiffness and loads, solving, then the stress part.
    // True when every stage succeeded.
    bool runComplete();
    // mnuStressSolution_Click: element forces, reactions and the combination from the
    // displacement files on disk.
    bool runStressOnly();
    // CmdStatus_Click: the user has seen the outcome; the panel closes, the log empties.
    void confirm();
    // Asked while a run is in progress (from `repaint`): the run stops at the next stage
    // boundary as a failed run does, leaving no result that a reader would show.
    void requestStop() { m_stopRequested = true; }
    bool running() const { return m_running; }
    bool stopRequested() const { return m_stopRequested; }

    // The log: lines ended by CR LF, the first ">> Waiting ...".
    const std::string& log() const { return m_log; }
    std::vector<std::string> logLines() const;
    bool panelShown() const { return m_panelShown; }               // FraStatus
    bool confirmationShown() const { return m_confirmationShown; } // CmdStatus; the menus stay disabled
    const std::optional<SolutionFailure>& failure() const { return m_failure; }
    // Pivot warnings of the last run: the structure is a mechanism at the dofs named.
    const std::vector<std::string>& warnings() const { return m_warnings; }
    // The equilibrium residual of every load case of the last successful run.
    const std::vector<CaseResidual>& residuals() const { return m_residuals; }
    // Equations, profile and timings of the last run.
    const SolutionStatistics& statistics() const { return m_statistics; }

private:
    bool stressPart(SolutionContext& ctx);
    void checkEquilibrium(SolutionContext& ctx);
    void logStage(const char* text);
    void fail(SolutionContext& ctx, const std::exception& error, bool resultsTouched, bool keepDisplacements);
    void finish(SolutionContext& ctx);
    void rememberMaster();
    void restoreMaster();
    void begin(SolutionContext& ctx);
    void startWriting(const store::ResultFingerprint& meanwhile);
    void commitResults();

    store::AppState& m_state;
    std::function<void()> m_repaint;
    std::string m_log;
    bool m_panelShown = false, m_confirmationShown = false;
    std::optional<SolutionFailure> m_failure;
    std::vector<std::string> m_warnings;
    std::vector<CaseResidual> m_residuals;
    bool m_equilibriumChecked = false;
    SolutionStatistics m_statistics;
    std::optional<std::string> m_masterBefore; // the master file's bytes before the run
    bool m_checked = false;                    // the model check ran in this run
    // One run at a time per project; its writes flushed together at its end; what its
    // results are computed from, recorded when they are on the disk.
    std::optional<common::ProjectLock> m_lock;
    std::optional<common::SyncBatch> m_batch;
    std::optional<store::ResultFingerprint> m_basis;
    bool m_displacementsDone = false; // this run's displacement files are complete
    bool m_stopRequested = false, m_running = false;
};

} // namespace vkr::engine
