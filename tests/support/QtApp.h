#pragma once
#include <QApplication>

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

} // namespace vkr::test
