#pragma once
#include "ui/Canvas.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <memory>

class QPaintDevice;

namespace vkr::ui::qt {

// Maps the fonts the drawings name to the metric-compatible fonts installed here.
QFont mapFont(const std::string& name, double pointSize, bool bold);

// A Canvas on any QPaintDevice (a pixmap, an image, a widget during its paint event, a
// printer page). Twips become device pixels through the device's resolution.
class QtCanvas : public Canvas {
public:
    // What one unit of setLineWidth is: a screen pixel (1/96 inch) on the screen and in
    // pictures; on paper a printer pixel (1/600 inch), as the classic printer counted the
    // drawing width, so an element line of width 7 prints about 0.3 mm wide.
    static constexpr double ScreenPixelsPerInch = 96;
    static constexpr double PrinterPixelsPerInch = 600;

    // The painter must stay active on `device` for the canvas's lifetime.
    QtCanvas(QPainter& painter, QPaintDevice& device, double widthUnitsPerInch = ScreenPixelsPerInch);

    void clear() override;
    void setColor(Rgb color) override;
    void setLineWidth(int width) override;
    void line(double x1, double y1, double x2, double y2) override;
    void rect(double x1, double y1, double x2, double y2) override;
    void filledRect(double x1, double y1, double x2, double y2, Rgb fill) override;
    void circle(double cx, double cy, double radius, bool filled, Rgb fill) override;
    void point(double x, double y) override;
    void setFont(const std::string& name, double size, bool bold) override;
    double textWidth(const std::string& text) const override;
    double textHeight(const std::string& text) const override;
    void text(double x, double y, const std::string& text) override;
    double innerWidth() const override;
    double innerHeight() const override;

    // Device pixels per twip.
    double scale() const { return m_scale; }
    // The width of the current pen on the device, in twips.
    double penWidthTwips() const;
    void setBackground(Rgb color) { m_background = color; }
    // Round line ends look best on a few heavy lines; square ones stroke several times
    // faster, which counts on a picture of thousands of thin lines redrawn at every change.
    void setRoundCaps(bool round);

private:
    QPointF at(double x, double y) const { return {x * m_scale, y * m_scale}; }
    void applyPen();
    QPainter& m_painter;
    QPaintDevice& m_device;
    double m_scale;
    Rgb m_color = colors::Black;
    Rgb m_background = colors::White;
    int m_width = 1;
    bool m_roundCaps = true;
    double m_widthUnitsPerInch;
    QFont m_font;
};

// A white picture of the given size in twips at 96 pixels per inch, for PNG files. A
// higher resolution gives the same drawing with more pixels (line widths and fonts scale
// with it), for pictures people read off the screen at full size.
class ImageCanvas final : public QtCanvas {
public:
    ImageCanvas(double widthTwips, double heightTwips, double dotsPerInch = 96);
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;
    ~ImageCanvas() override;
    // Ends painting and writes a PNG through a temporary and a rename, so a failure never
    // leaves a truncated picture; the reason, naming the file, or "" when written.
    std::string savePng(const std::string& path);
    const QImage& image() const { return *m_image; }

private:
    ImageCanvas(std::unique_ptr<QImage> image, std::unique_ptr<QPainter> painter);
    std::unique_ptr<QImage> m_image;
    std::unique_ptr<QPainter> m_ownedPainter;
};

} // namespace vkr::ui::qt
