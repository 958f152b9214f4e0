#include "engine/ResultFiles.h"

#include "engine/EngineFiles.h"

#include <algorithm>

namespace vkr::engine {

void writeResultBlocks(store::AppState& s, int caseNumber, const ResultPartition& partition,
                       const ElementForcePass& pass)
{
    std::vector<double> block;
    for (int j = 1; j <= partition.count(); ++j) {
        const int first = partition.ends[static_cast<std::size_t>(j - 1)] + 1,
                  last = partition.ends[static_cast<std::size_t>(j)];
        const std::int64_t from = pass.offset(first), to = pass.offset(last + 1);
        block.assign(1, static_cast<double>(to - from));
        block.insert(block.end(), pass.records().begin() + from, pass.records().begin() + to);
        writeRealItems(s, store::elementResultFileName(s, caseNumber, j), block);
        s.Blocks.ResultBlockMaxLength =
            std::max<std::int32_t>(s.Blocks.ResultBlockMaxLength, static_cast<std::int32_t>(to - from));
    }
}

void setResultBlockTable(store::AppState& s, const ResultPartition& partition)
{
    s.Blocks.ResultBlockCount = partition.count();
    s.Blocks.ResultBlockEnds.fill(0);
    for (int j = 1; j <= partition.count(); ++j)
        s.Blocks.ResultBlockEnds[static_cast<std::size_t>(j)] = partition.ends[static_cast<std::size_t>(j)];
}

} // namespace vkr::engine
