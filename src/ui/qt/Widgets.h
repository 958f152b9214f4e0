#pragma once
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QComboBox;

namespace vkr::ui::qt {

// The fixed-pitch font of result lists and heading boxes.
QFont fixedPitchFont(int pointSize = 9);

// `content` in a frameless scroll area: a window whose content is taller or wider than the
// screen scrolls it instead of growing past the screen's edge.
QWidget* scrolling(QWidget* parent, QWidget* content);

// A white image of `logical` widget pixels at the given device-pixel ratio, its resolution
// set so that a canvas on it maps twips to device pixels (96 logical pixels an inch, times
// `zoom`).
QImage screenImage(QSize logical, qreal devicePixelRatio, double zoom = 1);

// Adds to an editable box every choice it does not offer yet (the lists a user applied),
// leaving the text being typed as it stands.
void offerChoices(QComboBox* box, const std::vector<std::string>& choices);

// Names a widget after its control so tests find it with findChild.
template <class W>
W* named(W* widget, const char* controlName)
{
    widget->setObjectName(controlName);
    return widget;
}

// A list of report lines in a fixed-pitch font.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(const char* controlName, QWidget* parent = nullptr);
    void setLines(const std::vector<std::string>& lines);
    void addLine(const std::string& line);
    std::vector<std::string> lines() const;
};

// The one-line column heading above a list box.
class HeadingBox : public QLineEdit {
    Q_OBJECT
public:
    explicit HeadingBox(const char* controlName, QWidget* parent = nullptr);
};

// A drawing area that keeps its picture in an image; draw through `paint`, which hands a
// canvas sized to the widget, and the widget shows the result until the next drawing. The
// image has the screen's device pixels (sharp on a 2x screen); the canvas still counts the
// widget's size in twips.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const char* controlName, QWidget* parent = nullptr);
    // Clears the picture and runs `draw` on a canvas of the widget's size (in twips).
    void paint(const std::function<void(class QtCanvas&)>& draw);
    // From now on the canvas is `widthTwips` x `heightTwips` whatever the widget's size, and
    // the drawing is magnified (lines and text alike) to the largest size that fits the
    // widget (at most three times), centred across and at the top: a small sketch grows with
    // its window and its text stays readable. `centredUpright` centres it from top to bottom
    // too, for a box that is never taller than the screen.
    void setDrawingSize(double widthTwips, double heightTwips, bool centredUpright = false);
    // Run after every drawing (a resize draws again), for what stands on the picture.
    std::function<void()> painted;
    // Where a point of the drawing (in twips) stands on the widget.
    QPointF toWidget(double xTwips, double yTwips) const;
    const QImage& picture() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_image;
    std::function<void(QtCanvas&)> m_lastDraw;
    double m_drawingWidth = 0, m_drawingHeight = 0; // twips; 0: the widget's own size
    QPointF m_origin;
    double m_zoom = 1;
    bool m_centredUpright = false;
};

// Menus from captions with "&" access keys; every action named after its control.
class MenuBuilder {
public:
    explicit MenuBuilder(QMenuBar* bar) : m_bar(bar) {}
    QMenu* menu(const char* controlName, const QString& caption);
    // A top-level command without items.
    QAction* command(const char* controlName, const QString& caption);
    QAction* item(QMenu* menu, const char* controlName, const QString& caption);
    void separator(QMenu* menu) { menu->addSeparator(); }

private:
    QMenuBar* m_bar;
};

} // namespace vkr::ui::qt
