#pragma once
#include "engine/ProfileSolver.h"
#include "engine/SolutionContext.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The temporary files that pass the equations from stage to stage, each written and read
// here, side by side, so that a layout can change in one place. A reader checks what it
// reads against what the files before it said: a damaged file is named, never followed.
namespace vkr::engine {

// ".PCN": the number of equations, the most per block, the blocks and a block's size.
struct EquationSummary {
    int neq = 0, maxeq = 0, nb = 0;
    std::int64_t bsize = 0;
};
void writeEquationSummary(SolutionContext& ctx, const EquationSummary& summary);
// Nothing when the file is absent (every dof locked); the file is removed once read.
std::optional<EquationSummary> takeEquationSummary(SolutionContext& ctx);

// ".EQU": the equation of every dof item 1..3N (0 locked), then the number of equations.
void writeEquationNumbers(SolutionContext& ctx, const std::vector<std::int32_t>& equation, int neq);
std::vector<int> readEquationNumbers(SolutionContext& ctx, int items, int neq);

// ".J" + b: block b's column addresses and its description; ".K" + b: its profile values,
// on the disk only when there is more than one block.
void writeProfileBlock(SolutionContext& ctx, const ProfileBlock& block, const EquationSummary& summary);
// Block b, checked against the summary and the first equations of the blocks before it.
ProfileBlock readProfileBlock(SolutionContext& ctx, const EquationSummary& summary, int b, int expectedFirst,
                              const std::vector<int>& blockFirst);
// The profile values of block b, written back after factorisation.
void rewriteProfileValues(SolutionContext& ctx, const ProfileBlock& block, const EquationSummary& summary);
void removeProfileBlock(SolutionContext& ctx, int b);

// ".R" + n: the load vector of load case `number`, equations 1..neq; removed once read.
void writeLoadVector(SolutionContext& ctx, int number, std::span<const double> equations);
std::vector<double> takeLoadVector(SolutionContext& ctx, int number, int neq);

} // namespace vkr::engine
