#include "common/Error.h"
#include "engine/EngineFiles.h"
#include "engine/Stages.h"
#include "store/TextRecords.h"

#include "common/FileNames.h"

#include <filesystem>

namespace vkr::engine {

std::string profileFileName(const store::AppState& s, int block) { return s.fileName(".K" + std::to_string(block)); }
std::string columnTableFileName(const store::AppState& s, int block) { return s.fileName(".J" + std::to_string(block)); }
std::string loadVectorFileName(const store::AppState& s, int number) { return s.fileName(".R" + std::to_string(number)); }

void PrepareEquations(SolutionContext& ctx)
{
    ctx.enterStage(Stage::PrepareEquations);
    store::AppState& s = ctx.state;
    s.clearStores();
    ctx.readMasterAndControl();
    s.StatusTable[2].start = s.clock().timeText();
    const Model& m = ctx.model();
    if (s.LoadCaseCount < 1) throw Error("The project has no load case: there is nothing to solve.", s.pathOf(s.FileTable[0]));
    EquationLayout& layout = ctx.equationLayout();

    if (layout.neq == 0) {
        // Every dof is locked: the displacements are the prescribed ones.
        for (int i = 1; i <= s.LoadCaseCount; ++i) {
            const LoadCaseData& lc = ctx.loadCase(i);
            writeRealItems(s, displacementFileName(s, lc.number),
                           std::span<const double>(lc.nodal.data() + 1, static_cast<std::size_t>(3 * m.nodes)));
            ctx.keepDisplacements(i, lc.nodal);
        }
        return;
    }

    store::TextRecordWriter pcn;
    pcn.integer(layout.neq).integer(layout.maxBlockEquations).integer(layout.blocks).integer(layout.blockSize).endLine();
    common::writeFileAtomically(std::filesystem::path(s.ProjectDir.empty() ? "." : s.ProjectDir) / s.fileName(".PCN"), pcn.data());

    std::vector<double> equ(static_cast<std::size_t>(3 * m.nodes) + 1);
    for (int item = 1; item <= 3 * m.nodes; ++item)
        equ[static_cast<std::size_t>(item) - 1] = layout.equation[static_cast<std::size_t>(item)];
    equ.back() = layout.neq;
    writeRealItems(s, s.fileName(".EQU"), equ);

    AssembleStiffness(ctx, layout);
}

} // namespace vkr::engine
