#pragma once
#include "graphics/GeometryDrawing.h"
#include "store/AreaLoads.h"
#include "store/Extensions.h"
#include "ui/Canvas.h"

#include <optional>
#include <string>
#include <vector>

// The moving loads over the geometry: the lanes as polylines with their names and arrows in
// their direction, a vehicle at one position as its wheels with their loads, and an
// influence surface shaded in bands of colour with a legend and the result's place marked.
namespace vkr::graphics {

struct WheelMark {
    store::PlanPoint at;
    double load = 0; // the wheel's share of its axle, a magnitude
};

// The bands of an influence surface: `count` equal bands from `low` to `high`, each its own
// colour from blue (the smallest values) to red (the largest).
struct InfluenceScale {
    double low = 0, high = 0;
    int count = 10;
    static InfluenceScale of(const std::vector<double>& values); // values 1..N (index 0 unused)
    int band(double value) const;                                // 0 .. count - 1
    ui::Rgb colour(double value) const { return bandColour(band(value)); }
    static ui::Rgb bandColour(int band);
    double bound(int i) const { return low + (high - low) * i / count; } // i = 0 .. count
};

// What the influence picture shows: the value at every node (1..N) and where the result is:
// a node, or a station at fraction `at` of an element's length.
struct InfluenceShading {
    std::vector<double> values;
    std::string title; // "M at element 3, station 2"
    int node = 0;
    int element = 0;
    double at = 0;
};

// The shading of `values` for a result at a node or at station `station` of an element (its
// place along the element from the element's sections).
InfluenceShading influenceShading(const GraphicsModel& model, std::vector<double> values, const std::string& title,
                                  bool atNode, int node, int element, int station);

struct MovingScene {
    std::vector<store::Lane> lanes;
    int chosenLane = -1; // index into lanes drawn heavier; -1 none
    std::vector<WheelMark> wheels;
    std::optional<InfluenceShading> influence;
    std::string forceUnit;
};

// The lanes, each from its first point with its name there and an arrow at the middle of
// every leg in its direction.
void drawLanes(Plotter& plotter, const GraphicsModel& model, const ScreenFrame& frame,
               const std::vector<store::Lane>& lanes, int chosen);
// The wheels: a filled circle at each with its load beside it.
void drawWheels(Plotter& plotter, const GraphicsModel& model, const ScreenFrame& frame,
                const std::vector<WheelMark>& wheels, const std::string& forceUnit);
// The surface shaded inside the grid's cells (each cell cut into triangles about its centre,
// valued there at the mean of its corners, the value linear in each), or along the members where the grid has no cells, then
// the result's place marked. Shading goes in blocks of `block` twips on the picture.
void drawInfluence(Plotter& plotter, const GraphicsModel& model, const ScreenFrame& frame,
                   const InfluenceShading& shading, double block = 30);
// The legend centred at `centre` from `top` down: a bar of the bands' colours, smallest
// values on the left, with the bounds under the bands' edges (in a power of ten told after
// the bar when the values are far from 1).
void drawInfluenceLegend(Plotter& plotter, const InfluenceScale& scale, double centre, double top);

// The whole picture on a canvas of the plot's size: shading, geometry, lanes, wheels, then
// the figure title under the drawing and the legend under the title. `model` and `base` are the
// plot view's (open and fitted).
void drawMovingScene(ui::Canvas& canvas, const GraphicsModel& model, const std::vector<Point>& base, double baseLine,
                     const MovingScene& scene);

} // namespace vkr::graphics
