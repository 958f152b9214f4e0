#include "engine/SolutionContext.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "engine/EngineFiles.h"
#include "engine/GridElement.h"
#include "store/ProjectFiles.h"
#include "store/ResultFiles.h"

#include <algorithm>

namespace vkr::engine {

const char* stageName(Stage stage)
{
    switch (stage) {
    case Stage::PrepareEquations: return "PrepareEquations";
    case Stage::AssembleStiffness: return "AssembleStiffness";
    case Stage::FormLoadVectors: return "FormLoadVectors";
    case Stage::SolveEquations: return "SolveEquations";
    case Stage::ComputeElementForces: return "ComputeElementForces";
    case Stage::CombineLoadCases: return "CombineLoadCases";
    default: return "";
    }
}

const char* stageTitle(Stage stage)
{
    switch (stage) {
    case Stage::PrepareEquations: return "equation numbering";
    case Stage::AssembleStiffness: return "stiffness assembly";
    case Stage::FormLoadVectors: return "load vectors";
    case Stage::SolveEquations: return "equation solving";
    case Stage::ComputeElementForces: return "element forces";
    case Stage::CombineLoadCases: return "load combination";
    default: return "solution";
    }
}

void TemporaryFiles::writeReals(const std::string& name, std::span<const double> items)
{
    if (inCore) m_reals[name].assign(items.begin(), items.end());
    else writeRealItems(m_state, name, items);
}

void TemporaryFiles::writeInts(const std::string& name, std::span<const std::int32_t> items)
{
    if (inCore) m_ints[name].assign(items.begin(), items.end());
    else writeIntItems(m_state, name, items);
}

void TemporaryFiles::writeText(const std::string& name, const std::string& text)
{
    if (inCore) m_texts[name] = text;
    else common::writeFileAtomically(store::writePath(m_state, name), text);
}

namespace {

template <class T>
std::vector<T> placed(const std::vector<T>& items, std::size_t count, std::size_t first, const std::string& name,
                      const std::string& path)
{
    if (items.size() < count) throw Error("The file " + name + " is shorter than its counts say.", path);
    std::vector<T> v(first + count);
    std::copy(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count),
              v.begin() + static_cast<std::ptrdiff_t>(first));
    return v;
}

} // namespace

std::vector<double> TemporaryFiles::readReals(const std::string& name, std::size_t count, std::size_t first) const
{
    if (auto it = m_reals.find(name); it != m_reals.end())
        return placed(it->second, count, first, name, store::projectPath(m_state, name));
    return readRealItems(m_state, name, count, first);
}

std::vector<std::int32_t> TemporaryFiles::readInts(const std::string& name, std::size_t count, std::size_t first) const
{
    if (auto it = m_ints.find(name); it != m_ints.end())
        return placed(it->second, count, first, name, store::projectPath(m_state, name));
    return readIntItems(m_state, name, count, first);
}

std::string TemporaryFiles::readText(const std::string& name, std::size_t maxBytes) const
{
    if (auto it = m_texts.find(name); it != m_texts.end()) return it->second;
    return common::readWholeFile(store::projectPath(m_state, name), maxBytes);
}

bool TemporaryFiles::exists(const std::string& name) const
{
    return m_reals.count(name) || m_ints.count(name) || m_texts.count(name) || store::projectFileExists(m_state, name);
}

void TemporaryFiles::remove(const std::string& name)
{
    if (m_reals.erase(name) + m_ints.erase(name) + m_texts.erase(name) > 0) return;
    common::deleteFile(m_state.projectDirectory(), name);
}

SolutionContext::SolutionContext(store::AppState& s) : state(s), m_since(std::chrono::steady_clock::now()) {}

void SolutionContext::enterStage(Stage stage)
{
    if (stopRequested && *stopRequested)
        throw SolutionStopped("The solution was stopped before it finished; the project has no results until it is "
                              "solved again.");
    leaveStage();
    m_stage = stage;
}

void SolutionContext::leaveStage()
{
    const auto now = std::chrono::steady_clock::now();
    statistics.seconds[static_cast<std::size_t>(m_stage)] += std::chrono::duration<double>(now - m_since).count();
    m_since = now;
}

void SolutionContext::readMasterAndControl()
{
    if (m_projectRead) return;
    store::LoadTxt(state, state.fileName(".dirc"), store::MasterFile);
    const std::string& control = state.file(store::FileSlot::Control);
    if (control.empty()) throw Error("The master file names no control file.", state.pathOf(state.fileName(".dirc")));
    store::LoadTxt(state, control, store::ControlFile);
    m_projectRead = true;
    // Counts may have changed: whatever was read before belongs to the old ones.
    m_model.reset(), m_cases.clear(), m_displacements.clear(), m_layout.reset(), m_partition.reset();
}

const Model& SolutionContext::model()
{
    if (!m_model) m_model = readModel(state);
    return *m_model;
}

const LoadCaseData& SolutionContext::loadCase(int index)
{
    if (index < 1 || index > state.Control.LoadCaseCount)
        throw Error("There is no load case " + std::to_string(index) + " in the table.");
    if (m_cases.size() <= static_cast<std::size_t>(index)) m_cases.resize(static_cast<std::size_t>(index) + 1);
    auto& slot = m_cases[static_cast<std::size_t>(index)];
    if (!slot) slot = readLoadCase(state, model(), index);
    return *slot;
}

const std::vector<double>& SolutionContext::displacements(int index)
{
    if (m_displacements.size() <= static_cast<std::size_t>(index))
        m_displacements.resize(static_cast<std::size_t>(index) + 1);
    auto& slot = m_displacements[static_cast<std::size_t>(index)];
    if (!slot) {
        const int number = state.Cases.LoadCaseNumbers[static_cast<std::size_t>(index)];
        const std::string name = store::displacementFileName(state, number);
        if (!store::projectFileExists(state, name))
            throw Error("The displacements of load case " + std::to_string(number) + " (file " + name +
                            ") are missing: run the COMPLETE solution first.",
                        state.pathOf(name));
        slot = store::readDisplacements(state, number, model().nodes).release();
    }
    return *slot;
}

void SolutionContext::keepDisplacements(int index, std::vector<double> u)
{
    if (m_displacements.size() <= static_cast<std::size_t>(index))
        m_displacements.resize(static_cast<std::size_t>(index) + 1);
    m_displacements[static_cast<std::size_t>(index)] = std::move(u);
}

EquationLayout& SolutionContext::equationLayout()
{
    if (!m_layout) {
        EquationLayout layout = numberEquations(model());
        chooseBlocking(layout, model(), state.Solution.WorkLimit);
        statistics.equations = layout.neq;
        statistics.profileLength = layout.profileLength;
        statistics.userOrderProfileLength = layout.userOrderProfileLength;
        statistics.equationBlocks = layout.blocks;
        statistics.blockSize = layout.blockSize;
        m_layout = std::move(layout);
    }
    return *m_layout;
}

const ResultPartition& SolutionContext::resultPartition()
{
    if (!m_partition) {
        m_partition = partitionResultBlocks(model(), state.Solution.WorkLimit, state.Control.MaxLoadRecords);
        statistics.resultBlocks = m_partition->count();
    }
    return *m_partition;
}

void SolutionContext::requireLoadCases() const
{
    if (state.Control.LoadCaseCount < 1)
        throw Error("The project has no load case: there is nothing to solve.",
                    state.pathOf(state.file(store::FileSlot::Control)));
}

std::string SolutionContext::coordinatesPath() const
{
    return store::projectPath(state, state.file(store::FileSlot::Coordinates));
}

void SolutionContext::checkElementLengths()
{
    const Model& m = model();
    for (int e = 1; e <= m.elements; ++e)
        if (m.hasStiffness(e) && elementGeometry(m, e).length == 0.0) throw ZeroLengthError(e, coordinatesPath());
}

} // namespace vkr::engine
