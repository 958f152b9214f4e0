#include "ui/qt/Widgets.h"

#include "ui/qt/QtCanvas.h"

#include <QComboBox>
#include <QFontDatabase>

#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <algorithm>

namespace vkr::ui::qt {

QWidget* scrolling(QWidget* parent, QWidget* content)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(content->objectName() + "Scroll");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

void offerChoices(QComboBox* box, const std::vector<std::string>& choices)
{
    const QString typed = box->currentText();
    const QSignalBlocker quiet(box);
    for (const std::string& c : choices)
        if (box->findText(QString::fromStdString(c)) < 0) box->addItem(QString::fromStdString(c));
    // Adding to an empty box would select the new item.
    if (box->currentText() != typed) box->setEditText(typed);
}

QFont fixedPitchFont(int pointSize)
{
    QFont f("Liberation Mono");
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSize(pointSize);
    return f;
}

ListBox::ListBox(const char* controlName, QWidget* parent) : QListWidget(parent)
{
    setObjectName(controlName);
    setFont(fixedPitchFont());
    setUniformItemSizes(true);
}

void ListBox::setLines(const std::vector<std::string>& lines)
{
    // One insertion for the whole table: a large grid's stress table has tens of
    // thousands of lines.
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& l : lines) items << QString::fromStdString(l);
    clear();
    addItems(items);
}

void ListBox::addLine(const std::string& line) { addItem(QString::fromStdString(line)); }

std::vector<std::string> ListBox::lines() const
{
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i) out.push_back(item(i)->text().toStdString());
    return out;
}

HeadingBox::HeadingBox(const char* controlName, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(controlName);
    setFont(fixedPitchFont());
    setReadOnly(true);
    setFrame(false);
}

PictureBox::PictureBox(const char* controlName, QWidget* parent) : QWidget(parent)
{
    setObjectName(controlName);
    setMinimumSize(120, 90);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage screenImage(QSize logical, qreal devicePixelRatio, double zoom)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(std::max(1, qRound(logical.width() * dpr)), std::max(1, qRound(logical.height() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    // The canvas takes its twips-to-pixels scale from the resolution: 96 logical pixels an
    // inch, times the zoom.
    const int dotsPerMeter = qRound(96.0 * zoom * dpr / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

void PictureBox::setDrawingSize(double widthTwips, double heightTwips, bool centredUpright)
{
    m_centredUpright = centredUpright;
    m_drawingWidth = widthTwips > 0 ? widthTwips : 0;
    m_drawingHeight = heightTwips > 0 ? heightTwips : 0;
    if (m_lastDraw) paint(m_lastDraw);
}

void PictureBox::paint(const std::function<void(QtCanvas&)>& draw)
{
    m_lastDraw = draw;
    const qreal dpr = devicePixelRatioF();
    QSize logical = size();
    double zoom = 1;
    m_origin = {0, 0};
    if (m_drawingWidth > 0 && m_drawingHeight > 0) {
        const double w = m_drawingWidth * 96 / 1440, h = m_drawingHeight * 96 / 1440;
        // At most three times its size: beyond that a sketch is no easier to read.
        zoom = std::clamp(std::min(width() / w, height() / h), 0.25, 3.0);
        logical = QSize(std::max(1, qRound(w * zoom)), std::max(1, qRound(h * zoom)));
        // Centred across and standing at the top, where the eye looks first (a tall box
        // in a scrolling window would put a centred drawing below the screen's edge).
        m_origin = {(width() - logical.width()) / 2.0, m_centredUpright ? (height() - logical.height()) / 2.0 : 0.0};
    }
    m_zoom = zoom;
    QImage image = screenImage(logical, dpr, zoom);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter, image);
        if (draw) draw(canvas);
    }
    // Marked only now, so the drawing above addresses device pixels and the widget shows
    // the image at its logical size.
    image.setDevicePixelRatio(dpr);
    m_image = std::move(image);
    update();
    if (painted) painted();
}

QPointF PictureBox::toWidget(double xTwips, double yTwips) const
{
    const double k = m_zoom * 96 / 1440;
    return {m_origin.x() + xTwips * k, m_origin.y() + yTwips * k};
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_image.isNull()) p.drawImage(m_origin, m_image);
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    if (m_lastDraw) paint(m_lastDraw);
}

QMenu* MenuBuilder::menu(const char* controlName, const QString& caption)
{
    QMenu* m = m_bar->addMenu(caption);
    m->setObjectName(controlName);
    m->menuAction()->setObjectName(controlName);
    return m;
}

QAction* MenuBuilder::command(const char* controlName, const QString& caption)
{
    QAction* a = m_bar->addAction(caption);
    a->setObjectName(controlName);
    return a;
}

QAction* MenuBuilder::item(QMenu* menu, const char* controlName, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(controlName);
    return a;
}

} // namespace vkr::ui::qt
