#include "engine/ElementForcePass.h"
#include "engine/EngineFiles.h"
#include "engine/ResultFiles.h"
#include "engine/Stages.h"
#include "store/ProjectFiles.h"

namespace vkr::engine {

void CombineLoadCases(SolutionContext& ctx)
{
    ctx.enterStage(Stage::CombineLoadCases);
    store::AppState& s = ctx.state;
    s.StatusTable[6].start = s.clock().timeText();
    s.Blocks.ResultBlockMaxLength = 0;
    const Model& m = ctx.model();
    const ResultPartition& partition = ctx.resultPartition();
    const auto factor = [&](int i) { return s.Cases.LoadFactors[static_cast<std::size_t>(i)]; };

    std::vector<double> combined;
    if (store::combinationIsSingleCase(s)) {
        combined = ctx.displacements(1);
    } else {
        combined.assign(static_cast<std::size_t>(3 * m.nodes) + 1, 0.0);
        for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
            if (factor(i) == 0.0) continue;
            const std::vector<double>& u = ctx.displacements(i);
            for (std::size_t k = 1; k < combined.size(); ++k) combined[k] += factor(i) * u[k];
        }
        // Written over a ".DCOM" spelt otherwise by another desktop.
        writeRealItems(s, store::combinedDisplacementFileName(s),
                       std::span<const double>(combined.data() + 1, combined.size() - 1));
    }

    ElementForcePass pass(m, ctx.coordinatesPath());
    pass.displacementPass(combined);
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i)
        if (factor(i) != 0.0) pass.applyLoads(ctx.loadCase(i), factor(i));
    writeResultBlocks(s, store::Combination, partition, pass);
    writeRealItems(s, store::reactionFileName(s, store::Combination), pass.reactionFile());
    setResultBlockTable(s, partition);

    s.StatusTable[6].date = s.clock().dateText();
    s.StatusTable[6].end = s.clock().timeText();
}

} // namespace vkr::engine
