#pragma once
#include "engine/ElementForcePass.h"
#include "engine/ResultBlocks.h"
#include "store/AppState.h"

#include <string>

// Writing the force stages' results: element-result blocks and the block table.
namespace vkr::engine {

// Writes block j of the partition as the element-result file of the case (or of the
// combination) and block j: item 0 the number of reals that follow, then the records of
// the block's elements. Keeps the largest count in ResultBlockMaxLength.
void writeResultBlocks(store::AppState& s, int caseNumber, const ResultPartition& partition,
                       const ElementForcePass& pass);

// The element-result block table of the state from the partition.
void setResultBlockTable(store::AppState& s, const ResultPartition& partition);

} // namespace vkr::engine
