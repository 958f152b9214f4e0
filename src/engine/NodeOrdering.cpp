#include "engine/NodeOrdering.h"

#include <algorithm>
#include <cassert>
#include <queue>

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

// The ends of a connected part: George and Liu's search from the part's node of least
// degree, moving to the least-degree node of the deepest level while that makes the level
// structure deeper. `start` is the root of the deepest structure found, `end` the node
// its last level offered.
struct Ends {
    int start = 0, end = 0;
};

Ends pseudoPeripheral(const Graph& g, int seed, std::vector<int>& mark, int& stamp, std::vector<int>& queue)
{
    const ByDegree byDegree{&g};
    Levels fromSeed = levelsFrom(g, seed, mark, ++stamp, queue);
    Ends ends;
    ends.start = *std::min_element(queue.begin(), queue.end(), byDegree);
    Levels levels = ends.start == seed ? std::move(fromSeed) : levelsFrom(g, ends.start, mark, ++stamp, queue);
    for (;;) {
        ends.end = *std::min_element(levels.last.begin(), levels.last.end(), byDegree);
        Levels fromEnd = levelsFrom(g, ends.end, mark, ++stamp, queue);
        if (fromEnd.depth <= levels.depth) break;
        ends.start = ends.end;
        levels = std::move(fromEnd);
    }
    return ends;
}

// Calls numberPart(g, ends, order) for every connected part of the active nodes, in the
// order of the parts' lowest node numbers; numberPart appends the part's nodes to order.
template <class NumberPart>
std::vector<int> orderParts(int nodes, const std::vector<std::pair<int, int>>& links, const std::vector<bool>& active,
                            NumberPart numberPart)
{
    assert(active.size() == ix(nodes) + 1);
    const Graph g = buildGraph(nodes, links, active);
    std::vector<int> order, queue, mark(ix(nodes) + 1, 0);
    std::vector<bool> placed(ix(nodes) + 1, false);
    order.reserve(ix(nodes));
    int stamp = 0;
    for (int seed = 1; seed <= nodes; ++seed) {
        if (!active[ix(seed)] || placed[ix(seed)]) continue;
        const Ends ends = pseudoPeripheral(g, seed, mark, stamp, queue);
        const std::size_t partStart = order.size();
        numberPart(g, ends, order);
        for (std::size_t q = partStart; q < order.size(); ++q) placed[ix(order[q])] = true;
    }
    return order;
}

} // namespace

std::vector<int> reverseCuthillMcKee(int nodes, const std::vector<std::pair<int, int>>& links,
                                     const std::vector<bool>& active)
{
    std::vector<bool> placed(ix(nodes) + 1, false);
    std::vector<int> fresh;
    return orderParts(nodes, links, active, [&](const Graph& g, const Ends& ends, std::vector<int>& order) {
        const ByDegree byDegree{&g};
        const std::size_t partStart = order.size();
        order.push_back(ends.start);
        placed[ix(ends.start)] = true;
        for (std::size_t q = partStart; q < order.size(); ++q) {
            fresh.clear();
            for (const int* w = g.begin(order[q]); w != g.end(order[q]); ++w)
                if (!placed[ix(*w)]) fresh.push_back(*w), placed[ix(*w)] = true;
            std::sort(fresh.begin(), fresh.end(), byDegree);
            order.insert(order.end(), fresh.begin(), fresh.end());
        }
        std::reverse(order.begin() + static_cast<std::ptrdiff_t>(partStart), order.end());
    });
}

std::vector<int> sloanOrder(int nodes, const std::vector<std::pair<int, int>>& links, const std::vector<bool>& active)
{
    // Sloan's weights for a short profile: distance from the end counts once, the growth
    // of the front twice.
    constexpr long long W1 = 1, W2 = 2;
    enum Status : unsigned char { Inactive, Preactive, Active, Numbered };
    std::vector<long long> priority(ix(nodes) + 1, 0);
    std::vector<int> distance(ix(nodes) + 1, -1), queue;
    std::vector<Status> status(ix(nodes) + 1, Inactive);
    return orderParts(nodes, links, active, [&](const Graph& g, const Ends& ends, std::vector<int>& order) {
        // Distances from the end, over the part.
        queue.assign(1, ends.end);
        distance[ix(ends.end)] = 0;
        for (std::size_t q = 0; q < queue.size(); ++q)
            for (const int* w = g.begin(queue[q]); w != g.end(queue[q]); ++w)
                if (distance[ix(*w)] < 0) distance[ix(*w)] = distance[ix(queue[q])] + 1, queue.push_back(*w);
        for (int v : queue) priority[ix(v)] = W1 * distance[ix(v)] - W2 * (g.degree(v) + 1);

        // Candidates by priority, the lower node number first among equals; an entry whose
        // priority has since risen is stale and passed over.
        std::priority_queue<std::pair<long long, int>> candidates;
        auto offer = [&](int v) { candidates.emplace(priority[ix(v)], -v); };
        auto raise = [&](int v) {
            priority[ix(v)] += W2;
            if (status[ix(v)] == Inactive) status[ix(v)] = Preactive;
            if (status[ix(v)] != Numbered) offer(v);
        };
        status[ix(ends.start)] = Preactive;
        offer(ends.start);
        while (!candidates.empty()) {
            const auto [p, negative] = candidates.top();
            candidates.pop();
            const int v = -negative;
            if (status[ix(v)] == Numbered || p != priority[ix(v)]) continue;
            if (status[ix(v)] == Preactive)
                for (const int* w = g.begin(v); w != g.end(v); ++w) raise(*w);
            status[ix(v)] = Numbered;
            order.push_back(v);
            for (const int* w = g.begin(v); w != g.end(v); ++w) {
                if (status[ix(*w)] != Preactive) continue;
                status[ix(*w)] = Active;
                priority[ix(*w)] += W2;
                offer(*w);
                for (const int* x = g.begin(*w); x != g.end(*w); ++x)
                    if (status[ix(*x)] != Numbered) raise(*x);
            }
        }
    });
}

} // namespace vkr::engine
