#pragma once
#include <QApplication>

#include <memory>

namespace vkr::app {

// Qt needs an application object for fonts, pictures and printing. A headless command
// makes one on the offscreen platform (unless a platform is chosen) when none exists yet;
// it returns nothing when one already runs (the window tests call the commands too).
std::unique_ptr<QApplication> headlessApplication();

} // namespace vkr::app
