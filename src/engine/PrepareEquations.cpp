#include "common/Error.h"
#include "engine/EngineFiles.h"
#include "engine/Stages.h"
#include "store/ProjectFiles.h"
#include "store/TextRecords.h"

#include "common/FileNames.h"

#include <filesystem>

namespace vkr::engine {

void PrepareEquations(SolutionContext& ctx)
{
    ctx.enterStage(Stage::PrepareEquations);
    store::AppState& s = ctx.state;
    s.clearStores();
    ctx.readMasterAndControl();
    s.StatusTable[2].start = s.clock().timeText();
    const Model& m = ctx.model();
    ctx.requireLoadCases();
    EquationLayout& layout = ctx.equationLayout();

    if (layout.neq == 0) {
        // Every dof is locked: the displacements are the prescribed ones.
        for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
            const LoadCaseData& lc = ctx.loadCase(i);
            writeRealItems(s, store::displacementFileName(s, lc.number),
                           std::span<const double>(lc.nodal.data() + 1, static_cast<std::size_t>(3 * m.nodes)));
            ctx.keepDisplacements(i, lc.nodal);
        }
        return;
    }

    ctx.temporaries.inCore = layout.blocks == 1;
    store::TextRecordWriter pcn;
    pcn.integer(layout.neq)
        .integer(layout.maxBlockEquations)
        .integer(layout.blocks)
        .integer(layout.blockSize)
        .endLine();
    ctx.temporaries.writeText(store::equationSummaryFileName(s), pcn.data());

    std::vector<double> equ(static_cast<std::size_t>(3 * m.nodes) + 1);
    for (int item = 1; item <= 3 * m.nodes; ++item)
        equ[static_cast<std::size_t>(item) - 1] = layout.equation[static_cast<std::size_t>(item)];
    equ.back() = layout.neq;
    ctx.temporaries.writeReals(store::equationNumbersFileName(s), equ);

    AssembleStiffness(ctx, layout);
}

} // namespace vkr::engine
