#pragma once
#include <QApplication>
#include <QColor>
#include <QImage>

namespace vkr::test {

// The one QApplication of the window tests, created on first use (offscreen platform).
inline QApplication& qtApp()
{
    static int argc = 1;
    static char name[] = "vkr_gui_tests";
    static char* argv[] = {name, nullptr};
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance())) return *existing;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Pixels of a picture that are not its white ground: something is drawn there.
inline int drawnPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) != QColor(Qt::white);
    return n;
}

} // namespace vkr::test
