#include "app/Commands.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "engine/WorkLimit.h"
#include "shell/windows/FrmActivity.h"
#include "shell/windows/FrmLogo.h"
#include "store/AppState.h"
#include "store/DirectoryMemory.h"
#include "store/Session.h"
#include "ui/Dialogs.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/QtEventPump.h"
#include "ui/qt/QtPrintDevice.h"
#include "ui/qt/QtTextEditor.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace vkr::app {

int runGui(int argc, char** argv, const std::string& projectPath)
{
    // Without a display the toolkit would abort with a page of its own; one line instead.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        std::cerr << "vkrq5: there is no display to show the windows on (DISPLAY is not set); the commands "
                     "without windows work anywhere: vkrq5 --help\n";
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("VKR-Q5");
    // Windows take turns, so for a moment none may be visible: the program ends only by
    // "&Exit" (or the close box of the welcome or main window), never because a window
    // closed while the main window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    store::AppState state;
    state.Project.ProgramDir = store::defaultProgramDir();
    try {
        if (auto limit = engine::workLimitFromEnvironment()) state.Solution.WorkLimit = *limit;
    } catch (const Error& e) {
        QMessageBox::warning(nullptr, "Warning", QString::fromStdString(e.what()));
    }

    bool opened = false;
    if (!projectPath.empty()) {
        // A project named on the command line becomes the remembered one, which the main
        // window opens when it becomes active.
        std::error_code ec;
        auto full = std::filesystem::absolute(projectPath, ec);
        if (ec || !std::filesystem::is_regular_file(full, ec) ||
            !common::equalsIgnoreCase(full.extension().string(), ".dirc")) {
            QMessageBox::critical(nullptr, ui::ErrorTitle,
                                  QString::fromStdString("Project file not found:\n" + projectPath));
        } else {
            try {
                std::string dir = full.parent_path().string();
                if (dir.empty() || dir.back() != '/') dir += '/';
                store::writeDirectoryMemory(state.Project.ProgramDir, {dir, full.stem().string()});
                opened = true;
            } catch (const Error& e) {
                QMessageBox::critical(nullptr, ui::ErrorTitle, QString::fromStdString(e.what()));
            }
        }
    }

    ui::qt::QtDialogs dialogs;
    ui::qt::QtEventPump pump;
    ui::qt::QtTextEditor editor;
    ui::qt::QtPrintDevice printer;
    store::Session session{state, dialogs, pump, editor, printer};

    shell::FrmLogo logo;
    std::unique_ptr<shell::FrmActivity> main;
    auto showMain = [&] {
        main = std::make_unique<shell::FrmActivity>(session);
        dialogs.setParent(main.get());
        session.showMain = [&] { main->show(); };
        QObject::connect(main.get(), &shell::FrmActivity::exitRequested, [] { QApplication::quit(); });
        main->show();
    };
    QObject::connect(&logo, &shell::FrmLogo::nextRequested, showMain);
    QObject::connect(&logo, &shell::FrmLogo::exitRequested, [&] { QApplication::quit(); });
    // A project named on the command line opens straight in the main window.
    if (opened) showMain();
    else logo.show();
    return app.exec();
}

} // namespace vkr::app
