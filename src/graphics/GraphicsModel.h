#pragma once
#include "graphics/Projection.h"
#include "store/AppState.h"

#include <array>
#include <vector>

namespace vkr::graphics {

struct ElementRecord {
    int first = 0, second = 0; // start and end node
    int set = 0;               // material set, 0 none
    int hinge = 0;             // 0 none, 1 start, 2 end, 3 both
    int sections = 0;          // additional sections
    // Ends connected by a rotational spring (semi-rigid; 0 acts as a hinge): 1 start, 2 end, 3 both.
    int semiRigid = 0;
};

// The part of the model the drawings need, read from the files named in the file table.
// All arrays are 1-based (index 0 unused).
struct GraphicsModel {
    std::vector<Point> coords;                // NodeCount + 1 model points
    std::vector<ElementRecord> elements;      // ElementCount + 1 when there is an element file
    std::vector<std::array<int, 3>> boundary; // NodeCount + 1 when there is a boundary file
    bool hasElementFile = false;
    // The nodes held by springs (elastic supports), 1-based; empty when there are none.
    std::vector<bool> springs;

    int nodeCount() const { return coords.empty() ? 0 : static_cast<int>(coords.size()) - 1; }
    int elementCount() const { return elements.empty() ? 0 : static_cast<int>(elements.size()) - 1; }
    // An element whose two nodes exist (a shortened coordinate list leaves others out).
    bool drawable(int e) const;
    // A restrained dof (1 Z, 2 rotation about X, 3 rotation about Y) of a node.
    bool restrained(int node, int dof) const;
    bool sprung(int node) const
    {
        return node >= 0 && static_cast<std::size_t>(node) < springs.size() && springs[static_cast<std::size_t>(node)];
    }
};

// The model of the graphics window: each file only when the file table names it. A named
// file that is missing, too short or damaged throws vkr::Error naming it.
GraphicsModel readGraphicsModel(const store::AppState& s);

// The model of the main window's preview: every failure is ignored and whatever could be
// read is kept (records cut short by the end of a file are left out).
GraphicsModel readPreviewModel(const store::AppState& s) noexcept;

} // namespace vkr::graphics
