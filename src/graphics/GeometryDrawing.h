#pragma once
#include "graphics/GraphicsModel.h"
#include "graphics/Plotter.h"
#include "graphics/ZoomStack.h"

#include <vector>

namespace vkr::graphics {

// Where the nodes stand on the picture in the current view: their base screen points,
// carried through the zoom levels while zoomed.
class ScreenFrame {
public:
    ScreenFrame(const std::vector<Point>& base, const ZoomStack* zoom) : m_base(base), m_zoom(zoom) {}
    bool zoomed() const { return m_zoom && m_zoom->zoomed(); }
    Rect window() const { return zoomed() ? m_zoom->window() : Rect{}; }
    XY node(int k) const;
    // Inside the current window (everything is inside when not zoomed).
    bool inside(XY p) const { return !zoomed() || m_zoom->window().contains(p.x, p.y); }

private:
    const std::vector<Point>& m_base;
    const ZoomStack* m_zoom;
};

struct GeometryOptions {
    bool symbols = true; // node squares, restraints (and hinges in the graphics window)
    bool nodeNumbers = false;
    bool elementNumbers = false;
    bool setNumbers = false;
    bool hingesAlways = false; // the main window's preview shows hinges without symbols
};

// The font of every number and value written on a drawing.
void setLabelFont(Plotter& plotter);

// Nodes, restraints, elements, hinges and number labels. Symbols keep their size in twips
// at every zoom level; while zoomed, nodes outside the window are left out and element
// lines are cut at the window's edges.
void drawGeometry(Plotter& plotter, const GraphicsModel& model, const ScreenFrame& frame,
                  const GeometryOptions& options);

} // namespace vkr::graphics
