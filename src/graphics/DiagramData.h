#pragma once
#include "graphics/GraphicsModel.h"
#include "graphics/Projection.h"
#include "graphics/ResultFiles.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vkr::graphics {

// The drawings keep node points, deflection offsets and the three force diagrams in one
// plotting store of this many single-precision values; a diagram that would not fit is
// not available.
inline constexpr std::int64_t PlottingStoreSize = 200000;
// Twips that a scale reference value stands for (the length of the scale bars).
inline constexpr float ReferenceLength = 576.0f;

enum class Component { Torsion = 0, Shear = 1, Moment = 2 };

// Where each block of the plotting store ends: 4N for points and deflections, then one
// block of S values per force component, S = sum over elements of (n + 2) x 2.
struct PlotCapacity {
    std::int64_t nodeValues = 0; // 4N
    std::int64_t blockSize = 0;  // S
    std::int64_t end(Component c) const { return nodeValues + (static_cast<int>(c) + 1) * blockSize; }
    bool fits(Component c) const { return end(c) <= PlottingStoreSize; }
};

PlotCapacity plotCapacity(const GraphicsModel& model);
// "Problem too large !" box of one diagram, and those of every diagram that does not fit.
std::string capacityMessage(Component c);
std::vector<std::string> capacityMessages(const PlotCapacity& capacity);

// Deflected shape of one load case (or the combination).
struct DeflectionData {
    std::vector<float> w;      // Z displacement per node, 1-based
    std::vector<float> offset; // screen y offset per node (x offset is always 0)
    int maxNode = 1;           // node with the largest |w|
    float maxW = 0;            // its w
    float scale = 1;           // c, twips per length unit
    float reference = 1;       // A, the value 576 twips stand for
};

// Builds the deflection data from 3N displacements in node-and-dof order.
DeflectionData buildDeflection(const store::Array1<double>& displacements, int nodeCount);

// One force diagram: per section of every element (global index, 0-based here) its value
// and its drawn offset, perpendicular to the element as drawn.
struct ComponentDiagram {
    bool available = false;
    std::vector<float> value;
    std::vector<float> offsetX, offsetY; // scaled to twips
    float largest = 0, smallest = 0;
    std::int64_t largestIndex = 1, smallestIndex = 1; // global section index, from 1
    float scale = 1;                                  // M, twips per force unit
    float reference = 1;                              // 576 / M
};

struct ForceDiagrams {
    std::vector<std::int64_t> first; // 1-based by element: global index of its section 0
    std::array<ComponentDiagram, 3> component;
    const ComponentDiagram& operator[](Component c) const { return component[static_cast<std::size_t>(c)]; }
};

// Builds every component that fits the plotting store, using the base screen points of
// the current view for the element directions.
ForceDiagrams buildForceDiagrams(const SectionForces& forces, const GraphicsModel& model,
                                 const std::vector<Point>& base, const PlotCapacity& capacity);

// An envelope's larger and smaller curves are drawn to one scale, the one at which the
// larger of the two fits.
void shareScale(DeflectionData& a, DeflectionData& b);
void shareScale(ForceDiagrams& a, ForceDiagrams& b);

} // namespace vkr::graphics
