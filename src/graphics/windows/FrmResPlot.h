#pragma once
#include "graphics/PlotBrowser.h"
#include "store/Session.h"
#include "ui/qt/Leaving.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <map>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vkr::graphics {

// The dashed rectangle the mouse stretches over the picture.
class RubberBand : public QWidget {
    Q_OBJECT
public:
    explicit RubberBand(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The picture: always drawn for its size in twips, at the resolution that fills the
// widget, so the drawing keeps its layout at every window size; mouse positions are handed
// on in twips.
class PlotPicture : public QWidget {
    Q_OBJECT
public:
    PlotPicture(int widthTwips, int heightTwips, QWidget* parent = nullptr);

    // The drawing that makes the picture; run again whenever the picture is redrawn.
    void setDrawing(std::function<void(ui::Canvas&)> draw) { m_draw = std::move(draw); }
    void redraw();
    const QImage& image() const { return m_image; }

    // The widget position of a point in twips on the picture, and back.
    QPointF toWidget(double x, double y) const;
    XY toTwips(QPointF p) const;
    // Shows the rubber band over the part of the picture it covers; hides it for nullopt.
    void showBand(const std::optional<Rect>& band);

    std::function<void(XY)> pressed, moved, released;
    RubberBand* Shp1{};
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_dpi = 96; // pixels per inch of the picture as shown
    QPoint m_origin;
    int m_sw, m_sh;
    QImage m_image;
    std::function<void(ui::Canvas&)> m_draw;
    bool m_dragging = false;
};

// FrmResPlot: the structure with its deflected shape or a force diagram, for one load case
// or the combination. Everything it shows comes from its PlotBrowser.
class FrmResPlot : public QWidget {
    Q_OBJECT
public:
    FrmResPlot(store::Session& session, QWidget* parent = nullptr);

    // The load step; `geometryOnly` when the project-data window opened it.
    bool Form_Load(bool geometryOnly = false);
    const PlotBrowser& browser() const { return m_browser; }

    PlotPicture* Pic1{};
    QLabel* LblFig{};
    QLabel* LblStatus{};
    QLabel *LblTitle{}, *LblEngineer{}, *LblFilename{}, *LblDate{}, *LblLoadFac{};
    QButtonGroup* options{};
    std::map<Picture, QRadioButton*> optionButtons;
    QComboBox *CboLC{}, *CboRotateX{}, *CboRotateY{}, *CboMLP{};
    std::map<ShowBox, QCheckBox*> showBoxes;
    QPushButton *CmdBack{}, *CmdNext{}, *CmdClear{}, *CmdPrintForm{}, *CmdQuit{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void redraw();
    void showOutcome();

    store::Session& m_session;
    PlotBrowser m_browser;
    bool m_filling = false;
    ui::qt::Leaving m_leave{this, [this] { m_session.back(); }};
};

} // namespace vkr::graphics
