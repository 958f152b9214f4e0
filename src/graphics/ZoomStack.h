#pragma once
#include "graphics/Projection.h"

#include <array>

namespace vkr::graphics {

// A point on the picture in twips.
struct XY {
    double x = 0, y = 0;
};
inline XY toXY(Point p) { return {p.x, p.y}; }

// A rectangle on the picture in twips, left <= right and top <= bottom.
struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool contains(double x, double y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

// The rubber band from the press point to the pointer: left and top at the smaller
// coordinates, everything limited to the picture's inner size.
Rect rubberBand(double pressX, double pressY, double x, double y, int sw, int sh);

// Up to 20 zoom levels. Each level maps the view as shown before it onto the usable area
// of the picture, so the levels compose: level i maps p to (xOffset + p.x f, yOffset + p.y f).
class ZoomStack {
public:
    static constexpr int MaxLevels = 20;

    struct Level {
        double xOffset = 0, yOffset = 0, factor = 1;
        Rect window; // the window this level produced on the picture
    };

    // Adds a level for a rectangle drawn on the picture as it is now shown; the 21st
    // replaces level 20 and levels above the new count are dropped. A rectangle with no
    // extent at all (a click) is ignored; false then.
    bool add(const Rect& rectangle, int sw, int sh, int margin = 1800);
    // "< Back" and "Next >": false when there is nothing to step to.
    bool back();
    bool next();
    void clear();

    int count() const { return m_count; }
    int highest() const { return m_highest; }
    bool zoomed() const { return m_count > 0; }
    bool canBack() const { return m_count > 0; }
    bool canNext() const { return m_count < m_highest; }
    const Level& level(int i) const { return m_levels[static_cast<std::size_t>(i)]; } // 1-based
    // The window of the last active level (meaningful while zoomed).
    Rect window() const;
    // The product of the active levels' factors.
    double factor() const;

    // WindowCoor: a base screen point through every active level.
    XY WindowCoor(XY base) const;

private:
    std::array<Level, MaxLevels + 1> m_levels{};
    int m_count = 0, m_highest = 0;
};

// Cuts the segment to the window; false when no part of it lies inside.
bool clipLine(const Rect& window, double& x1, double& y1, double& x2, double& y2);

} // namespace vkr::graphics
