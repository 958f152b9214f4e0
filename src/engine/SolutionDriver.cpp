#include "engine/SolutionDriver.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "engine/EngineFiles.h"
#include "engine/Equilibrium.h"
#include "engine/GridElement.h"
#include "engine/Stages.h"
#include "store/ModelCheck.h"
#include "store/ProjectFiles.h"
#include "ui/Dialogs.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace vkr::engine {

namespace {

constexpr const char* Waiting = ">> Waiting ...\r\n";
// ">> Waiting ..." and its line end: a log no longer than this holds no stage line yet.
constexpr std::size_t FirstLineLength = 17;

// The model check before any file is touched: its warnings join the run's, its errors
// stop the run with every one of them listed.
void checkBeforeSolving(SolutionContext& ctx)
{
    const std::vector<store::ModelProblem> problems = store::checkProject(ctx.state);
    for (const auto& p : problems)
        if (p.severity == store::Severity::Warning) ctx.warnings.push_back(p.message);
    // A zero-length element alone is left to the stiffness stage, which names it the way
    // the solution always has ("Critical Error !!!").
    std::string what;
    std::size_t errors = 0;
    for (const auto& p : problems)
        if (p.severity == store::Severity::Error && p.kind != store::ProblemKind::ZeroLength &&
            ++errors <= store::ProblemsShown)
            what += "\n" + p.message;
    if (errors > store::ProblemsShown) what += "\n... and " + std::to_string(errors - store::ProblemsShown) + " more.";
    if (!what.empty()) {
        what = "The model check found these errors; no file was changed:" + what;
        throw ModelCheckError(what, ctx.state.pathOf(ctx.state.fileName(".dirc")));
    }
}

} // namespace

SolutionDriver::SolutionDriver(store::AppState& state, std::function<void()> repaint)
    : m_state(state), m_repaint(std::move(repaint))
{}

std::vector<std::string> SolutionDriver::logLines() const
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < m_log.size()) {
        std::size_t end = m_log.find("\r\n", from);
        if (end == std::string::npos) end = m_log.size();
        lines.push_back(m_log.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

void SolutionDriver::logStage(const char* text)
{
    m_log += m_state.clock().timeText() + text + "\r\n";
    if (m_repaint) m_repaint();
}

void SolutionDriver::begin(SolutionContext& ctx)
{
    m_failure.reset();
    m_warnings.clear();
    m_residuals.clear();
    m_equilibriumChecked = false;
    m_masterBefore.reset();
    m_checked = false;
    m_basis.reset();
    m_displacementsDone = false;
    m_stopRequested = false;
    m_running = true;
    ctx.stopRequested = &m_stopRequested;
}

void SolutionDriver::startWriting(const store::ResultFingerprint& meanwhile)
{
    // Before the first result file changes, the record says which results may still be
    // believed; it reaches the disk before anything else does.
    store::writeFingerprint(m_state, meanwhile);
    m_batch.emplace();
}

void SolutionDriver::commitResults()
{
    // Every result at once, then the master file that describes them, then the record that
    // they belong to this model: a crash anywhere leaves the record saying "not these".
    m_batch->commit(m_state.projectDirectory());
    m_batch.reset();
    store::SaveTxt(m_state, m_state.fileName(".dirc"), store::MasterFile);
    store::writeFingerprint(m_state, *m_basis);
}

namespace {

common::ProjectLock lockProject(const store::AppState& s)
{
    auto lock = common::ProjectLock::tryAcquire(s.projectDirectory(), s.Project.ProjectName);
    if (!lock) throw ProjectBusy(ProjectBusyText, s.pathOf(s.fileName(".dirc")));
    // Files a writer that died left behind are no one's now.
    common::removeLeftovers(s.projectDirectory());
    return std::move(*lock);
}

} // namespace

bool SolutionDriver::runComplete()
{
    SolutionContext ctx(m_state);
    begin(ctx);
    m_panelShown = true;
    m_confirmationShown = false;
    m_log = Waiting;
    logStage("   Stiffness and Loads ...");

    bool touched = false;
    try {
        m_lock.emplace(lockProject(m_state));
        // Everything the stages will read is read and checked before a single file is
        // deleted: bad input leaves the project as it was.
        ctx.enterStage(Stage::PrepareEquations);
        ctx.readMasterAndControl();
        rememberMaster();
        checkBeforeSolving(ctx);
        m_checked = true;
        ctx.model();
        ctx.requireLoadCases();
        ctx.equationLayout();
        ctx.enterStage(Stage::AssembleStiffness);
        ctx.checkElementLengths();
        ctx.enterStage(Stage::FormLoadVectors);
        for (int i = 1; i <= m_state.Control.LoadCaseCount; ++i) ctx.loadCase(i);
        ctx.enterStage(Stage::ComputeElementForces);
        ctx.resultPartition();
        m_basis = store::currentFingerprint(m_state);

        touched = true;
        startWriting({});
        deleteSolutionFiles(m_state, store::SolvingResultFiles);
        // Leftovers of a run that was cut short would otherwise mix with this one's blocks.
        deleteSolutionFiles(m_state, store::TemporarySolutionFiles);
        for (const SolutionStage& stage : solutionStages()) {
            if (!stage.displacementPart) continue;
            if (stage.stage == Stage::SolveEquations) logStage("   Solving equations ...");
            stage.run(ctx);
        }
        checkEquilibrium(ctx);
        m_displacementsDone = true;
    } catch (const std::exception& e) {
        fail(ctx, e, touched, false);
        return false;
    }
    return stressPart(ctx);
}

bool SolutionDriver::runStressOnly()
{
    SolutionContext ctx(m_state);
    begin(ctx);
    m_confirmationShown = false;
    return stressPart(ctx);
}

bool SolutionDriver::stressPart(SolutionContext& ctx)
{
    m_panelShown = true;
    if (m_log.size() < FirstLineLength) m_log = Waiting;
    logStage("   Element stresses ...");

    bool touched = false;
    try {
        if (!m_lock) m_lock.emplace(lockProject(m_state));
        ctx.enterStage(Stage::ComputeElementForces);
        if (!m_checked) {
            rememberMaster();
            checkBeforeSolving(ctx);
            m_checked = true;
        }
        ctx.model();
        ctx.requireLoadCases();
        ctx.checkElementLengths();
        for (int i = 1; i <= m_state.Control.LoadCaseCount; ++i) {
            ctx.loadCase(i);
            ctx.displacements(i);
        }
        ctx.resultPartition();
        if (!m_equilibriumChecked) checkEquilibrium(ctx);

        touched = true;
        if (!m_basis) {
            // The displacements on the disk were read above and fit the model as it stands.
            m_basis = store::currentFingerprint(m_state);
            m_displacementsDone = true;
            startWriting({m_basis->displacements, ""});
        }
        deleteSolutionFiles(m_state, store::ForceResultFiles);
        runStages(ctx, false);
        commitResults();
    } catch (const std::exception& e) {
        fail(ctx, e, touched, true);
        return false;
    }
    m_log += m_state.clock().timeText() + "   ... End of Solution ...\r\n";
    finish(ctx);
    return true;
}

void SolutionDriver::fail(SolutionContext& ctx, const std::exception& error, bool resultsTouched,
                          bool keepDisplacements)
{
    const Stage stage = ctx.stage();
    if (resultsTouched) {
        // What this run wrote is incomplete: take it away rather than let it pass for a
        // result. Displacements survive only when the solving stage finished.
        try {
            deleteSolutionFiles(m_state, store::TemporarySolutionFiles);
            deleteSolutionFiles(m_state, store::ForceResultFiles);
            if (!keepDisplacements) deleteSolutionFiles(m_state, store::SolvingResultFiles);
        } catch (...) {
        }
        restoreMaster();
        try {
            if (keepDisplacements && m_displacementsDone && m_basis && m_batch) {
                // Displacements that were finished stay usable by a stress-only run.
                m_batch->commit(m_state.projectDirectory());
                m_batch.reset();
                store::writeFingerprint(m_state, {m_basis->displacements, ""});
            } else if (!keepDisplacements) {
                // Nothing of a result is left: the project is as unsolved as before.
                store::removeFingerprint(m_state);
            }
        } catch (...) {
        }
    }
    m_batch.reset();
    ctx.inCoreProfile.reset();

    SolutionFailure f;
    f.stage = stage;
    const auto* zero = dynamic_cast<const ZeroLengthError*>(&error);
    const auto* err = dynamic_cast<const Error*>(&error);
    if (zero) {
        f.title = "Critical Error !!!";
        f.message = zero->what();
    } else if (dynamic_cast<const ModelCheckError*>(&error) || dynamic_cast<const ProjectBusy*>(&error) ||
               dynamic_cast<const SolutionStopped*>(&error)) {
        f.title = ui::ErrorTitle;
        f.message = error.what();
    } else {
        f.title = ui::ErrorTitle;
        const std::string what = dynamic_cast<const std::bad_alloc*>(&error)
                                     ? "There is not enough memory for this model."
                                     : std::string(error.what());
        f.message = "The solution stopped in the " + std::string(stageTitle(stage)) + " stage";
        if (stage != Stage::None) f.message += " (" + std::string(stageName(stage)) + ")";
        f.message += ".\n\n" + what;
        if (err && !err->file().empty()) f.message += "\n\nFile: " + err->file();
    }
    if (err) f.file = err->file();
    m_failure = f;
    m_log += m_state.clock().timeText() + "   ... Stopped in " + stageTitle(stage) + " ...\r\n";
    finish(ctx);
}

void SolutionDriver::checkEquilibrium(SolutionContext& ctx)
{
    // Element by element, never through the profile: an independent check of the solver.
    const std::vector<std::int32_t>& equation = ctx.equationLayout().equation;
    m_residuals.clear();
    for (int i = 1; i <= m_state.Control.LoadCaseCount; ++i) {
        const int number = m_state.Cases.LoadCaseNumbers[static_cast<std::size_t>(i)];
        const double r = equilibriumResidual(ctx.model(), equation, ctx.loadCase(i), ctx.displacements(i));
        char text[32], limit[32];
        std::snprintf(text, sizeof text, "%.1e", r);
        std::snprintf(limit, sizeof limit, "%.0e", ResidualFailure);
        if (!(r <= ResidualFailure))
            throw MechanismError("The displacements of load case " + std::to_string(number) +
                                     " do not balance its loads (relative equilibrium residual " +
                                     (std::isfinite(r) ? std::string(text) : std::string("not a finite number")) +
                                     ", above " + limit +
                                     "): the structure is a mechanism or so nearly one that the "
                                     "results would be meaningless.\n" +
                                     MechanismCauses,
                                 store::projectPath(m_state, m_state.file(store::FileSlot::Boundary)));
        if (r > ResidualWarning)
            ctx.warnings.push_back("The equilibrium residual of load case " + std::to_string(number) + " is " + text +
                                   ": the results may have lost precision.");
        m_residuals.push_back({number, r});
    }
    m_equilibriumChecked = true;
}

void SolutionDriver::rememberMaster()
{
    m_masterBefore.reset();
    const std::string name = m_state.fileName(".dirc");
    if (!store::projectFileExists(m_state, name)) return;
    try {
        m_masterBefore = common::readWholeFile(store::projectPath(m_state, name), 1 << 20);
    } catch (const Error&) {
    }
}

void SolutionDriver::restoreMaster()
{
    // A failed run leaves the master file, status table and all, as it found it.
    if (!m_masterBefore) return;
    const std::string name = m_state.fileName(".dirc");
    try {
        const std::string path = store::projectPath(m_state, name);
        if (!store::projectFileExists(m_state, name) || common::readWholeFile(path, 1 << 20) != *m_masterBefore)
            common::writeFileAtomically(store::writePath(m_state, name), *m_masterBefore);
        store::LoadTxt(m_state, name, store::MasterFile);
    } catch (const Error&) {
    }
}

void SolutionDriver::finish(SolutionContext& ctx)
{
    m_batch.reset();
    m_lock.reset();
    m_running = false;
    ctx.leaveStage();
    m_warnings = ctx.warnings;
    m_statistics = ctx.statistics;
    m_confirmationShown = true;
}

void SolutionDriver::confirm()
{
    m_panelShown = false;
    m_confirmationShown = false;
    m_log.clear();
}

} // namespace vkr::engine
