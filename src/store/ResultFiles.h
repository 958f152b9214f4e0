#pragma once
#include "common/Error.h"
#include "store/AppState.h"
#include "store/Array1.h"
#include "store/ModelViews.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The one reader of each result file of a solution: displacements, element-result
// blocks and reactions. Case number `Combination` (0) reads the combined results. Values
// come as stored; multiplying a single case by its factor is the caller's choice.
namespace vkr::store {

// Shown whenever result files no longer fit the model they are read for.
inline constexpr const char* ResultsOutOfDateText =
    "The results are out of date for this model: run the solution again.";

// The results asked for are missing (no solution has written them), or no longer fit
// the model; the message says which and what to do.
class NoResults : public Error {
public:
    using Error::Error;
};

// The results of `caseNumber` ("load case 2", "the load combination") for messages.
std::string resultsName(int caseNumber);

// DofPerNode · nodes displacements in node-and-dof order.
Array1<double> readDisplacements(const AppState& s, int caseNumber, std::int32_t nodes);

// The force records of every element, read from all element-result blocks of the block
// table. The records must add up to each block's count for the given element records
// (their additional sections) and cover exactly elements 1..E: anything else means the
// model changed after the solution, and NoResults says the results are out of date.
// With `wanted` elements, only the blocks that hold them are read (a table of a few
// elements needs no more); record() is then for those elements only.
// A load case's number and its factor in a combination.
using CaseFactor = std::pair<int, double>;
class CaseResults;

class ElementResults {
public:
    std::int32_t elements() const { return static_cast<std::int32_t>(m_start.count()) - 1; }
    ForceRecordView record(std::int32_t e) const;

private:
    // The last item of element e's record: its length.
    double& lengthItem(std::int32_t e)
    {
        return m_values[static_cast<std::size_t>(m_start[e] + forceRecordSize(m_sections[e]) - 1)];
    }
    double lengthItem(std::int32_t e) const
    {
        return m_values[static_cast<std::size_t>(m_start[e] + forceRecordSize(m_sections[e]) - 1)];
    }
    friend ElementResults readElementResults(const AppState& s, int caseNumber, const ElementsView<>& elements,
                                             std::span<const int> wanted);
    friend ElementResults combinedElementResults(CaseResults& cases, std::span<const CaseFactor> factors);
    Array1<std::int64_t> m_start; // element e's record begins at m_values[m_start[e]]; E + 1 entries
    Array1<std::int32_t> m_sections;
    std::vector<double> m_values;
};
ElementResults readElementResults(const AppState& s, int caseNumber, const ElementsView<>& elements,
                                  std::span<const int> wanted = {});

// A reaction-and-volume file: the supported nodes with their three reactions, then the
// volume of every material set.
struct Reactions {
    struct Row {
        std::int32_t node = 0;
        double values[DofPerNode] = {}; // Rz, Mx, My
    };
    std::vector<Row> rows;
    Array1<double> volumes; // by material set
};
Reactions readReactions(const AppState& s, int caseNumber, std::int32_t materialSets);

// The results of load cases, each read once however many combinations sum it (an
// envelope sums the same cases for every member).
class CaseResults {
public:
    // Element results for `wanted` elements only (all when empty); reactions without
    // volumes unless `materialSets` is given.
    CaseResults(const AppState& s, const ElementsView<>& elements, std::span<const int> wanted = {},
                std::int32_t materialSets = 0, std::int32_t nodes = -1);
    const AppState& state() const { return m_state; }
    const Array1<double>& displacements(int caseNumber);
    const ElementResults& elementResults(int caseNumber);
    const Reactions& reactions(int caseNumber);

private:
    const AppState& m_state;
    ElementsView<> m_elements;
    std::vector<int> m_wanted;
    std::int32_t m_sets, m_nodes;
    std::map<int, Array1<double>> m_displacements;
    std::map<int, ElementResults> m_forces;
    std::map<int, Reactions> m_reactions;
};

// The results of a named combination: each case's stored results times its factor,
// summed in the order given (the load-case table's), as the solution sums its own
// combination's displacements. A case with factor 0 is left out, as there. Volumes are
// the first case's: they do not depend on loads.
Array1<double> combinedDisplacements(CaseResults& cases, std::span<const CaseFactor> factors);
ElementResults combinedElementResults(CaseResults& cases, std::span<const CaseFactor> factors);
Reactions combinedReactions(CaseResults& cases, std::span<const CaseFactor> factors);
// The same for one combination alone.
Array1<double> readDisplacements(const AppState& s, std::span<const CaseFactor> factors, std::int32_t nodes);
ElementResults readElementResults(const AppState& s, std::span<const CaseFactor> factors,
                                  const ElementsView<>& elements, std::span<const int> wanted = {});
Reactions readReactions(const AppState& s, std::span<const CaseFactor> factors, std::int32_t materialSets);

} // namespace vkr::store
