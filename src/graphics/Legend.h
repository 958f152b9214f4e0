#pragma once
#include "graphics/Plotter.h"

#include <string>

namespace vkr::graphics {

struct LegendSpec {
    std::string title;    // "GEOMETRY", "DISPLACEMENT", "MOMENT", ...
    bool diagram = false; // a diagram adds its own scale bar
    double rotateX = 0, rotateY = 90;
    std::string geometryScale; // value and unit of the geometry bar
    std::string diagramValue;  // value and unit of the diagram bar
    double titleTop = 0;       // 200 twips below the figure base line or the zoom window
    int pictureWidth = 0;
};

// Where the figure title went (its top-left corner on the picture).
struct TitlePlace {
    double x = 0, y = 0;
};

// The figure title centred across the picture, the axis triad, the geometry scale bar and,
// for a diagram, the diagram's scale bar ("Offset"), each bar 576 twips long.
TitlePlace PrintScale(Plotter& plotter, const LegendSpec& legend);

} // namespace vkr::graphics
