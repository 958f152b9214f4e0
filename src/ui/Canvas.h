#pragma once
#include <cstdint>
#include <string>

namespace vkr::ui {

// 0xRRGGBB
using Rgb = std::uint32_t;
namespace colors {
inline constexpr Rgb Black = 0x000000, White = 0xFFFFFF, Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF,
                     Yellow = 0xFFFF00, Magenta = 0xFF00FF, Cyan = 0x00FFFF, Gray = 0x808080, DarkRed = 0x800000,
                     DarkGreen = 0x008000, DarkBlue = 0x000080;
}

// A drawing surface addressed in twips (1440 per inch), origin top-left, Y downwards.
// The screen picture, a PNG and the printer page all draw through it, so one drawing
// routine serves every output and tests record the primitives instead of pixels.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void clear() = 0;
    virtual void setColor(Rgb color) = 0;
    // Line width in device pixels on screen (1 is the thinnest line), as the classic
    // drawing width property counts it.
    virtual void setLineWidth(int width) = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void rect(double x1, double y1, double x2, double y2) = 0;
    virtual void filledRect(double x1, double y1, double x2, double y2, Rgb fill) = 0;
    // A circle outlined in the current colour; filled with `fill` when `filled`.
    virtual void circle(double cx, double cy, double radius, bool filled, Rgb fill) = 0;
    virtual void point(double x, double y) = 0;

    virtual void setFont(const std::string& name, double size, bool bold = false) = 0;
    virtual double textWidth(const std::string& text) const = 0;
    virtual double textHeight(const std::string& text) const = 0;
    // Draws text with its top-left corner at (x, y).
    virtual void text(double x, double y, const std::string& text) = 0;

    virtual double innerWidth() const = 0;
    virtual double innerHeight() const = 0;
};

} // namespace vkr::ui
