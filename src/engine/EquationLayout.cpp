#include "engine/EquationLayout.h"

#include "engine/NodeOrdering.h"
#include "engine/WorkLimit.h"
#include "store/ModelViews.h"

#include <algorithm>
#include <limits>

namespace vkr::engine {

namespace {

std::size_t ix(std::int64_t i) { return static_cast<std::size_t>(i); }

std::int64_t floorHalf(std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

} // namespace

EquationLayout numberEquations(const Model& m, const std::vector<int>& order)
{
    EquationLayout out;
    out.equation.assign(ix(3 * m.nodes) + 1, 0);
    out.nodeOrder = order;
    for (int node : order)
        for (int d = 1; d <= 3; ++d)
            if (!m.locked(node, d)) out.equation[ix(store::dofItem(node, d))] = ++out.neq;
    out.height.assign(ix(out.neq) + 1, 0);

    auto firstEquation = [&](int node) {
        for (int d = 1; d <= 3; ++d)
            if (int e = out.equation[ix(store::dofItem(node, d))]) return e;
        return 0;
    };
    for (int k = 1; k <= m.elements; ++k) {
        const int a = m.node1(k), b = m.node2(k);
        const int fa = firstEquation(a), fb = firstEquation(b);
        if (fa == 0 && fb == 0) continue;
        const int low = fa == 0 ? fb : fb == 0 ? fa : std::min(fa, fb);
        for (int node : {a, b})
            for (int d = 1; d <= 3; ++d)
                if (int e = out.equation[ix(store::dofItem(node, d))])
                    out.height[ix(e)] = std::max(out.height[ix(e)], e > low ? e - low : low - e);
    }
    for (int j = 1; j <= out.neq; ++j) out.profileLength += out.height[ix(j)] + 1;
    return out;
}

EquationLayout numberEquations(const Model& m)
{
    std::vector<bool> active(ix(m.nodes) + 1, false);
    std::vector<int> userOrder;
    for (int k = 1; k <= m.nodes; ++k)
        if (!(m.locked(k, 1) && m.locked(k, 2) && m.locked(k, 3))) active[ix(k)] = true, userOrder.push_back(k);
    std::vector<std::pair<int, int>> links;
    links.reserve(ix(m.elements));
    for (int e = 1; e <= m.elements; ++e) links.emplace_back(m.node1(e), m.node2(e));

    // The profile, and with it the work and the files of the solver, then follows the
    // structure rather than the numbering the user happened to give. Both orders cost
    // little beside the solution: reverse Cuthill-McKee is the long-proven one, but on a
    // long strip its ties (broken by node number) still let the user's numbering show,
    // where Sloan's order does not; so both are measured and the shorter taken. The
    // user's order is kept when it is already as short: a well-numbered model keeps its
    // equations.
    EquationLayout user = numberEquations(m, userOrder);
    EquationLayout rcm = numberEquations(m, reverseCuthillMcKee(m.nodes, links, active));
    EquationLayout sloan = numberEquations(m, sloanOrder(m.nodes, links, active));
    EquationLayout& renumbered = sloan.profileLength < rcm.profileLength ? sloan : rcm;
    EquationLayout& best = renumbered.profileLength < user.profileLength ? renumbered : user;
    best.userOrderProfileLength = user.profileLength;
    return std::move(best);
}

void chooseBlocking(EquationLayout& lay, const Model& m, std::int64_t workLimit)
{
    const std::int64_t L = std::min(workLimit, MaxWorkLimit);
    const std::int64_t N = m.nodes, M = m.materialSets, neq = lay.neq;
    const std::int64_t q = 2 * N + 8 * M;
    const std::int64_t P = lay.profileLength;
    std::int64_t bsize = std::min(L - q, floorHalf(L - 3 * N));
    lay.diagonal.assign(ix(neq) + 1, 0);
    lay.blockLast.assign(1, 0);
    lay.blockCoupled.assign(1, 0);
    if (neq == 0) {
        lay.blocks = 0, lay.blockSize = 0, lay.maxBlockEquations = 0;
        return;
    }

    if (P < bsize || (P < L - q && P < L - 3 * N - neq)) {
        for (int j = 1; j <= neq; ++j) lay.diagonal[ix(j)] = lay.diagonal[ix(j - 1)] + lay.height[ix(j)] + 1;
        lay.blockSize = P;
        lay.blocks = 1;
        lay.maxBlockEquations = static_cast<int>(neq);
        lay.blockLast.push_back(static_cast<int>(neq));
        lay.blockCoupled.push_back(1);
        return;
    }
    if (bsize <= 0) throw modelTooLarge(L, "there is no room for an equation block.");

    constexpr int noRow = std::numeric_limits<int>::max();
    int nb = 1, t = noRow;
    auto firstCoupled = [&](int b) {
        for (int c = 1; c < b; ++c)
            if (lay.blockLast[ix(c)] >= t) return c;
        return b;
    };
    std::int64_t previous = 0;
    for (int j = 1; j <= neq; ++j) {
        const std::int64_t h = lay.height[ix(j)];
        if (h + 1 > bsize)
            throw modelTooLarge(L, "the column of equation " + std::to_string(j) + " (" + std::to_string(h + 1) +
                                       " reals) is longer than an equation block (" + std::to_string(bsize) +
                                       " reals).");
        const std::int64_t c = previous + h + 1;
        if (c > bsize) {
            lay.blockLast.push_back(j - 1);
            lay.blockCoupled.push_back(firstCoupled(nb));
            if (++nb > MaxEquationBlocks)
                throw modelTooLarge(L,
                                    "the equations need more than " + std::to_string(MaxEquationBlocks) + " blocks.");
            lay.diagonal[ix(j)] = h + 1;
            t = noRow;
        } else {
            lay.diagonal[ix(j)] = c;
        }
        previous = lay.diagonal[ix(j)];
        if (nb >= 2) t = std::min(t, static_cast<int>(j - h));
    }
    lay.blockLast.push_back(static_cast<int>(neq));
    lay.blockCoupled.push_back(firstCoupled(nb));
    lay.blocks = nb;
    lay.maxBlockEquations = 0;
    for (int b = 1; b <= nb; ++b)
        lay.maxBlockEquations = std::max(lay.maxBlockEquations, lay.blockLast[ix(b)] - lay.blockFirst(b) + 1);
    if (nb == 1) {
        lay.blockSize = lay.diagonal[ix(neq)];
        lay.maxBlockEquations = static_cast<int>(neq);
    } else {
        lay.blockSize = bsize;
    }
}

} // namespace vkr::engine
