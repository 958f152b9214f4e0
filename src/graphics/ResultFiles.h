#pragma once
#include "common/Error.h"
#include "graphics/GraphicsModel.h"
#include "reports/ReportCommon.h"
#include "store/AppState.h"
#include "store/Array1.h"
#include "store/ResultFiles.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The solution's results as the drawings need them, through the store's result readers.
// Case number 0 stands for the combination of all load cases by their factors.
namespace vkr::graphics {

inline constexpr int Combination = store::Combination;

// The results a drawing needs are missing (the solution has not been run for that case)
// or no longer fit the model. The message tells the user which and what to do.
using NoResults = store::NoResults;

// The factor stored with a case number in the load-case table; 0 when absent.
double GetLoadFactor(const store::AppState& s, int caseNumber);
// The title of a load case for a picture or its printout; "" when its load-case file
// cannot be read (a title is never worth stopping a drawing for).
std::string drawingCaseTitle(const store::AppState& s, int caseNumber);
// The load-factor text of the window: the combination's factors, or one case's factor,
// a blank and its title in parentheses.
std::string GetLblLoadFac(const store::AppState& s, int caseNumber);

// The same for any one set of results: a case, the load-factor combination or a named
// combination ("ULS1: 1.4 x LC1 + 1.7 x LC2"); an envelope names its members
// ("envelope ULS of ULS1, ULS2").
std::string GetLblLoadFac(const store::AppState& s, const reports::LoadSelection& sel);
// "ULS1, ULS2, LC3": the members of an envelope.
std::string envelopeMemberList(const store::AppState& s, const std::string& name);

// The 3N displacements of a case multiplied by its factor, or the combined ones, 1-based
// in node-and-dof order.
store::Array1<double> readFactoredDisplacements(const store::AppState& s, int caseNumber, int nodeCount);
store::Array1<double> readFactoredDisplacements(const store::AppState& s, const reports::LoadSelection& sel,
                                                int nodeCount);

// Element forces at every section of every element, in element order: element e's section
// j (0 .. n + 1) is item first[e] + j of each component. Values are brought to the nearest
// 0.001 and multiplied by the case's factor.
struct SectionForces {
    std::vector<std::int64_t> first;           // 1-based by element
    std::array<std::vector<double>, 3> values; // torsion, shear, moment
    std::int64_t sectionCount() const { return static_cast<std::int64_t>(values[0].size()); }
};

SectionForces readSectionForces(const store::AppState& s, int caseNumber, const GraphicsModel& model);
SectionForces readSectionForces(const store::AppState& s, const reports::LoadSelection& sel,
                                const GraphicsModel& model);

// An envelope's largest and smallest values over its members: the displacements (3N, as
// above) and the section forces, each brought to the nearest 0.001 like a single case's.
struct EnvelopeResults {
    store::Array1<double> maxDisplacements, minDisplacements;
    SectionForces maxForces, minForces;
};
EnvelopeResults readEnvelopeDisplacements(const store::AppState& s, const std::string& name, int nodeCount);
EnvelopeResults readEnvelopeForces(const store::AppState& s, const std::string& name, const GraphicsModel& model);

} // namespace vkr::graphics
