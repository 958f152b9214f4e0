#pragma once
#include "common/Error.h"
#include "engine/EquationLayout.h"
#include "engine/Model.h"
#include "engine/ProfileSolver.h"
#include "engine/ResultBlocks.h"
#include "store/AppState.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What one solution run shares between its stages: the state, the stage running now (so
// a failure can be named), the model and loads as read from the project files, the data
// one stage hands to the next in memory, warnings and timings.
namespace vkr::engine {

enum class Stage {
    None,
    PrepareEquations,
    AssembleStiffness,
    FormLoadVectors,
    SolveEquations,
    ComputeElementForces,
    CombineLoadCases,
};
inline constexpr int StageCount = 7;

// The routine's name, and the words the user reads ("equation numbering").
const char* stageName(Stage stage);
const char* stageTitle(Stage stage);

struct SolutionStatistics {
    int equations = 0;
    std::int64_t profileLength = 0;
    std::int64_t userOrderProfileLength = 0; // before the nodes were renumbered
    int equationBlocks = 0;
    std::int64_t blockSize = 0;
    int resultBlocks = 0;
    // Earlier equation blocks read back from their files to reduce a later block, in
    // order (the block still in core from the previous pass is used without reading).
    std::vector<int> partnerReads;
    std::array<double, StageCount> seconds{}; // wall time per stage, indexed by Stage
};

// The files that live only while a run lasts (".PCN", ".EQU", ".K" + b, ".J" + b, ".R" + n):
// kept in memory when the profile is one block, so that a model that fits in core never
// sends them to the disk; otherwise in the project directory, never flushed (a crash
// leaves them behind for the next run to delete).
class TemporaryFiles {
public:
    explicit TemporaryFiles(const store::AppState& state) : m_state(state) {}

    bool inCore = false;

    void writeReals(const std::string& name, std::span<const double> items);
    void writeInts(const std::string& name, std::span<const std::int32_t> items);
    void writeText(const std::string& name, const std::string& text);
    // As readRealItems()/readIntItems(): `count` items from index `first`.
    std::vector<double> readReals(const std::string& name, std::size_t count, std::size_t first = 1) const;
    std::vector<std::int32_t> readInts(const std::string& name, std::size_t count, std::size_t first = 1) const;
    std::string readText(const std::string& name, std::size_t maxBytes) const;
    bool exists(const std::string& name) const;
    void remove(const std::string& name);

private:
    const store::AppState& m_state;
    std::map<std::string, std::vector<double>> m_reals;
    std::map<std::string, std::vector<std::int32_t>> m_ints;
    std::map<std::string, std::string> m_texts;
};

// The user asked the run to stop; it stops where a stage begins.
class SolutionStopped : public Error {
public:
    using Error::Error;
};

class SolutionContext {
public:
    explicit SolutionContext(store::AppState& state);

    store::AppState& state;

    // Marks the start of a stage's own work (its time is charged from now on); throws
    // SolutionStopped when *stopRequested is set.
    void enterStage(Stage stage);
    const bool* stopRequested = nullptr;
    // Closes the timing of the stage in progress.
    void leaveStage();
    Stage stage() const { return m_stage; }

    // The master and control files, read once per run.
    void readMasterAndControl();
    // Read from the project files on first use, checked, then kept for the run.
    const Model& model();
    const LoadCaseData& loadCase(int index);
    // Displacements of load case `index` (1..3N): those the solver produced in this run,
    // or its displacement file.
    const std::vector<double>& displacements(int index);
    void keepDisplacements(int index, std::vector<double> u);
    // Numbering and blocking for the model and the work limit, computed once.
    EquationLayout& equationLayout();
    // The element-result blocks for the model, the work limit and MaxLoadRecords.
    const ResultPartition& resultPartition();
    // Throws ZeroLengthError for the first element with stiffness whose nodes coincide.
    void checkElementLengths();
    // Throws vkr::Error when the project has no load case.
    void requireLoadCases() const;
    // The coordinate file, named in zero-length messages.
    std::string coordinatesPath() const;

    // A one-block profile handed from the assembly to the solver without a file trip.
    std::optional<ProfileBlock> inCoreProfile;
    TemporaryFiles temporaries{state};

    std::vector<std::string> warnings;
    SolutionStatistics statistics;

private:
    Stage m_stage = Stage::None;
    std::chrono::steady_clock::time_point m_since;
    bool m_projectRead = false;
    std::optional<Model> m_model;
    std::vector<std::optional<LoadCaseData>> m_cases;
    std::vector<std::optional<std::vector<double>>> m_displacements;
    std::optional<EquationLayout> m_layout;
    std::optional<ResultPartition> m_partition;
};

} // namespace vkr::engine
