#pragma once
#include "graphics/DiagramData.h"
#include "graphics/GeometryDrawing.h"
#include "graphics/Palette.h"

#include <optional>
#include <string>

namespace vkr::graphics {

struct DiagramLabels {
    bool maxResult = false;   // "Max result": the extreme values with their unit
    bool stressValue = false; // "Stress value": every section's absolute value
    // The picture's extent in twips: an extreme value's label is moved in from the edge
    // rather than cut off there.
    double right = 8784, bottom = 8208;
    // Which extremes a force diagram labels: an envelope's larger curve its largest value,
    // its smaller curve its smallest.
    enum class Extremes { Both, Largest, Smallest } extremes = Extremes::Both;
    // Only the extreme values, no lines: an envelope writes both curves' labels after both
    // curves, so that neither curve runs through the other's label.
    bool labelsOnly = false;
};

// The deflected shape over the drawn geometry: every element a straight line between its
// nodes' displaced points (offsets times `enlarge`; zoom factors do not scale them).
void drawDeflection(Plotter& plotter, const GraphicsModel& model, const ScreenFrame& frame, const DeflectionData& data,
                    double enlarge, const DiagramLabels& labels, const std::string& lengthUnit,
                    ui::Rgb color = palette::Magenta);

// The colour, unit kind and figure title of each force component.
ui::Rgb componentColor(Component c);
const char* componentTitle(Component c);
// Torsion and moment are force-length ("KG-M"), shear a force.
std::string componentUnit(Component c, const std::string& forceUnit, const std::string& lengthUnit);

// A torsion, shear or moment diagram over the drawn geometry: each element's polygon
// from its first node through the offset section points back to its second node.
// `color` replaces the component's own (an envelope's smaller curve).
void drawForceDiagram(Plotter& plotter, const GraphicsModel& model, const ScreenFrame& frame, const ForceDiagrams& data,
                      Component component, double enlarge, const DiagramLabels& labels, const std::string& unit,
                      std::optional<ui::Rgb> color = std::nullopt);

} // namespace vkr::graphics
