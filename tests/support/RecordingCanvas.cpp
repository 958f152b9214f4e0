#include "support/RecordingCanvas.h"

namespace vkr::ui {

RecordingCanvas::Op RecordingCanvas::makeOp(Kind kind) const
{
    Op op;
    op.kind = kind;
    op.color = m_color;
    op.width = m_lineWidth;
    op.font = m_font;
    op.fontSize = m_fontSize;
    op.bold = m_bold;
    return op;
}

void RecordingCanvas::clear() { m_ops.push_back(makeOp(Kind::Clear)); }

void RecordingCanvas::line(double x1, double y1, double x2, double y2)
{
    Op op = makeOp(Kind::Line);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    m_ops.push_back(op);
}

void RecordingCanvas::rect(double x1, double y1, double x2, double y2)
{
    Op op = makeOp(Kind::Rect);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    m_ops.push_back(op);
}

void RecordingCanvas::filledRect(double x1, double y1, double x2, double y2, Rgb fill)
{
    Op op = makeOp(Kind::FilledRect);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.filled = true, op.fill = fill;
    m_ops.push_back(op);
}

void RecordingCanvas::circle(double cx, double cy, double radius, bool filled, Rgb fill)
{
    Op op = makeOp(Kind::Circle);
    op.x1 = cx, op.y1 = cy, op.x2 = radius;
    op.filled = filled, op.fill = fill;
    m_ops.push_back(op);
}

void RecordingCanvas::point(double x, double y)
{
    Op op = makeOp(Kind::Point);
    op.x1 = x, op.y1 = y;
    m_ops.push_back(op);
}

void RecordingCanvas::setFont(const std::string& name, double size, bool bold)
{
    m_font = name, m_fontSize = size, m_bold = bold;
}

// 20 twips per point; a character cell about 0.6 of the size wide, 1.15 high.
double RecordingCanvas::textWidth(const std::string& text) const
{
    return static_cast<double>(text.size()) * m_fontSize * 20.0 * 0.6;
}

double RecordingCanvas::textHeight(const std::string&) const { return m_fontSize * 20.0 * 1.15; }

void RecordingCanvas::text(double x, double y, const std::string& text)
{
    Op op = makeOp(Kind::Text);
    op.x1 = x, op.y1 = y, op.text = text;
    m_ops.push_back(op);
}

std::vector<RecordingCanvas::Op> RecordingCanvas::opsOf(Kind kind) const
{
    std::vector<Op> out;
    for (const auto& op : m_ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

std::vector<std::string> RecordingCanvas::texts() const
{
    std::vector<std::string> out;
    for (const auto& op : m_ops)
        if (op.kind == Kind::Text) out.push_back(op.text);
    return out;
}

} // namespace vkr::ui
