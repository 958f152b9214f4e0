#include "engine/Equilibrium.h"

#include "engine/GridElement.h"

#include <cmath>

namespace vkr::engine {

void addAppliedLoads(const Model& m, const std::vector<std::int32_t>& equation, const LoadCaseData& lc,
                     std::vector<double>& R, const std::string& coordinatesFile)
{
    // Values at locked dofs are prescribed displacements, not forces.
    if (lc.hasNodalFile)
        for (int k = 1; k <= store::DofPerNode * m.nodes; ++k)
            if (int e = equation[static_cast<std::size_t>(k)])
                R[static_cast<std::size_t>(e)] += lc.nodal[static_cast<std::size_t>(k)];

    forEachElementLoad(m, lc, [&](LoadKind kind, int e, const ElementLoad& load) {
        if (!m.hasStiffness(e)) return;
        const ElementGeometry g = elementGeometry(m, e);
        if (g.length == 0.0) throw ZeroLengthError(e, coordinatesFile);
        const auto f = equivalentNodalLoads(elementLoadEffect(m, kind, e, load, g.length).ends, g.c, g.s);
        const auto items = m.dofItems(e);
        for (std::size_t l = 0; l < 6; ++l)
            if (int q = equation[items[l]]) R[static_cast<std::size_t>(q)] += f[l];
    });
}

double equilibriumResidual(const Model& m, const std::vector<std::int32_t>& equation, const LoadCaseData& lc,
                           const std::vector<double>& u)
{
    int neq = 0;
    for (std::size_t k = 1; k < equation.size(); ++k) neq = std::max(neq, static_cast<int>(equation[k]));
    std::vector<double> F(static_cast<std::size_t>(neq) + 1, 0.0), KD(F.size(), 0.0);
    addAppliedLoads(m, equation, lc, F);
    for (int e = 1; e <= m.elements; ++e) {
        if (!m.hasStiffness(e)) continue;
        const ElementGeometry g = elementGeometry(m, e);
        const int set = m.materialSet(e);
        const ElementMatrix k =
            gridStiffness(g, m.material(set, store::ModulusE), m.material(set, store::Inertia),
                          m.material(set, store::ModulusG), m.material(set, store::TorsionJ), m.hinge(e));
        const auto items = m.dofItems(e);
        for (int r = 0; r < 6; ++r) {
            const int q = equation[items[r]];
            if (q == 0) continue;
            for (int c = 0; c < 6; ++c) KD[static_cast<std::size_t>(q)] += at(k, r, c) * u[items[c]];
        }
    }
    double diff = 0.0, norm = 0.0;
    for (std::size_t q = 1; q < F.size(); ++q) {
        diff += (F[q] - KD[q]) * (F[q] - KD[q]);
        norm += F[q] * F[q];
    }
    if (norm == 0.0) return diff == 0.0 ? 0.0 : INFINITY;
    return std::sqrt(diff / norm);
}

} // namespace vkr::engine
