#pragma once
#include "engine/Model.h"

#include <cstdint>
#include <string>
#include <vector>

// The loads a case applies to the free dofs, and how well a displacement field balances
// them: an independent check of the solver (it works element by element, never through
// the profile).
namespace vkr::engine {

// Adds to R(equation) the nodal forces of the case's free dofs and the equivalent nodal
// loads of its element loads (parts at locked dofs dropped). Throws ZeroLengthError
// (naming `coordinatesFile`) for a loaded element of zero length.
void addAppliedLoads(const Model& m, const std::vector<std::int32_t>& equation, const LoadCaseData& lc,
                     std::vector<double>& R, const std::string& coordinatesFile = {});

// ||F - K D|| over the free dofs, F the applied loads of the case and K D the element
// forces of the displacements u (1..3N, prescribed values at locked dofs included),
// divided by the larger of ||F|| and the norm of the reactions, so that a settlement alone
// gives a small finite figure too; a case that moves the structure only as a rigid body
// is measured against the rounding of K D; 0 when the case does nothing at all.
double equilibriumResidual(const Model& m, const std::vector<std::int32_t>& equation, const LoadCaseData& lc,
                           const std::vector<double>& u);

} // namespace vkr::engine
