#pragma once
#include "ui/Canvas.h"

#include <vector>

namespace vkr::ui {

// Keeps every primitive with the colour and width in force, for tests to inspect.
// Text metrics are deterministic: a fixed-pitch estimate from the font size.
class RecordingCanvas : public Canvas {
public:
    enum class Kind { Clear, Line, Rect, FilledRect, Circle, Point, Text };
    struct Op {
        Kind kind = Kind::Clear;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // circle: centre (x1, y1), radius x2
        Rgb color = 0;
        int width = 1;
        bool filled = false;
        Rgb fill = 0;
        std::string text, font;
        double fontSize = 0;
        bool bold = false;
    };

    RecordingCanvas(double width = 9000, double height = 6000) : m_width(width), m_height(height) {}

    void clear() override;
    void setColor(Rgb color) override { m_color = color; }
    void setLineWidth(int width) override { m_lineWidth = width; }
    void line(double x1, double y1, double x2, double y2) override;
    void rect(double x1, double y1, double x2, double y2) override;
    void filledRect(double x1, double y1, double x2, double y2, Rgb fill) override;
    void circle(double cx, double cy, double radius, bool filled, Rgb fill) override;
    void point(double x, double y) override;
    void setFont(const std::string& name, double size, bool bold) override;
    double textWidth(const std::string& text) const override;
    double textHeight(const std::string& text) const override;
    void text(double x, double y, const std::string& text) override;
    double innerWidth() const override { return m_width; }
    double innerHeight() const override { return m_height; }

    const std::vector<Op>& ops() const { return m_ops; }
    std::vector<Op> opsOf(Kind kind) const;
    std::vector<std::string> texts() const;

protected:
    Op makeOp(Kind kind) const;
    std::vector<Op> m_ops;
    double m_width, m_height;
    Rgb m_color = colors::Black;
    int m_lineWidth = 1;
    std::string m_font = "Arial";
    double m_fontSize = 9;
    bool m_bold = false;
};

} // namespace vkr::ui
