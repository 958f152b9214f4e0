#include "ui/qt/QtCanvas.h"

#include "common/Error.h"
#include "common/FileNames.h"

#include <QBuffer>

#include <QFontMetricsF>
#include <QPaintDevice>

namespace vkr::ui::qt {

namespace {

QColor toQColor(Rgb c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

std::unique_ptr<QImage> makeImage(double w, double h, double dpi)
{
    if (!(dpi >= 24 && dpi <= 1200)) dpi = 96;
    const int pw = std::max(1, static_cast<int>(w * dpi / 1440.0 + 0.5));
    const int ph = std::max(1, static_cast<int>(h * dpi / 1440.0 + 0.5));
    auto img = std::make_unique<QImage>(pw, ph, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5); // 3780 at 96 dpi
    img->setDotsPerMeterX(dotsPerMeter);
    img->setDotsPerMeterY(dotsPerMeter);
    img->fill(Qt::white);
    return img;
}

} // namespace

QFont mapFont(const std::string& name, double pointSize, bool bold)
{
    QString family = QString::fromStdString(name);
    if (family.compare("Courier New", Qt::CaseInsensitive) == 0 || family.compare("Courier", Qt::CaseInsensitive) == 0)
        family = "Liberation Mono";
    else if (family.compare("Arial", Qt::CaseInsensitive) == 0) family = "Liberation Sans";
    else if (family.compare("Times New Roman", Qt::CaseInsensitive) == 0) family = "Liberation Serif";
    QFont f(family);
    f.setPointSizeF(pointSize > 0 ? pointSize : 9.0);
    f.setBold(bold);
    f.setStyleHint(family == "Liberation Mono" ? QFont::TypeWriter : QFont::SansSerif);
    return f;
}

QtCanvas::QtCanvas(QPainter& painter, QPaintDevice& device, double widthUnitsPerInch)
    : m_painter(painter), m_device(device), m_scale(device.logicalDpiX() / 1440.0),
      m_widthUnitsPerInch(widthUnitsPerInch > 0 ? widthUnitsPerInch : ScreenPixelsPerInch),
      m_font(mapFont("Arial", 9, false))
{
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setFont(m_font);
    applyPen();
}

void QtCanvas::applyPen()
{
    // A width counts units of a fixed size whatever the device's resolution, so a drawing
    // keeps its look on a picture of any resolution and on any printer.
    QPen pen(toQColor(m_color));
    pen.setWidthF(penWidthTwips() * m_scale);
    pen.setCapStyle(m_roundCaps ? Qt::RoundCap : Qt::SquareCap);
    m_painter.setPen(pen);
}

void QtCanvas::setRoundCaps(bool round)
{
    m_roundCaps = round;
    applyPen();
}

double QtCanvas::penWidthTwips() const { return std::max(1, m_width) * 1440.0 / m_widthUnitsPerInch; }

void QtCanvas::clear()
{
    m_painter.fillRect(QRectF(0, 0, m_device.width(), m_device.height()), toQColor(m_background));
}

// A large diagram sets the same colour and width for element after element: a new pen
// only when one of them changes.
void QtCanvas::setColor(Rgb color)
{
    if (color == m_color) return;
    m_color = color;
    applyPen();
}

void QtCanvas::setLineWidth(int width)
{
    if (width == m_width) return;
    m_width = width;
    applyPen();
}

void QtCanvas::line(double x1, double y1, double x2, double y2) { m_painter.drawLine(at(x1, y1), at(x2, y2)); }

void QtCanvas::rect(double x1, double y1, double x2, double y2)
{
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRectF(at(x1, y1), at(x2, y2)).normalized());
}

void QtCanvas::filledRect(double x1, double y1, double x2, double y2, Rgb fill)
{
    m_painter.setBrush(toQColor(fill));
    m_painter.drawRect(QRectF(at(x1, y1), at(x2, y2)).normalized());
    m_painter.setBrush(Qt::NoBrush);
}

void QtCanvas::circle(double cx, double cy, double radius, bool filled, Rgb fill)
{
    m_painter.setBrush(filled ? QBrush(toQColor(fill)) : QBrush(Qt::NoBrush));
    m_painter.drawEllipse(at(cx, cy), radius * m_scale, radius * m_scale);
    m_painter.setBrush(Qt::NoBrush);
}

void QtCanvas::point(double x, double y) { m_painter.drawPoint(at(x, y)); }

void QtCanvas::setFont(const std::string& name, double size, bool bold)
{
    m_font = mapFont(name, size, bold);
    m_painter.setFont(m_font);
}

double QtCanvas::textWidth(const std::string& text) const
{
    return QFontMetricsF(m_font, &m_device).horizontalAdvance(QString::fromStdString(text)) / m_scale;
}

double QtCanvas::textHeight(const std::string&) const { return QFontMetricsF(m_font, &m_device).height() / m_scale; }

void QtCanvas::text(double x, double y, const std::string& text)
{
    QFontMetricsF fm(m_font, &m_device);
    QPointF p = at(x, y);
    m_painter.drawText(QPointF(p.x(), p.y() + fm.ascent()), QString::fromStdString(text));
}

double QtCanvas::innerWidth() const { return m_device.width() / m_scale; }
double QtCanvas::innerHeight() const { return m_device.height() / m_scale; }

ImageCanvas::ImageCanvas(double widthTwips, double heightTwips, double dotsPerInch)
    : ImageCanvas(makeImage(widthTwips, heightTwips, dotsPerInch), std::make_unique<QPainter>())
{}

ImageCanvas::ImageCanvas(std::unique_ptr<QImage> image, std::unique_ptr<QPainter> painter)
    : QtCanvas((painter->begin(image.get()), *painter), *image), m_image(std::move(image)),
      m_ownedPainter(std::move(painter))
{}

ImageCanvas::~ImageCanvas()
{
    if (m_ownedPainter && m_ownedPainter->isActive()) m_ownedPainter->end();
}

std::string ImageCanvas::savePng(const std::string& path)
{
    if (m_ownedPainter->isActive()) m_ownedPainter->end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!m_image->save(&buffer, "PNG")) return "Cannot make the picture " + path + ".";
    try {
        common::writeFileAtomically(path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

} // namespace vkr::ui::qt
