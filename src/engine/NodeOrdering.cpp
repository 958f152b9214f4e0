#include "engine/NodeOrdering.h"

#include <algorithm>
#include <cassert>

namespace vkr::engine {

namespace {

std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// Adjacency lists of the active nodes, without repeats, each sorted by node number.
struct Graph {
    std::vector<int> start, next; // neighbours of v: next[start[v] .. start[v + 1])
    int degree(int v) const { return start[ix(v) + 1] - start[ix(v)]; }
    const int* begin(int v) const { return next.data() + start[ix(v)]; }
    const int* end(int v) const { return next.data() + start[ix(v) + 1]; }
};

Graph buildGraph(int nodes, const std::vector<std::pair<int, int>>& links, const std::vector<bool>& active)
{
    auto joins = [&](int a, int b) { return a != b && active[ix(a)] && active[ix(b)]; };
    Graph g;
    std::vector<int> count(ix(nodes) + 2, 0);
    for (const auto& [a, b] : links)
        if (joins(a, b)) ++count[ix(a)], ++count[ix(b)];
    g.start.assign(ix(nodes) + 2, 0);
    for (int v = 1; v <= nodes + 1; ++v) g.start[ix(v)] = g.start[ix(v - 1)] + count[ix(v - 1)];
    g.next.assign(ix(g.start[ix(nodes) + 1]), 0);
    std::vector<int> fill(g.start.begin(), g.start.end());
    for (const auto& [a, b] : links)
        if (joins(a, b)) g.next[ix(fill[ix(a)]++)] = b, g.next[ix(fill[ix(b)]++)] = a;
    // Drop repeated links (two members between the same nodes) and close up the lists.
    std::vector<int> compact(ix(nodes) + 2, 0);
    int out = 0;
    for (int v = 0; v <= nodes; ++v) {
        compact[ix(v)] = out;
        auto first = g.next.begin() + g.start[ix(v)], last = g.next.begin() + g.start[ix(v) + 1];
        std::sort(first, last);
        for (auto it = first; it != last; ++it)
            if (it == first || *it != *(it - 1)) g.next[ix(out++)] = *it;
    }
    compact[ix(nodes) + 1] = out;
    g.start = std::move(compact);
    g.next.resize(ix(out));
    return g;
}

// Breadth-first levels from a root; `mark`/`stamp` tell the nodes reached in this sweep.
struct Levels {
    int depth = 0;
    std::vector<int> last; // the nodes of the deepest level
};

Levels levelsFrom(const Graph& g, int root, std::vector<int>& mark, int stamp, std::vector<int>& queue)
{
    queue.clear();
    queue.push_back(root);
    mark[ix(root)] = stamp;
    Levels out;
    std::size_t levelStart = 0;
    while (levelStart < queue.size()) {
        const std::size_t levelEnd = queue.size();
        for (std::size_t q = levelStart; q < levelEnd; ++q)
            for (const int* w = g.begin(queue[q]); w != g.end(queue[q]); ++w)
                if (mark[ix(*w)] != stamp) mark[ix(*w)] = stamp, queue.push_back(*w);
        if (queue.size() == levelEnd) {
            out.last.assign(queue.begin() + static_cast<std::ptrdiff_t>(levelStart), queue.end());
            break;
        }
        ++out.depth;
        levelStart = levelEnd;
    }
    return out;
}

// The lower degree, then the lower node number.
struct ByDegree {
    const Graph* g;
    bool operator()(int a, int b) const
    {
        const int da = g->degree(a), db = g->degree(b);
        return da != db ? da < db : a < b;
    }
};

} // namespace

std::vector<int> reverseCuthillMcKee(int nodes, const std::vector<std::pair<int, int>>& links, const std::vector<bool>& active)
{
    assert(active.size() == ix(nodes) + 1);
    const Graph g = buildGraph(nodes, links, active);
    const ByDegree byDegree{&g};
    std::vector<int> order, queue, mark(ix(nodes) + 1, 0);
    std::vector<bool> placed(ix(nodes) + 1, false);
    order.reserve(ix(nodes));
    int stamp = 0;

    for (int seed = 1; seed <= nodes; ++seed) {
        if (!active[ix(seed)] || placed[ix(seed)]) continue;
        // The part's node of least degree, then George and Liu's search: move to the
        // least-degree node of the deepest level while that makes the structure deeper.
        Levels fromSeed = levelsFrom(g, seed, mark, ++stamp, queue);
        int root = *std::min_element(queue.begin(), queue.end(), byDegree);
        Levels levels = root == seed ? std::move(fromSeed) : levelsFrom(g, root, mark, ++stamp, queue);
        for (;;) {
            const int far = *std::min_element(levels.last.begin(), levels.last.end(), byDegree);
            Levels fromFar = levelsFrom(g, far, mark, ++stamp, queue);
            if (fromFar.depth <= levels.depth) break;
            root = far;
            levels = std::move(fromFar);
        }

        // Cuthill-McKee from the root, then the part's order reversed.
        const std::size_t partStart = order.size();
        order.push_back(root);
        placed[ix(root)] = true;
        std::vector<int> fresh;
        for (std::size_t q = partStart; q < order.size(); ++q) {
            fresh.clear();
            for (const int* w = g.begin(order[q]); w != g.end(order[q]); ++w)
                if (!placed[ix(*w)]) fresh.push_back(*w), placed[ix(*w)] = true;
            std::sort(fresh.begin(), fresh.end(), byDegree);
            order.insert(order.end(), fresh.begin(), fresh.end());
        }
        std::reverse(order.begin() + static_cast<std::ptrdiff_t>(partStart), order.end());
    }
    return order;
}

} // namespace vkr::engine
