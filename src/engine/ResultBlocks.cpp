#include "engine/ResultBlocks.h"

#include "engine/WorkLimit.h"

namespace vkr::engine {

ResultPartition partitionResultBlocks(const Model& m, std::int64_t workLimit, std::int64_t maxLoadRecords)
{
    ResultPartition out;
    const std::int64_t p0 = 5LL * m.nodes + 8LL * m.materialSets + 4 * maxLoadRecords + 2;
    out.capacity = workLimit - p0;
    out.ends.push_back(0);
    std::int64_t total = 0;
    for (int e = 1; e <= m.elements; ++e) {
        const std::int64_t size = m.recordSize(e);
        if (size > out.capacity)
            throw modelTooLarge(workLimit, "the force record of element " + std::to_string(e) + " (" +
                                               std::to_string(size) +
                                               " reals) is longer than an element-result block (" +
                                               std::to_string(std::max<std::int64_t>(out.capacity, 0)) + " reals).");
        if (total + size > out.capacity) {
            out.ends.push_back(e - 1);
            total = 0;
        }
        total += size;
    }
    out.ends.push_back(m.elements);
    if (out.count() > store::MaxResultBlocks)
        throw modelTooLarge(workLimit, "the element forces need more than " + std::to_string(store::MaxResultBlocks) +
                                           " result blocks.");
    return out;
}

} // namespace vkr::engine
