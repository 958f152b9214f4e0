#pragma once
#include "ui/Canvas.h"

#include <string>

namespace vkr::graphics {

// Sends every primitive of a drawing to the screen picture and, while a graphics page is
// being printed, to the printer as well, shifted by the page origin of the picture. Line
// widths differ between the two (paper needs heavier lines), so each width is given for
// both. Either surface may be absent.
class Plotter {
public:
    explicit Plotter(ui::Canvas* screen, ui::Canvas* paper = nullptr, double paperX = 0, double paperY = 0)
        : m_screen(screen), m_paper(paper), m_dx(paperX), m_dy(paperY)
    {}

    bool printing() const { return m_paper != nullptr; }

    void setColor(ui::Rgb color);
    void setWidth(int screen, int paper);
    void setFont(const std::string& name, double size, bool bold = false);
    // Text metrics of the screen picture (of the paper when there is no screen).
    double textWidth(const std::string& text) const;
    double textHeight(const std::string& text) const;

    void line(double x1, double y1, double x2, double y2);
    void rect(double x1, double y1, double x2, double y2);
    void filledRect(double x1, double y1, double x2, double y2, ui::Rgb fill);
    void circle(double cx, double cy, double radius, bool filled, ui::Rgb fill);
    void text(double x, double y, const std::string& text);

private:
    ui::Canvas* m_screen;
    ui::Canvas* m_paper;
    double m_dx, m_dy;
};

} // namespace vkr::graphics
