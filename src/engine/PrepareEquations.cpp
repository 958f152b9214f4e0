#include "common/Error.h"
#include "engine/EngineFiles.h"
#include "engine/SolutionFiles.h"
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
    writeEquationSummary(ctx, {layout.neq, layout.maxBlockEquations, layout.blocks, layout.blockSize});
    writeEquationNumbers(ctx, layout.equation, layout.neq);
}

namespace {

constexpr SolutionStage Stages[] = {
    {Stage::PrepareEquations, "master, control, node, element, material, boundary and load files", ".PCN .EQU",
     PrepareEquations, true},
    {Stage::AssembleStiffness, ".PCN .EQU and the model", ".K+b .J+b", AssembleStiffness, true},
    {Stage::FormLoadVectors, ".EQU and the load files", ".R+n", FormLoadVectors, true},
    {Stage::SolveEquations, ".PCN .K+b .J+b .R+n", ".ds+NN (the temporaries removed)", SolveEquations, true},
    {Stage::ComputeElementForces, ".ds+NN, the model and the load files", ".s+NN+BB .R+NN", ComputeElementForces,
     false},
    {Stage::CombineLoadCases, ".ds+NN .s+NN+BB .R+NN and the load factors", ".Dcom .scb+BB .reac", CombineLoadCases,
     false},
};

} // namespace

std::span<const SolutionStage> solutionStages() { return Stages; }

void runStages(SolutionContext& ctx, bool displacementPart, Stage last)
{
    for (const SolutionStage& stage : Stages) {
        if (stage.displacementPart != displacementPart) continue;
        stage.run(ctx);
        if (stage.stage == last) break;
    }
}

} // namespace vkr::engine
