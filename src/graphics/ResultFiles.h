#pragma once
#include "common/Error.h"
#include "graphics/GraphicsModel.h"
#include "store/AppState.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Reading the solution's result files for the drawings. Case number 0 stands for the
// combination of all load cases by their factors.
namespace vkr::graphics {

inline constexpr int Combination = 0;

// The results a drawing needs are missing (the solution has not been run for that case)
// or no longer fit the model. The message tells the user which and what to do.
class NoResults : public Error {
public:
    using Error::Error;
};

// The factor stored with a case number in the load-case table; 0 when absent.
double GetLoadFactor(const store::AppState& s, int caseNumber);
// The title of a load case from its load-case file; empty when it has none or the file
// cannot be read (a title is never worth stopping a drawing for).
std::string loadCaseTitle(const store::AppState& s, int caseNumber);
// The factors of all cases in table order joined by "/", without leading zeros (".75").
std::string combinationFactors(const store::AppState& s);
// The load-factor text of the window: the combination's factors, or one case's factor,
// a blank and its title in parentheses.
std::string GetLblLoadFac(const store::AppState& s, int caseNumber);

// The 3N displacements of a case multiplied by its factor, or the combined ones (the
// ".dcom" file, or a lone case's own file when its factor is exactly 1).
std::vector<double> readDisplacements(const store::AppState& s, int caseNumber, int nodeCount);

// Element forces at every section of every element, in element order: element e's section
// j (0 .. n + 1) is item first[e] + j of each component. Values are brought to the nearest
// 0.001 and multiplied by the case's factor.
struct SectionForces {
    std::vector<std::int64_t> first;               // 1-based by element
    std::array<std::vector<double>, 3> values;     // torsion, shear, moment
    std::int64_t sectionCount() const { return static_cast<std::int64_t>(values[0].size()); }
};

SectionForces readSectionForces(const store::AppState& s, int caseNumber, const GraphicsModel& model);

} // namespace vkr::graphics
