#include "app/HeadlessApp.h"

#include <cstdio>

namespace vkr::app {

namespace {

// A command's stderr carries its own messages; the toolkit's remarks about the session it
// runs in (no runtime directory, no window system) are not the user's business. Only a
// critical message gets through.
void onlyCritical(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

std::unique_ptr<QApplication> headlessApplication()
{
    if (QCoreApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(onlyCritical);
    static int argc = 1;
    static char name[] = "vkrq5";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace vkr::app
