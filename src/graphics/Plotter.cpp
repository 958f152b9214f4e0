#include "graphics/Plotter.h"

namespace vkr::graphics {

void Plotter::setColor(ui::Rgb color)
{
    if (m_screen) m_screen->setColor(color);
    if (m_paper) m_paper->setColor(color);
}

void Plotter::setWidth(int screen, int paper)
{
    if (m_screen) m_screen->setLineWidth(screen);
    if (m_paper) m_paper->setLineWidth(paper);
}

void Plotter::setFont(const std::string& name, double size, bool bold)
{
    if (m_screen) m_screen->setFont(name, size, bold);
    if (m_paper) m_paper->setFont(name, size, bold);
}

double Plotter::textWidth(const std::string& text) const
{
    if (m_screen) return m_screen->textWidth(text);
    return m_paper ? m_paper->textWidth(text) : 0.0;
}

double Plotter::textHeight(const std::string& text) const
{
    if (m_screen) return m_screen->textHeight(text);
    return m_paper ? m_paper->textHeight(text) : 0.0;
}

void Plotter::line(double x1, double y1, double x2, double y2)
{
    if (m_screen) m_screen->line(x1, y1, x2, y2);
    if (m_paper) m_paper->line(x1 + m_dx, y1 + m_dy, x2 + m_dx, y2 + m_dy);
}

void Plotter::rect(double x1, double y1, double x2, double y2)
{
    if (m_screen) m_screen->rect(x1, y1, x2, y2);
    if (m_paper) m_paper->rect(x1 + m_dx, y1 + m_dy, x2 + m_dx, y2 + m_dy);
}

void Plotter::filledRect(double x1, double y1, double x2, double y2, ui::Rgb fill)
{
    if (m_screen) m_screen->filledRect(x1, y1, x2, y2, fill);
    if (m_paper) m_paper->filledRect(x1 + m_dx, y1 + m_dy, x2 + m_dx, y2 + m_dy, fill);
}

void Plotter::circle(double cx, double cy, double radius, bool filled, ui::Rgb fill)
{
    if (m_screen) m_screen->circle(cx, cy, radius, filled, fill);
    if (m_paper) m_paper->circle(cx + m_dx, cy + m_dy, radius, filled, fill);
}

void Plotter::text(double x, double y, const std::string& text)
{
    if (m_screen) m_screen->text(x, y, text);
    if (m_paper) m_paper->text(x + m_dx, y + m_dy, text);
}

} // namespace vkr::graphics
