// The picture boxes: drawn at the screen's device pixels, a fixed drawing magnified to its
// box, and the drawn emblem and design picture in place of empty frames.
#include "design/CaseSketch.h"
#include "shell/windows/FraAbout.h"
#include "shell/windows/FrmLogo.h"
#include "support/QtApp.h"
#include "ui/qt/QtCanvas.h"
#include "ui/qt/Widgets.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

using namespace vkr;
using vkr::test::drawnPixels;

TEST(Pictures, AtTwiceThePixelRatioTheSameDrawingHasTwiceThePixels)
{
    test::qtApp();
    for (const double ratio : {1.0, 2.0}) {
        QImage image = ui::qt::screenImage(QSize(120, 90), ratio);
        EXPECT_EQ(image.size(), QSize(static_cast<int>(120 * ratio), static_cast<int>(90 * ratio)));
        QPainter painter(&image);
        ui::qt::QtCanvas canvas(painter, image);
        // The canvas still counts the widget's size: 120 x 90 pixels are 1800 x 1350 twips.
        EXPECT_NEAR(canvas.innerWidth(), 1800, 1);
        EXPECT_NEAR(canvas.innerHeight(), 1350, 1);
        canvas.setColor(ui::colors::Black);
        canvas.filledRect(900, 0, 1800, 1350, ui::colors::Black);
        painter.end();
        // The right half is black at either ratio.
        EXPECT_EQ(image.pixelColor(image.width() * 3 / 4, image.height() / 2), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(image.width() / 4, image.height() / 2), QColor(Qt::white));
    }
}

TEST(Pictures, AFixedDrawingIsMagnifiedToItsBoxCentredAcrossAtTheTop)
{
    test::qtApp();
    ui::qt::PictureBox box("Pic");
    box.setDrawingSize(2400, 1800); // 160 x 120 pixels as drawn
    box.resize(400, 240);           // twice as large, with 40 pixels left over at each side
    double inner = 0;
    box.paint([&](ui::qt::QtCanvas& c) {
        inner = c.innerWidth();
        c.filledRect(0, 0, 2400, 1800, ui::colors::Black);
    });
    EXPECT_NEAR(inner, 2400, 1);
    EXPECT_EQ(box.toWidget(0, 0), QPointF(40, 0));
    EXPECT_EQ(box.toWidget(2400, 1800), QPointF(360, 240));
    EXPECT_EQ(box.picture().size(), QSize(320, 240));
    // Drawn again at its new size when the box grows, up to three times its own.
    box.show();
    box.resize(600, 360);
    EXPECT_EQ(box.picture().size(), QSize(480, 360));
    box.resize(1000, 1000);
    EXPECT_EQ(box.picture().size(), QSize(480, 360));
}

TEST(Pictures, TheWelcomeEmblemAndTheDesignPictureAreDrawn)
{
    test::qtApp();
    shell::FrmLogo logo;
    auto* emblem = logo.findChild<ui::qt::PictureBox*>("PicLogo");
    ASSERT_TRUE(emblem);
    EXPECT_GT(drawnPixels(emblem->picture()), emblem->width() * emblem->height() / 2);

    QWidget parent;
    shell::FraAbout about(&parent);
    parent.show();
    about.showText(true);
    ASSERT_TRUE(about.PicAbout->isVisible());
    const QImage section = about.PicAbout->picture();
    EXPECT_GT(drawnPixels(section), 500);
    // The product's about text shows the emblem instead.
    about.showText(false);
    ASSERT_TRUE(about.PicAbout->isVisible());
    EXPECT_GT(drawnPixels(about.PicAbout->picture()), 500);
    EXPECT_NE(about.PicAbout->picture(), section);
    EXPECT_NE(about.LblVersion->text().indexOf("Program version 1."), -1);
}
