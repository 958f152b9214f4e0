#pragma once
#include <QPainter>
#include <QRect>

// The small pictures of the editors that show how their values are measured.
namespace vkr::input::conventions {

// An arrow from `from` to `to` with its head at `to`.
void arrow(QPainter& p, QPointF from, QPointF to);
// The X and Y axes of the grid's plane, Z pointing up out of it.
void planeAxes(QPainter& p, const QRect& r);
// An element from its start node to its end node; a hinged end is an open circle.
void element(QPainter& p, const QRect& r, bool hingeAtStart, bool hingeAtEnd);
// A node with its three degrees of freedom: Z displacement and rotations about X and Y.
void nodeFreedoms(QPainter& p, const QRect& r);
// An element carrying a load along global Z: one force at the distance d from the start
// node (`point`), or a load spread along its whole length.
void elementLoad(QPainter& p, const QRect& r, bool point, const char* symbol);

// A member's rectangular section b x d: the axis y it bends about (in the grid's plane), Z
// up, and what the area, inertia and torsion values mean.
void section(QPainter& p, const QRect& r);

} // namespace vkr::input::conventions
