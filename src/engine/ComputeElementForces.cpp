#include "common/Error.h"
#include "engine/ElementForcePass.h"
#include "engine/EngineFiles.h"
#include "engine/ResultFiles.h"
#include "engine/Stages.h"
#include "store/ProjectFiles.h"

namespace vkr::engine {

void ComputeElementForces(SolutionContext& ctx)
{
    ctx.enterStage(Stage::ComputeElementForces);
    store::AppState& s = ctx.state;
    s.StatusTable[5].start = s.clock().timeText();
    s.Blocks.ResultBlockMaxLength = 0;
    const Model& m = ctx.model();
    ctx.requireLoadCases();
    // The partition first: it refuses records too long for a block before any memory is
    // set aside for them.
    const ResultPartition& partition = ctx.resultPartition();
    ElementForcePass pass(m, ctx.coordinatesPath());

    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
        const int number = s.Cases.LoadCaseNumbers[static_cast<std::size_t>(i)];
        pass.displacementPass(ctx.displacements(i));
        pass.applyLoads(ctx.loadCase(i), 1.0);
        writeResultBlocks(s, number, partition, pass);
        writeRealItems(s, store::reactionFileName(s, number), pass.reactionFile());
    }
    setResultBlockTable(s, partition);

    s.StatusTable[5].date = s.clock().dateText();
    s.StatusTable[5].end = s.clock().timeText();
}

} // namespace vkr::engine
