#include "store/ResultFiles.h"

#include "common/Numbers.h"
#include "store/ModelFiles.h"
#include "store/ProjectFiles.h"
#include "store/ResultBasis.h"

#include <algorithm>
#include <cmath>

namespace vkr::store {

namespace {

[[noreturn]] void missing(const AppState& s, int caseNumber, const std::string& name)
{
    throw NoResults("No results for " + resultsName(caseNumber) + ": the file " + name +
                        " does not exist.\nPlease run the solution first.",
                    s.pathOf(name));
}

[[noreturn]] void outOfDate(const AppState& s, const std::string& name)
{
    throw NoResults(std::string(ResultsOutOfDateText) + "\n(file " + name + ")", projectPath(s, name));
}

// Every item of a result file; a missing file is NoResults, a damaged one (not a whole
// number of items, a value that is not a number) too, since only a new solution mends it,
// and so are results the project no longer matches.
Array1<double> readWhole(const AppState& s, int caseNumber, const std::string& name, std::int64_t count,
                         ShortFile shortFile, ResultNeed need = ResultNeed::Results)
{
    if (!projectFileExists(s, name)) missing(s, caseNumber, name);
    requireCurrentResults(s, need);
    Array1<double> items;
    try {
        items = readRealArray(s, name, count, shortFile);
    } catch (const Error&) {
        outOfDate(s, name);
    }
    for (double v : items.items())
        if (!std::isfinite(v)) outOfDate(s, name);
    return items;
}

std::int64_t fileItems(const AppState& s, const std::string& name)
{
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(projectPath(s, name), ec);
    return ec ? 0 : static_cast<std::int64_t>(bytes / sizeof(double));
}

} // namespace

std::string resultsName(int caseNumber)
{
    return caseNumber == Combination ? std::string("the load combination") : "load case " + std::to_string(caseNumber);
}

Array1<double> readDisplacements(const AppState& s, int caseNumber, std::int32_t nodes)
{
    // The combination depends on the load factors as well.
    return readWhole(s, caseNumber, displacementFileName(s, caseNumber), std::int64_t{std::max(nodes, 0)} * DofPerNode,
                     ShortFile::Refuse, caseNumber == Combination ? ResultNeed::Results : ResultNeed::Displacements);
}

ForceRecordView ElementResults::record(std::int32_t e) const
{
    return ForceRecordView(m_values.data() + m_start[e], m_sections[e]);
}

ElementResults readElementResults(const AppState& s, int caseNumber, const ElementsView<>& elements,
                                  std::span<const int> wanted)
{
    const auto E = static_cast<std::int32_t>(elements.count());
    const int blocks = s.Blocks.ResultBlockCount;
    ElementResults out;
    out.m_start = Array1<std::int64_t>(E + 1);
    out.m_sections = Array1<std::int32_t>(E);
    if (E == 0) return out;
    if (blocks < 1 || blocks > MaxResultBlocks) missing(s, caseNumber, elementResultFileName(s, caseNumber, 1));
    requireCurrentResults(s, ResultNeed::Results);
    // The block table must cover exactly the current elements.
    if (s.Blocks.ResultBlockEnds[static_cast<std::size_t>(blocks)] != E)
        outOfDate(s, elementResultFileName(s, caseNumber, 1));

    std::int64_t total = 0;
    for (std::int32_t e = 1; e <= E; ++e) {
        const std::int32_t n = elements.sections(e);
        if (n < 0 || n > MaxStoredSections) outOfDate(s, s.file(FileSlot::Elements));
        out.m_sections[e] = n;
        out.m_start[e] = total;
        total += forceRecordSize(n);
    }
    out.m_start[E + 1] = total;
    out.m_values.assign(static_cast<std::size_t>(total), 0.0);
    auto needed = [&](int first, int last) {
        if (wanted.empty()) return true;
        for (int e : wanted)
            if (e >= first && e <= last) return true;
        return false;
    };

    for (int b = 1; b <= blocks; ++b) {
        const int first = s.Blocks.ResultBlockEnds[static_cast<std::size_t>(b - 1)] + 1;
        const int last = s.Blocks.ResultBlockEnds[static_cast<std::size_t>(b)];
        const std::string name = elementResultFileName(s, caseNumber, b);
        if (first < 1 || last < first || last > E) outOfDate(s, name);
        if (!needed(first, last)) continue;
        // Records are found by their sizes: a block written for other section counts would
        // be read out of step, so it must hold exactly this model's records.
        const std::int64_t reals = out.m_start[last + 1] - out.m_start[first];
        if (!projectFileExists(s, name)) missing(s, caseNumber, name);
        if (fileItems(s, name) != reals + 1) outOfDate(s, name);
        const Array1<double> items = readWhole(s, caseNumber, name, reals + 1, ShortFile::Refuse);
        if (items[1] != static_cast<double>(reals)) outOfDate(s, name);
        std::copy(items.items().begin() + 1, items.items().end(), out.m_values.begin() + out.m_start[first]);
    }
    return out;
}

Reactions readReactions(const AppState& s, int caseNumber, std::int32_t materialSets)
{
    const std::string name = reactionFileName(s, caseNumber);
    if (!projectFileExists(s, name)) missing(s, caseNumber, name);
    const std::int64_t available = fileItems(s, name);
    const Array1<double> items = readWhole(s, caseNumber, name, available, ShortFile::Refuse);
    const auto sets = std::max<std::int64_t>(materialSets, 0);
    const double m = items.empty() ? -1.0 : items[1];
    // The count is compared as read before it is made an integer: a damaged one may be
    // far beyond any integer.
    if (!(m >= 0) || m != std::floor(m) || m > static_cast<double>(available) ||
        static_cast<std::int64_t>(m) * ReactionRecordSize + 1 + sets > available)
        outOfDate(s, name);
    const auto supported = static_cast<std::int64_t>(m);
    const ReactionsView view(items.beforeFirst() + 1);
    Reactions out;
    out.rows.resize(static_cast<std::size_t>(supported));
    for (std::int64_t i = 1; i <= supported; ++i) {
        auto& row = out.rows[static_cast<std::size_t>(i - 1)];
        row.node = common::roundHalfEven(view.node(i));
        for (int d = 1; d <= DofPerNode; ++d) row.values[d - 1] = view.reaction(i, d);
    }
    out.volumes = Array1<double>(sets);
    for (std::int64_t set = 1; set <= sets; ++set)
        out.volumes[set] = items[1 + ReactionsView::volumeItem(supported, set)];
    return out;
}

CaseResults::CaseResults(const AppState& s, const ElementsView<>& elements, std::span<const int> wanted,
                         std::int32_t materialSets, std::int32_t nodes)
    : m_state(s), m_elements(elements), m_wanted(wanted.begin(), wanted.end()), m_sets(materialSets),
      m_nodes(nodes < 0 ? s.Control.NodeCount : nodes)
{}

const Array1<double>& CaseResults::displacements(int caseNumber)
{
    auto it = m_displacements.find(caseNumber);
    if (it == m_displacements.end())
        it = m_displacements.emplace(caseNumber, readDisplacements(m_state, caseNumber, m_nodes)).first;
    return it->second;
}

const ElementResults& CaseResults::elementResults(int caseNumber)
{
    auto it = m_forces.find(caseNumber);
    if (it == m_forces.end())
        it = m_forces.emplace(caseNumber, readElementResults(m_state, caseNumber, m_elements, m_wanted)).first;
    return it->second;
}

const Reactions& CaseResults::reactions(int caseNumber)
{
    auto it = m_reactions.find(caseNumber);
    if (it == m_reactions.end()) it = m_reactions.emplace(caseNumber, readReactions(m_state, caseNumber, m_sets)).first;
    return it->second;
}

Array1<double> combinedDisplacements(CaseResults& cases, std::span<const CaseFactor> factors)
{
    Array1<double> sum;
    bool first = true;
    for (const auto& [number, factor] : factors) {
        const Array1<double>& u = cases.displacements(number);
        if (first) sum = Array1<double>(u.count()), first = false;
        if (factor == 0.0) continue;
        for (std::int64_t k = 1; k <= sum.count(); ++k) sum[k] += factor * u[k];
    }
    return sum;
}

ElementResults combinedElementResults(CaseResults& cases, std::span<const CaseFactor> factors)
{
    ElementResults sum;
    bool first = true;
    for (const auto& [number, factor] : factors) {
        const ElementResults& one = cases.elementResults(number);
        if (first) {
            // The records of the model, every force 0 and each length kept (no factor
            // scales a length), then each case added as the solution adds.
            sum = one;
            for (std::int32_t e = 1; e <= sum.elements(); ++e) {
                const double length = sum.lengthItem(e);
                std::fill(sum.m_values.begin() + sum.m_start[e], sum.m_values.begin() + sum.m_start[e + 1], 0.0);
                sum.lengthItem(e) = length;
            }
            first = false;
        }
        if (factor == 0.0) continue;
        if (one.m_values.size() != sum.m_values.size())
            outOfDate(cases.state(), elementResultFileName(cases.state(), number, 1));
        for (std::int32_t e = 1; e <= sum.elements(); ++e) {
            // Every item of the record but its length.
            const auto last = sum.m_start[e + 1] - 1;
            for (auto k = sum.m_start[e]; k < last; ++k)
                sum.m_values[static_cast<std::size_t>(k)] += factor * one.m_values[static_cast<std::size_t>(k)];
        }
    }
    return sum;
}

Reactions combinedReactions(CaseResults& cases, std::span<const CaseFactor> factors)
{
    Reactions sum;
    bool first = true;
    for (const auto& [number, factor] : factors) {
        const Reactions& one = cases.reactions(number);
        if (first) {
            sum = one;
            for (auto& row : sum.rows)
                for (double& v : row.values) v = 0.0;
            first = false;
        }
        const std::string file = reactionFileName(cases.state(), number);
        if (one.rows.size() != sum.rows.size()) outOfDate(cases.state(), file);
        if (factor == 0.0) continue;
        for (std::size_t i = 0; i < sum.rows.size(); ++i) {
            if (one.rows[i].node != sum.rows[i].node) outOfDate(cases.state(), file);
            for (int d = 0; d < DofPerNode; ++d) sum.rows[i].values[d] += factor * one.rows[i].values[d];
        }
    }
    return sum;
}

Array1<double> readDisplacements(const AppState& s, std::span<const CaseFactor> factors, std::int32_t nodes)
{
    CaseResults cases(s, ElementsView<>(nullptr, 0), {}, 0, nodes);
    return combinedDisplacements(cases, factors);
}

ElementResults readElementResults(const AppState& s, std::span<const CaseFactor> factors,
                                  const ElementsView<>& elements, std::span<const int> wanted)
{
    CaseResults cases(s, elements, wanted);
    return combinedElementResults(cases, factors);
}

Reactions readReactions(const AppState& s, std::span<const CaseFactor> factors, std::int32_t materialSets)
{
    CaseResults cases(s, ElementsView<>(nullptr, 0), {}, materialSets);
    return combinedReactions(cases, factors);
}

} // namespace vkr::store
