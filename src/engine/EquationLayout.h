#pragma once
#include "engine/Model.h"

#include <cstdint>
#include <vector>

// Equation numbers, the skyline of the stiffness matrix and its cut into equation blocks
// that fit the work limit.
namespace vkr::engine {

// Most equation blocks the block table holds.
inline constexpr int MaxEquationBlocks = 250;

struct EquationLayout {
    int neq = 0;
    std::vector<std::int32_t> equation;      // 1..3N, node-and-dof order; 0 = locked
    std::vector<int> nodeOrder;              // the nodes with equations, in the order they were numbered
    std::vector<std::int32_t> height;        // 1..neq: rows above the diagonal
    std::vector<std::int64_t> diagonal;      // 1..neq: diagonal address, block-local when nb > 1
    std::int64_t profileLength = 0;          // sum of (height + 1)
    std::int64_t userOrderProfileLength = 0; // the profile length had the user's node order been kept
    std::int64_t blockSize = 0;              // Bsize: reals per profile block (the profile length for one block)
    int blocks = 0;                          // nb
    int maxBlockEquations = 0;               // maxeq
    std::vector<int> blockLast;              // 1..nb: last equation of the block
    std::vector<int> blockCoupled;           // 1..nb: first coupled block

    int blockFirst(int b) const { return b == 1 ? 1 : blockLast[static_cast<std::size_t>(b - 1)] + 1; }
    int top(int j) const { return j - height[static_cast<std::size_t>(j)]; }
};

// Numbers the free dofs node by node (Z, rotation X, rotation Y) with the nodes taken in
// `order` (every node with a free dof exactly once), and sets the column heights from
// every element, whatever its material set.
EquationLayout numberEquations(const Model& m, const std::vector<int>& order);

// The numbering with the shortest profile of three node orders: reverse Cuthill-McKee or
// Sloan's order over the element links, or the user's own order when that is no longer.
EquationLayout numberEquations(const Model& m);

// Chooses the blocking for work limit L: one in-core block when the profile fits, else
// blocks of at most Bsize reals cut where a column would overflow. Throws vkr::Error when
// the model does not fit (no room for a block, a column longer than a block, or more
// than MaxEquationBlocks blocks).
void chooseBlocking(EquationLayout& layout, const Model& m, std::int64_t workLimit);

} // namespace vkr::engine
