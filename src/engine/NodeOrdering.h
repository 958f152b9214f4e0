#pragma once
#include <utility>
#include <vector>

// Orders of the nodes that keep the stiffness profile short whatever numbering the user
// chose, one connected part after another.
namespace vkr::engine {

// Nodes 1..nodes joined by `links` (pairs of node numbers; a link to itself or to a node
// that is not `active` joins nothing). Returns the active nodes in their new order: each
// connected part, taken in the order of its lowest node number, numbered breadth first from
// a pseudo-peripheral node, neighbours by rising degree, and the part's order reversed.
// Ties always go to the lower node number, so the order is a function of the input alone.
std::vector<int> reverseCuthillMcKee(int nodes, const std::vector<std::pair<int, int>>& links,
                                     const std::vector<bool>& active);

// The same nodes by Sloan's profile reduction: each part numbered from the start of its
// pseudo-peripheral pair, next always the candidate on the front that is farthest from
// the end and least widens the front (ties again to the lower node number).
std::vector<int> sloanOrder(int nodes, const std::vector<std::pair<int, int>>& links, const std::vector<bool>& active);

} // namespace vkr::engine
