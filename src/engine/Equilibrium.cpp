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
    const std::size_t items = equation.size();
    // Per dof item: the applied loads (element loads as equivalent nodal loads, nodal
    // forces at free dofs), K·u, and the bound of the rounding in K·u (sum of |k|·|u|).
    std::vector<double> F(items, 0.0), KD(items, 0.0), bound(items, 0.0);
    if (lc.hasNodalFile)
        for (std::size_t k = 1; k < items; ++k)
            if (equation[k]) F[k] += lc.nodal[k];
    forEachElementLoad(m, lc, [&](LoadKind kind, int e, const ElementLoad& load) {
        if (!m.hasStiffness(e)) return;
        const ElementGeometry g = elementGeometry(m, e);
        if (g.length == 0.0) throw ZeroLengthError(e, {});
        const auto f = equivalentNodalLoads(elementLoadEffect(m, kind, e, load, g.length).ends, g.c, g.s);
        const auto dofs = m.dofItems(e);
        for (std::size_t l = 0; l < 6; ++l) F[dofs[l]] += f[l];
    });
    for (int e = 1; e <= m.elements; ++e) {
        if (!m.hasStiffness(e)) continue;
        const ElementGeometry g = elementGeometry(m, e);
        const int set = m.materialSet(e);
        const ElementMatrix k =
            gridStiffness(g, m.material(set, store::ModulusE), m.material(set, store::Inertia),
                          m.material(set, store::ModulusG), m.material(set, store::TorsionJ), m.hinge(e));
        const auto dofs = m.dofItems(e);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                KD[dofs[r]] += at(k, r, c) * u[dofs[c]];
                bound[dofs[r]] += std::fabs(at(k, r, c) * u[dofs[c]]);
            }
    }
    // The out-of-balance forces at the free dofs, measured against the forces the
    // structure carries: the applied loads or, where there are none (a settlement), the
    // reactions; a case that only moves the structure as a rigid body carries nothing and
    // is measured against the rounding of K·u itself.
    double diff = 0.0, applied = 0.0, reactions = 0.0, rounding = 0.0;
    for (std::size_t q = 1; q < items; ++q) {
        if (equation[q]) {
            diff += (F[q] - KD[q]) * (F[q] - KD[q]);
            applied += F[q] * F[q];
        } else {
            reactions += (KD[q] - F[q]) * (KD[q] - F[q]);
        }
        rounding += bound[q] * bound[q];
    }
    constexpr double RigidMotion = 1e-9;
    double scale = std::sqrt(std::max(applied, reactions));
    if (applied == 0.0 && std::sqrt(reactions) <= RigidMotion * std::sqrt(rounding)) scale = std::sqrt(rounding);
    if (scale == 0.0) return diff == 0.0 ? 0.0 : INFINITY;
    return std::sqrt(diff) / scale;
}

} // namespace vkr::engine
