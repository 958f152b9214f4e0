// The graphics window driven through its widgets: zoom with the mouse, Back/Next/Clear,
// the picture options, the too-large-model rule, printing and the way back.
#include "graphics/GraphicsFixture.h"
#include "graphics/Palette.h"
#include "graphics/windows/FrmResPlot.h"
#include "shell/windows/WindowFactory.h"
#include "support/QtApp.h"
#include "support/RecordingNavigator.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "ui/qt/QtEventPump.h"
#include "ui/qt/QtPrintDevice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace vkr::test {
namespace {

using graphics::Picture;

struct NoEditor final : ui::TextEditor {
    bool open(const std::string&) override { return false; }
};

// The cantilever of the graphics tests: 4 long along +X, fixed at node 1, one element with
// three additional sections; M from -40 at the support to 0 at the tip. The plan view puts
// node 1 at (900, 4104) and node 2 at (7884, 4104) twips on the picture.
struct Cantilever : GridFixture {
    Cantilever()
    {
        s.Control.ProjectTitle = "Canopy";
        s.Control.Engineer = "N. Sakda";
        nodes({{0, 0}, {4, 0}});
        elements({{1, 2, 1, 0, 3}});
        boundary({{1, 1, 1}, {0, 0, 0}});
        loadCase(1, 1.0, "Tip load");
        blocks({1});
        forceBlock(".s0101",
                   {GridFixture::record({{0, 10, -40}, {0, 10, -30}, {0, 10, -20}, {0, 10, -10}, {0, 10, 0}}, 4)});
        displacements(".ds01", {0, 0, 0, -0.02, 0, 0.0075});
    }
};

class GraphicsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        qtApp();
        session.navigator = &navigator;
    }
    std::unique_ptr<graphics::FrmResPlot> open(bool geometryOnly = false)
    {
        auto w = std::make_unique<graphics::FrmResPlot>(session);
        w->resize(900, 640);
        w->show();
        EXPECT_TRUE(w->Form_Load(geometryOnly));
        QApplication::processEvents();
        return w;
    }
    // Drags the rubber band between two points given in twips on the picture; the band in
    // twips as the mouse drew it (whole pixels).
    static graphics::Rect drag(graphics::FrmResPlot& w, graphics::XY from, graphics::XY to)
    {
        const QPoint a = w.Pic1->toWidget(from.x, from.y).toPoint(), b = w.Pic1->toWidget(to.x, to.y).toPoint();
        QTest::mousePress(w.Pic1, Qt::LeftButton, {}, a);
        QTest::mouseMove(w.Pic1, (a + b) / 2);
        QTest::mouseMove(w.Pic1, b);
        EXPECT_TRUE(w.Pic1->Shp1->isVisible());
        // The band runs from the press point to the pointer.
        EXPECT_LE(std::abs(w.Pic1->Shp1->geometry().left() - std::min(a.x(), b.x())), 1);
        EXPECT_LE(std::abs(w.Pic1->Shp1->geometry().bottom() - std::max(a.y(), b.y())), 1);
        QTest::mouseRelease(w.Pic1, Qt::LeftButton, {}, b);
        const graphics::XY p = w.Pic1->toTwips(a), q = w.Pic1->toTwips(b);
        return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    }
    static std::string label(graphics::FrmResPlot& w, const char* name)
    {
        return w.findChild<QLabel*>(name)->text().toStdString();
    }
    // A click on the option's round button (a click beside its caption does nothing).
    static void choose(graphics::FrmResPlot& w, Picture p)
    {
        QRadioButton* button = w.optionButtons.at(p);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    Cantilever fixture;
    ui::ScriptedDialogs dialogs;
    ui::qt::QtEventPump pump;
    NoEditor editor;
    ui::RecordingPrintDevice printer;
    ui::RecordingNavigator navigator;
    store::Session session{fixture.s, dialogs, pump, editor, printer};
};

TEST_F(GraphicsWindow, OpensOnTheGeometryWithItsControls)
{
    auto w = open();
    EXPECT_EQ(label(*w, "LblTitle"), "Canopy");
    EXPECT_EQ(label(*w, "LblEngineer"), "N. Sakda");
    EXPECT_EQ(label(*w, "LblFilename"), "GRID");
    EXPECT_TRUE(
        QRegularExpression("^\\d\\d-\\d\\d-\\d{4}$").match(QString::fromStdString(label(*w, "LblDate"))).hasMatch());
    EXPECT_EQ(label(*w, "LblFig"), "GEOMETRY");
    EXPECT_TRUE(w->optionButtons.at(Picture::Geometry)->isChecked());
    EXPECT_TRUE(w->findChild<QCheckBox*>("ChkShowSymbol")->isChecked());
    EXPECT_EQ(w->CboLC->count(), 2);
    EXPECT_EQ(w->CboLC->currentText(), "Combination");
    EXPECT_EQ(w->CboRotateX->currentText(), "   0");
    EXPECT_EQ(w->CboRotateY->currentText(), "  90");
    EXPECT_EQ(w->CboMLP->currentText(), "  1.0");
    EXPECT_FALSE(w->CmdBack->isEnabled());
    EXPECT_FALSE(w->CmdNext->isEnabled());
    EXPECT_TRUE(dialogs.boxes().empty());

    // The picture fills the widget at the aspect of its 8784 x 8208 twips.
    const QImage& image = w->Pic1->image();
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(double(image.width()) / image.height(), 8784.0 / 8208, 0.01);
    // The element is drawn across the middle of the picture, cyan.
    const QPoint mid = (w->Pic1->toWidget(4392, 4104) - w->Pic1->toWidget(0, 0)).toPoint();
    bool cyan = false;
    for (int dy = -2; dy <= 2; ++dy) {
        const QColor c = image.pixelColor(mid + QPoint(0, dy));
        cyan = cyan || (c.red() < 100 && c.green() > 150 && c.blue() > 150);
    }
    EXPECT_TRUE(cyan);
}

TEST_F(GraphicsWindow, MouseZoomBackNextAndClear)
{
    auto w = open();
    w->CboLC->setCurrentText("1");
    choose(*w, Picture::Moment);
    EXPECT_EQ(label(*w, "LblFig"), "MOMENT");
    EXPECT_EQ(label(*w, "LblLoadFac"), "1 (Tip load)");
    const auto& zoom = w->browser().view().zoom();

    // Around the left half of the beam.
    const graphics::Rect drawn = drag(*w, {600, 3000}, {4500, 5000});
    ASSERT_EQ(zoom.count(), 1);
    EXPECT_FALSE(w->Pic1->Shp1->isVisible());
    EXPECT_TRUE(w->CmdBack->isEnabled());
    EXPECT_FALSE(w->CmdNext->isEnabled());
    EXPECT_EQ(label(*w, "LblFig"), "MOMENT");
    // The level maps the band onto the usable 6984 x 6408 twips: f = min(6984 / w, 6408 / h),
    // here the width's ratio; the new window is centred.
    const double w1 = drawn.right - drawn.left, h1 = drawn.bottom - drawn.top;
    ASSERT_LT(6984 / w1, 6408 / h1);
    EXPECT_NEAR(zoom.level(1).factor, 6984 / w1, 1e-9);
    const graphics::Rect window = zoom.level(1).window;
    EXPECT_NEAR(window.left, 900, 1e-6);
    EXPECT_NEAR(window.right, 7884, 1e-6);
    EXPECT_NEAR(window.top, (8208 - h1 * 6984 / w1) / 2, 1e-6);
    drag(*w, {1000, 2000}, {3000, 4000});
    ASSERT_EQ(zoom.count(), 2);

    w->CmdBack->click();
    EXPECT_EQ(zoom.count(), 1);
    EXPECT_TRUE(w->CmdBack->isEnabled());
    EXPECT_TRUE(w->CmdNext->isEnabled());
    w->CmdNext->click();
    EXPECT_EQ(zoom.count(), 2);
    EXPECT_FALSE(w->CmdNext->isEnabled());
    w->CmdBack->click();
    w->CmdBack->click();
    EXPECT_EQ(zoom.count(), 0);
    EXPECT_FALSE(w->CmdBack->isEnabled());
    EXPECT_TRUE(w->CmdNext->isEnabled());

    // A new band after stepping back drops the levels above it.
    drag(*w, {600, 3000}, {4500, 5000});
    EXPECT_EQ(zoom.count(), 1);
    EXPECT_EQ(zoom.highest(), 1);

    w->CmdClear->click();
    EXPECT_EQ(zoom.count(), 0);
    EXPECT_EQ(zoom.highest(), 0);
    EXPECT_FALSE(w->CmdBack->isEnabled());
    EXPECT_FALSE(w->CmdNext->isEnabled());
    EXPECT_EQ(label(*w, "LblFig"), "");
    EXPECT_EQ(label(*w, "LblLoadFac"), "");
    for (auto& [picture, button] : w->optionButtons) EXPECT_FALSE(button->isChecked());
    const QImage& image = w->Pic1->image();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).rgb() & 0xFFFFFF, 0xFFFFFFu);
    // With nothing selected a band makes no level.
    drag(*w, {600, 3000}, {4500, 5000});
    EXPECT_EQ(zoom.count(), 0);
}

TEST_F(GraphicsWindow, ResizingKeepsThePictureLayout)
{
    auto w = open();
    drag(*w, {600, 3000}, {4500, 5000});
    const graphics::Rect before = w->browser().view().zoom().window();
    w->resize(1300, 1000);
    QApplication::processEvents();
    // A larger widget shows the same twips at a higher resolution: the node keeps its place.
    const QPointF node = w->Pic1->toWidget(900, 4104) - w->Pic1->toWidget(0, 0);
    EXPECT_GT(w->Pic1->image().width(), 700);
    EXPECT_NEAR(node.x() / w->Pic1->image().width(), 900.0 / 8784, 0.002);
    EXPECT_EQ(w->browser().view().zoom().window().left, before.left);
    const graphics::XY back = w->Pic1->toTwips(w->Pic1->toWidget(1234, 5678));
    EXPECT_NEAR(back.x, 1234, 1e-6);
    EXPECT_NEAR(back.y, 5678, 1e-6);
}

TEST_F(GraphicsWindow, PrintSendsThePictureToThePageOriginWithPaperWidths)
{
    auto w = open();
    w->CboLC->setCurrentText("1");
    choose(*w, Picture::Moment);
    w->CmdPrintForm->click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Printing Graphics");
    EXPECT_EQ(printer.jobsEnded(), 1);
    const auto& paper = printer.drawing();

    // Element line 7, node squares 4, diagram 4, legend triad 4, scale bars 2, frame 3; each
    // at its picture place plus the page origin (1584, 4320).
    auto first = [&](Kind kind, ui::Rgb color) -> std::optional<Op> {
        for (const auto& op : paper.opsOf(kind))
            if (op.color == color) return op;
        return std::nullopt;
    };
    const auto line = first(Kind::Line, graphics::palette::Cyan);
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->x1, 1584 + 900);
    EXPECT_DOUBLE_EQ(line->y1, 4320 + 4104);
    EXPECT_DOUBLE_EQ(line->x2, 1584 + 7884);
    EXPECT_EQ(line->width, 7);
    const auto square = first(Kind::Rect, graphics::palette::Blue);
    ASSERT_TRUE(square);
    EXPECT_DOUBLE_EQ(square->x1, 1584 + 900 - 50);
    EXPECT_DOUBLE_EQ(square->y1, 4320 + 4104 - 50);
    EXPECT_EQ(square->width, 4);
    const auto diagram = first(Kind::Line, graphics::palette::LightRed);
    ASSERT_TRUE(diagram);
    EXPECT_DOUBLE_EQ(diagram->x1, 1584 + 900);
    EXPECT_EQ(diagram->width, 4);
    const auto triad = first(Kind::Line, graphics::palette::Grey);
    ASSERT_TRUE(triad);
    EXPECT_EQ(triad->width, 4);
    std::size_t bars = 0;
    for (const auto& op : paper.opsOf(Kind::Line))
        if (op.color == graphics::palette::Black && std::abs(op.x2 - op.x1 - 576) < 1e-9) {
            EXPECT_EQ(op.width, 2);
            ++bars;
        }
    EXPECT_EQ(bars, 2u); // the geometry and the diagram scale bars
    const auto frame = paper.opsOf(Kind::Rect).at(0);
    EXPECT_DOUBLE_EQ(frame.x1, 1584);
    EXPECT_DOUBLE_EQ(frame.y2, 4320 + 8208);
    EXPECT_EQ(frame.width, 3);
    EXPECT_TRUE(findText(paper, "MOMENT"));

    // Cancel prints nothing.
    dialogs.queueAnswer(ui::Answer::Cancel);
    w->CmdPrintForm->click();
    EXPECT_EQ(printer.jobsEnded(), 1);
}

TEST_F(GraphicsWindow, PrintedPdfHoldsTheHeadBlockAndTheOptions)
{
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    const fs::path pdf = fixture.dir.path() / "plot.pdf";
    ui::qt::QtPrintDevice pdfPrinter(pdf.string());
    store::Session pdfSession{fixture.s, dialogs, pump, editor, pdfPrinter};
    graphics::FrmResPlot w(pdfSession);
    w.show();
    ASSERT_TRUE(w.Form_Load());
    w.CboLC->setCurrentText("1");
    choose(w, Picture::Moment);
    w.findChild<QCheckBox*>("ChkShowMax")->setChecked(true);
    w.CboMLP->setCurrentText("  2.0");
    w.CmdPrintForm->click();
    ASSERT_TRUE(fs::exists(pdf));
    // The box tells where the page went.
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[1].title, "Message");

    const fs::path txt = fixture.dir.path() / "plot.txt";
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'").c_str()), 0);
    // The PDF's text keeps the words, not the runs of blanks between them.
    std::string text;
    for (char c : readFile(txt))
        if (c != ' ' || text.empty() || text.back() != ' ') text += c;
    for (const char* part :
         {"VELKARIS-Q5 for Windows", "> LOAD CASE 1 : Tip load", "Load Factor = 1",
          "Print Options: node Symbol ......... Yes Element no. ............. No",
          "Node no. ............... No Material set ............. No",
          "Max results ............ Yes Stress value ............ No",
          "Rotate-X = 0 degree Rotate-Y = 90 degree Enlarge Scale = 2.0", "MOMENT", "Offset", "-40.0 KG-M"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_F(GraphicsWindow, TooLargeModelDisablesTheForceDiagrams)
{
    fixture.elements({{1, 2, 1, 0, 49997}}); // S = 99998: only the torsion block fits
    auto w = open();
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Problem too large !\nCan't plot Shear Force Diagram");
    EXPECT_EQ(dialogs.boxes()[1].text, "Problem too large !\nCan't plot Bending Moment Diagram");
    EXPECT_TRUE(w->optionButtons.at(Picture::Geometry)->isEnabled());
    EXPECT_TRUE(w->optionButtons.at(Picture::Deflection)->isEnabled());
    EXPECT_TRUE(w->optionButtons.at(Picture::Torsion)->isEnabled());
    EXPECT_FALSE(w->optionButtons.at(Picture::Shear)->isEnabled());
    EXPECT_FALSE(w->optionButtons.at(Picture::Moment)->isEnabled());
    w->CboLC->setCurrentText("1");
    choose(*w, Picture::Deflection);
    EXPECT_EQ(label(*w, "LblFig"), "DISPLACEMENT");
}

TEST_F(GraphicsWindow, MissingResultsAreSaidUnderThePicture)
{
    fs::remove(fixture.path(".ds01"));
    auto w = open();
    w->CboLC->setCurrentText("1");
    choose(*w, Picture::Deflection);
    EXPECT_EQ(label(*w, "LblFig"), "");
    EXPECT_NE(label(*w, "LblStatus"), "");
    if (const char* dir = std::getenv("VKR_SCREENSHOT_DIR")) {
        EXPECT_TRUE(w->grab().save(QString(dir) + "/FrmResPlot-no-results.png"));
    }
    choose(*w, Picture::Geometry);
    EXPECT_EQ(label(*w, "LblFig"), "GEOMETRY");
    EXPECT_EQ(label(*w, "LblStatus"), "");
}

TEST_F(GraphicsWindow, QuitAndTheCloseBoxGoBackOnce)
{
    auto w = open();
    w->CmdQuit->click();
    ASSERT_EQ(navigator.requests.size(), 1u);
    EXPECT_EQ(navigator.requests[0].step, ui::RecordingNavigator::Step::Back);
    auto v = open();
    v->close();
    EXPECT_EQ(navigator.requests.size(), 2u);
}

// Through the program's factory: the project-data window's graphics offer no diagrams, and
// Quit shows that window again; the main window's offer them.
TEST_F(GraphicsWindow, TheFactoryOpensItGeometryOnlyForTheProjectData)
{
    QWidget main;
    main.setObjectName("FrmActivity");
    shell::WindowFactory factory(main);
    session.navigator = &factory;
    shell::registerProgramWindows(factory, session);
    ASSERT_TRUE(factory.has(ui::WindowId::Graphics));
    main.show();

    auto* data = new QWidget;
    factory.openWidget(data);
    factory.open(ui::WindowId::ModelGraphics);
    auto* plot = qobject_cast<graphics::FrmResPlot*>(factory.current());
    ASSERT_TRUE(plot);
    EXPECT_TRUE(plot->optionButtons.at(Picture::Geometry)->isEnabled());
    for (Picture p : {Picture::Deflection, Picture::Torsion, Picture::Shear, Picture::Moment})
        EXPECT_FALSE(plot->optionButtons.at(p)->isEnabled());
    plot->CmdQuit->click();
    QApplication::processEvents();
    EXPECT_EQ(factory.current(), data);
    EXPECT_TRUE(data->isVisible());

    factory.back();
    factory.open(ui::WindowId::Graphics);
    plot = qobject_cast<graphics::FrmResPlot*>(factory.current());
    ASSERT_TRUE(plot);
    EXPECT_TRUE(plot->optionButtons.at(Picture::Moment)->isEnabled());
    plot->close();
    QApplication::processEvents();
    EXPECT_EQ(factory.current(), &main);
    session.navigator = &navigator;
}

} // namespace
} // namespace vkr::test
