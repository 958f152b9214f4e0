#include "engine/EngineFiles.h"
#include "engine/Equilibrium.h"
#include "engine/GridElement.h"
#include "engine/SolutionFiles.h"
#include "engine/Stages.h"
#include "store/ProjectFiles.h"

#include <array>

namespace vkr::engine {

void FormLoadVectors(SolutionContext& ctx)
{
    ctx.enterStage(Stage::FormLoadVectors);
    const EquationLayout& layout = ctx.equationLayout();
    if (layout.neq == 0) return; // every dof locked: no equations to load
    store::AppState& s = ctx.state;
    s.StatusTable[3].start = s.clock().timeText();
    const Model& m = ctx.model();
    const std::string coordinates = ctx.coordinatesPath();
    ElementMatrixCache cache;
    std::vector<double> R(static_cast<std::size_t>(layout.neq) + 1);

    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
        const LoadCaseData& lc = ctx.loadCase(i);
        std::fill(R.begin(), R.end(), 0.0);
        const std::vector<double>& u = lc.nodal;

        // Prescribed displacements of locked dofs act on the free dofs of their elements.
        for (int e = 1; e <= m.elements; ++e) {
            if (!m.hasStiffness(e)) continue;
            const std::array<std::size_t, 6> items = m.dofItems(e);
            std::array<int, 6> eq{};
            bool anyLocked = false;
            for (std::size_t l = 0; l < 6; ++l) {
                eq[l] = layout.equation[items[l]];
                anyLocked = anyLocked || eq[l] == 0;
            }
            if (!anyLocked) continue;
            const ElementGeometry g = elementGeometry(m, e);
            if (g.length == 0.0) throw ZeroLengthError(e, coordinates);
            const ElementMatrix& k = cache.matrix(m, e, g);
            for (int l = 0; l < 6; ++l) {
                if (eq[static_cast<std::size_t>(l)] == 0) continue;
                double sum = 0.0;
                for (int c = 0; c < 6; ++c)
                    if (eq[static_cast<std::size_t>(c)] == 0)
                        sum += at(k, c, l) * u[items[static_cast<std::size_t>(c)]];
                R[static_cast<std::size_t>(eq[static_cast<std::size_t>(l)])] += -sum;
            }
        }

        // Nodal forces on free dofs and the equivalent nodal loads of the element loads;
        // parts at locked dofs are left to the force stages.
        addAppliedLoads(m, layout.equation, lc, R, coordinates);

        writeLoadVector(ctx, lc.number, std::span<const double>(R.data() + 1, static_cast<std::size_t>(layout.neq)));
    }

    s.StatusTable[3].date = s.clock().dateText();
    s.StatusTable[3].end = s.clock().timeText();
}

} // namespace vkr::engine
