#pragma once
#include "engine/Model.h"

#include <cstdint>
#include <vector>

// The partition of the element force records into element-result blocks, the same for
// every load case and the combination.
namespace vkr::engine {

struct ResultPartition {
    std::int64_t capacity = 0; // C: reals of records per block
    std::vector<int> ends;     // 0..count: ends[0] = 0, ends[j] = last element of block j
    int count() const { return static_cast<int>(ends.size()) - 1; }
};

// Blocks of consecutive elements whose records together hold at most C = L - p0 reals,
// p0 = 5N + 8M + 4 * maxLoadRecords + 2. Throws vkr::Error when a record is longer than
// C or more than store::MaxResultBlocks blocks are needed.
ResultPartition partitionResultBlocks(const Model& m, std::int64_t workLimit, std::int64_t maxLoadRecords);

} // namespace vkr::engine
