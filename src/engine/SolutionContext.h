#pragma once
#include "engine/EquationLayout.h"
#include "engine/Model.h"
#include "engine/ProfileSolver.h"
#include "engine/ResultBlocks.h"
#include "store/AppState.h"

#include <array>
#include <chrono>
#include <optional>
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

class SolutionContext {
public:
    explicit SolutionContext(store::AppState& state);

    store::AppState& state;

    // Marks the start of a stage's own work (its time is charged from now on).
    void enterStage(Stage stage);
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
