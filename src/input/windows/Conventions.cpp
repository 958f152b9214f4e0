#include "input/windows/Conventions.h"

#include <QPainterPath>

#include <cmath>

namespace vkr::input::conventions {

void arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double len = 7, spread = 0.45;
    p.drawLine(to, to - QPointF(len * std::cos(a - spread), len * std::sin(a - spread)));
    p.drawLine(to, to - QPointF(len * std::cos(a + spread), len * std::sin(a + spread)));
}

void planeAxes(QPainter& p, const QRect& r)
{
    const QPointF o(r.left() + 30, r.bottom() - 20);
    arrow(p, o, o + QPointF(100, 0));
    arrow(p, o, o + QPointF(45, -45));
    arrow(p, o, o + QPointF(0, -70));
    p.drawText(o + QPointF(104, 5), "X");
    p.drawText(o + QPointF(48, -48), "Y");
    p.drawText(o + QPointF(-12, -62), "Z");
    p.drawText(o + QPointF(-14, 14), "0");
}

void element(QPainter& p, const QRect& r, bool hingeAtStart, bool hingeAtEnd)
{
    const double y = r.center().y();
    const QPointF a(r.left() + 18, y), b(r.right() - 18, y);
    p.drawLine(a, b);
    for (const auto& [pt, hinge] : {std::pair{a, hingeAtStart}, std::pair{b, hingeAtEnd}}) {
        p.setBrush(hinge ? Qt::white : Qt::black);
        p.drawEllipse(pt, hinge ? 5.0 : 3.0, hinge ? 5.0 : 3.0);
    }
    p.setBrush(Qt::NoBrush);
    p.drawText(QPointF(a.x() - 14, y + 22), "Start_node");
    p.drawText(QPointF(b.x() - 44, y + 22), "End_node");
    arrow(p, QPointF(r.center().x() - 20, y - 14), QPointF(r.center().x() + 20, y - 14));
}

void nodeFreedoms(QPainter& p, const QRect& r)
{
    const QPointF o(r.center().x() - 10, r.center().y() + 20);
    arrow(p, o, o + QPointF(0, -60));
    p.drawText(o + QPointF(6, -52), "Z");
    arrow(p, o, o + QPointF(70, 0));
    arrow(p, o, o + QPointF(74, 0));
    p.drawText(o + QPointF(76, 12), "Rx");
    arrow(p, o, o + QPointF(38, -34));
    arrow(p, o, o + QPointF(41, -37));
    p.drawText(o + QPointF(44, -38), "Ry");
    p.setBrush(Qt::black);
    p.drawEllipse(o, 3.0, 3.0);
    p.setBrush(Qt::NoBrush);
}

void elementLoad(QPainter& p, const QRect& r, bool point, const char* symbol)
{
    const double y = r.center().y() + 18;
    const QPointF a(r.left() + 18, y), b(r.right() - 18, y);
    p.drawLine(a, b);
    p.setBrush(Qt::black);
    p.drawEllipse(a, 3.0, 3.0);
    p.drawEllipse(b, 3.0, 3.0);
    p.setBrush(Qt::NoBrush);
    p.drawText(QPointF(a.x() - 14, y + 18), "Start_node");
    p.drawText(QPointF(b.x() - 44, y + 18), "End_node");
    // A positive load acts along +Z, up out of the plane of the grid.
    if (point) {
        const double x = a.x() + (b.x() - a.x()) * 0.4;
        arrow(p, QPointF(x, y - 2), QPointF(x, y - 44));
        p.drawText(QPointF(x + 5, y - 34), symbol);
        p.drawLine(QPointF(a.x(), y - 10), QPointF(x, y - 10));
        p.drawText(QPointF((a.x() + x) / 2 - 3, y - 13), "d");
        return;
    }
    for (int i = 0; i <= 6; ++i) {
        const double x = a.x() + (b.x() - a.x()) * i / 6.0;
        arrow(p, QPointF(x, y - 2), QPointF(x, y - 30));
    }
    p.drawLine(QPointF(a.x(), y - 30), QPointF(b.x(), y - 30));
    p.drawText(QPointF(r.center().x() - 8, y - 36), symbol);
}

} // namespace vkr::input::conventions

namespace vkr::input::conventions {

void section(QPainter& p, const QRect& r)
{
    // The member runs into the page; it bends about the section's horizontal axis y (in
    // the grid's plane) and twists about its own axis.
    const double w = 44, h = 76;
    const QPointF c(r.left() + 70, r.center().y() - 4);
    const QRectF box(c.x() - w / 2, c.y() - h / 2, w, h);
    p.drawRect(box);
    QPen dashed = p.pen();
    dashed.setStyle(Qt::DashLine);
    const QPen solid = p.pen();
    p.setPen(dashed);
    p.drawLine(QPointF(box.left() - 14, c.y()), QPointF(box.right() + 14, c.y()));
    p.setPen(solid);
    arrow(p, QPointF(box.right() + 14, c.y()), QPointF(box.right() + 30, c.y()));
    p.drawText(QPointF(box.right() + 32, c.y() + 4), "y");
    arrow(p, QPointF(c.x(), box.top()), QPointF(c.x(), box.top() - 18));
    p.drawText(QPointF(c.x() + 4, box.top() - 10), "Z");
    p.drawText(QPointF(c.x() - 3, box.bottom() + 16), "b");
    p.drawText(QPointF(box.left() - 14, c.y() - 8), "d");
    const double tx = box.right() + 48;
    p.drawText(QPointF(tx, c.y() - 26), "Iy: bending about y");
    p.drawText(QPointF(tx, c.y() - 8), "J: twisting about the axis");
    p.drawText(QPointF(tx, c.y() + 10), "Rectangle: A = b d,");
    p.drawText(QPointF(tx + 12, c.y() + 28), "Iy = b d\u00b3 / 12");
}

} // namespace vkr::input::conventions
