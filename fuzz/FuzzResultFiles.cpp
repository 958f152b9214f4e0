// The result readers: displacements, element-result blocks through the block table, and
// reactions with volumes. Input: node, element and set counts (bytes), the block count
// and ends (bytes), the sections of every element, then the displacement file, the
// reaction file and the block files as sections.
#include "FuzzInput.h"
#include "common/Error.h"
#include "store/Layout.h"
#include "store/ResultFiles.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vkr;
    fuzz::Input in(data, size);
    store::AppState& s = fuzz::state();
    const std::int32_t nodes = in.u8() % 32, elements = in.u8() % 32, sets = in.u8() % 8;
    s.Control.NodeCount = nodes, s.Control.ElementCount = elements, s.Control.MaterialSetCount = sets;
    s.Control.LoadCaseCount = 1, s.Cases.LoadCaseNumbers[1] = 1, s.Cases.LoadFactors[1] = 1.0;
    s.Blocks.ResultBlockCount = in.u8() % (store::MaxResultBlocks + 2);
    for (int b = 1; b <= std::min(s.Blocks.ResultBlockCount, store::MaxResultBlocks); ++b)
        s.Blocks.ResultBlockEnds[static_cast<std::size_t>(b)] = in.u8();
    store::Array1<std::int32_t> records(std::int64_t{elements} * store::IntsPerElement);
    for (std::int32_t e = 1; e <= elements; ++e) {
        const std::uint8_t v = in.u8();
        records[(e - 1) * store::IntsPerElement + store::AdditionalSections] = v >= 250 ? -static_cast<int>(v) : v % 8;
    }
    fuzz::putFile(store::displacementFileName(s, 1), in.section());
    fuzz::putFile(store::reactionFileName(s, 1), in.section());
    for (int b = 1; b <= 3; ++b) fuzz::putFile(store::elementResultFileName(s, 1, b), in.section());
    try {
        (void)store::readDisplacements(s, 1, nodes);
    } catch (const Error&) {
    }
    try {
        const store::ElementsView<> view(records.beforeFirst(), elements);
        const store::ElementResults r = store::readElementResults(s, 1, view);
        for (std::int32_t e = 1; e <= r.elements(); ++e) {
            const store::ForceRecordView f = r.record(e);
            for (int j = 0; j <= f.sections() + 1; ++j)
                for (int c = 0; c < store::ForcesPerSection; ++c)
                    if (!std::isfinite(f.force(j, c))) __builtin_trap(); // a reader never hands one on
        }
    } catch (const Error&) {
    }
    try {
        const store::Reactions r = store::readReactions(s, 1, sets);
        for (const auto& row : r.rows)
            for (double v : row.values)
                if (!std::isfinite(v)) __builtin_trap();
    } catch (const Error&) {
    }
    return 0;
}
