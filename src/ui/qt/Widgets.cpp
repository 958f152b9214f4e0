#include "ui/qt/Widgets.h"

#include "ui/qt/QtCanvas.h"

#include <QFontDatabase>
#include <QPainter>
#include <QScrollArea>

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

void PictureBox::paint(const std::function<void(QtCanvas&)>& draw)
{
    m_lastDraw = draw;
    m_pixmap = QPixmap(std::max(1, width()), std::max(1, height()));
    m_pixmap.fill(Qt::white);
    {
        QPainter painter(&m_pixmap);
        QtCanvas canvas(painter, m_pixmap);
        if (draw) draw(canvas);
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_pixmap.isNull()) p.drawPixmap(0, 0, m_pixmap);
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
