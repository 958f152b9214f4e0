#pragma once
#include <vector>

// The oblique view of the grid and its fit to a drawing area. Model and screen
// coordinates are held in single precision, one point per node, 1-based (index 0 unused).
namespace vkr::graphics {

struct Point {
    float x = 0, y = 0;
};

// Projects the grid (X, Y in the plane, Z up) onto the drawing plane: the model's X axis
// is drawn at `rotateX` degrees above the horizontal, its Y axis at `rotateY` degrees.
// (0, 90) is the plan view, (30, 150) the usual isometric view.
std::vector<Point> CoorRotateAxis(const std::vector<Point>& model, double rotateX, double rotateY);

struct Fit {
    float scale = 1;          // s, twips per length unit
    float width = 1;          // W, projected extent (a zero extent counts as 1)
    float height = 1;         // H
    bool widthLimited = true; // the width set the scale
    float baseLine = 0;       // screen y below the drawing for the figure title
    std::vector<Point> base;  // screen point of every node, Y' upward, 1-based
};

// Fits the projected points into a picture of `sw` x `sh` twips leaving `margin` twips per
// direction (half on each side), centred. The graphics window uses 1800, the main window's
// preview 1000. A zero extent counts as 1 for the scale; the centring uses the true extent,
// so a single node or a line of nodes stands in the middle of the picture.
Fit FindMaxMinCoor(const std::vector<Point>& projected, int sw, int sh, int margin = 1800);

} // namespace vkr::graphics
