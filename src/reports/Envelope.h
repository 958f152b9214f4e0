#pragma once
#include "reports/ResultTable.h"
#include "store/AppState.h"
#include "store/ModelViews.h"
#include "store/ResultFiles.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Envelopes: over the members of a named envelope, the largest and the smallest of every
// result with the member that causes it and the values of that member at the same place
// (the forces concurrent with an extreme moment, say). Computed on demand from the cases'
// result files; nothing is stored.
namespace vkr::reports {

// A member: a named combination, or a load case times its load factor (as its result
// window shows it), named "LC2".
struct EnvelopeMember {
    std::string name;
    std::vector<store::CaseFactor> factors;
};
// The members of the project's envelope `name`; Error naming what is wrong when there is
// no such envelope or it does not fit the project.
std::vector<EnvelopeMember> envelopeMembers(const store::AppState& s, const std::string& name);

// One extreme: its value, the member that gives it, and all three components of that
// member at the same place (the value among them).
struct EnvelopeValue {
    double value = 0.0;
    std::string member;
    std::array<double, 3> concurrent{};
};

// The extremes at one place: a node (displacements w, rx, ry; reactions Rz, Mx, My) or an
// element's section 0..n+1 at `position` from its start (torsion, shear, moment).
struct EnvelopeRow {
    std::int32_t item = 0;
    int section = 0;
    double position = 0.0;
    std::array<EnvelopeValue, 3> max, min;
};

std::vector<EnvelopeRow> displacementEnvelope(const store::AppState& s, const std::vector<EnvelopeMember>& members,
                                              std::span<const int> nodes);
std::vector<EnvelopeRow> forceEnvelope(const store::AppState& s, const std::vector<EnvelopeMember>& members,
                                       const store::ElementsView<>& elements, std::span<const int> wanted);
std::vector<EnvelopeRow> reactionEnvelope(const store::AppState& s, const std::vector<EnvelopeMember>& members);

enum class EnvelopeKind { Displacements, Stresses, Reactions };
// The envelope as a table: the extremes of each component with the member that gives
// them, and the CSV with the concurrent values of every extreme.
ResultTable envelopeReport(const store::AppState& s, const std::string& name, EnvelopeKind kind,
                           const std::vector<int>& items, const std::vector<std::int32_t>& elementRecords);

} // namespace vkr::reports
