#pragma once
#include "reports/ResultTable.h"
#include "store/AppState.h"
#include "store/ModelViews.h"
#include "store/MovingResults.h"
#include "store/ResultFiles.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Envelopes: over the members of a named envelope, the largest and the smallest of every
// result with the member that causes it and the values of that member at the same place
// (the forces concurrent with an extreme moment, say). Computed on demand from the cases'
// result files; nothing is stored.
namespace vkr::reports {

// A moving load in a member: its results times `factor` (the combination's factor times
// 1 + impact).
struct MovingPart {
    std::string name;
    double factor = 1.0;
    std::shared_ptr<const store::MovingResults> results;
};

// A member: a named combination, or a load case times its load factor (as its result
// window shows it), named "LC2", or a moving load. A member with moving parts is not one set
// of results but two at every place: the static part plus each moving part's extreme that
// makes the sum largest (a positive factor takes the largest, a negative one the smallest),
// and plus the ones that make it smallest, each with the forces concurrent with it. A
// moving load alone has a static part of nothing (one load case times 0, which gives the
// stations of the solution's results).
struct EnvelopeMember {
    std::string name;
    std::vector<store::CaseFactor> factors;
    std::vector<MovingPart> moving;
};
// The members of the project's envelope `name`, or the one member of its combination with a
// moving load or of its moving load of that name; Error naming what is wrong when there is
// no such thing or it does not fit the project.
std::vector<EnvelopeMember> envelopeMembers(const store::AppState& s, const std::string& name);
// Whether `name` is what envelopeMembers takes but no envelope: a combination with a moving
// load or a moving load.
bool isMovingSelection(const store::AppState& s, const std::string& name);
// The first heading line of envelopeReport: "Envelope ENV1 of ULS1, LC2", "Combination
// ULS-M: 1.25 x LC1 + 1.75 x TRUCK1" or "Moving load TRUCK1: vehicle HL93-TRUCK on lane
// LANE1, impact factor 0.33".
std::string envelopeLine(const store::AppState& s, const std::string& name);

// One extreme: its value, the member that gives it ("ULS1"; with a moving load, its position
// too: "TRUCK1 fwd 12.25", "ULS-M: TRUCK1 fwd 12.25"), and all three components of that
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
