// Every window of the program on a laptop screen: opened at its own size on the solved
// example it fits 1280 x 800, and the design windows, which open maximised, lay out at
// 1280 x 760 with every button in reach.
#include "engine/SolutionDriver.h"
#include "shell/windows/FrmActivity.h"
#include "shell/windows/FrmGenerate.h"
#include "shell/windows/FrmLogo.h"
#include "shell/windows/FrmNewProj.h"
#include "shell/windows/WindowFactory.h"
#include "store/DirectoryMemory.h"
#include "store/ProjectFiles.h"
#include "support/QtApp.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::test;

namespace {

struct NullEditor final : ui::TextEditor {
    bool open(const std::string&) override { return true; }
};

constexpr int ScreenWidth = 1280, ScreenHeight = 800;

// Every button lies inside the window (a layout taller than the window would push the
// lowest ones out of it).
std::string buttonsOutside(QWidget* w)
{
    std::string out;
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(w)) continue;
        const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
        if (!w->rect().contains(r)) out += b->objectName().toStdString() + " ";
    }
    return out;
}

} // namespace

TEST(WindowSizes, EveryWindowFitsALaptopScreen)
{
    qtApp();
    TempDir home, projects;
    store::AppState state;
    state.setClock(fixedClock());
    state.Project.ProgramDir = home.dir();
    const fs::path master = copyExample(projects);
    store::writeDirectoryMemory(home.dir(), {projects.dir(), "FLOOR"});
    ui::ScriptedDialogs dialogs;
    ui::NullEventPump pump;
    NullEditor editor;
    ui::RecordingPrintDevice printer;
    store::Session session{state, dialogs, pump, editor, printer};
    {
        store::AppState s;
        store::openProject(s, master.string());
        engine::SolutionDriver driver(s);
        ASSERT_TRUE(driver.runComplete());
    }
    store::openProject(state, master.string());

    shell::FrmActivity main(session);
    main.show();
    QApplication::processEvents();
    EXPECT_LE(main.width(), ScreenWidth);
    EXPECT_LE(main.height(), ScreenHeight);
    // Each of its panels open in turn (a panel grows the window).
    const std::pair<QAction*, const char*> panels[] = {{main.mnuQ5, "CmdCloseAbout"},
                                                       {main.MnuAboutDesign, "CmdCloseAbout"},
                                                       {main.MnuLoadFactor, "CmdCloseLoadFactor"},
                                                       {main.mnuAddSection, "CmdCloseSection"},
                                                       {main.mnuCopyProject, "CmdCloseCopy"}};
    for (const auto& [action, closer] : panels) {
        SCOPED_TRACE(action->objectName().toStdString());
        action->trigger();
        QApplication::processEvents();
        EXPECT_LE(main.minimumSizeHint().height(), ScreenHeight);
        EXPECT_LE(main.height(), ScreenHeight);
        EXPECT_LE(main.width(), ScreenWidth);
        main.findChild<QPushButton*>(closer)->click();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{new shell::FrmLogo, new shell::FrmGenerate(session),
                                                      new shell::FrmNewProj(session, false, main)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        QApplication::processEvents();
        EXPECT_LE(w->width(), ScreenWidth);
        EXPECT_LE(w->height(), ScreenHeight);
        delete w;
    }

    QWidget base;
    shell::WindowFactory factory(base);
    session.navigator = &factory;
    shell::registerProgramWindows(factory, session);
    using ui::WindowId;
    for (WindowId id : {WindowId::MainData,
                        WindowId::Coordinates,
                        WindowId::Elements,
                        WindowId::HingeCodes,
                        WindowId::Boundary,
                        WindowId::Materials,
                        WindowId::NodalForces,
                        WindowId::NodalDisplacements,
                        WindowId::PointLoads,
                        WindowId::UniformLoads,
                        WindowId::VolumeLoads,
                        WindowId::Combinations,
                        WindowId::Springs,
                        WindowId::AreaLoads,
                        WindowId::MovingLoads,
                        WindowId::ResultDisplacements,
                        WindowId::ResultStresses,
                        WindowId::ResultReactions,
                        WindowId::ResultVolumes,
                        WindowId::Graphics,
                        WindowId::ModelGraphics,
                        WindowId::DesignGeneral,
                        WindowId::DesignSingleSection,
                        WindowId::DesignAllSections}) {
        factory.open(id);
        QWidget* w = factory.current();
        QApplication::processEvents();
        SCOPED_TRACE(w->objectName().toStdString());
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        EXPECT_LE(least.width(), ScreenWidth);
        EXPECT_LE(least.height(), ScreenHeight);
        const bool maximised =
            id == WindowId::DesignGeneral || id == WindowId::DesignSingleSection || id == WindowId::DesignAllSections;
        if (maximised) {
            w->resize(ScreenWidth, 760);
            QApplication::processEvents();
            EXPECT_EQ(buttonsOutside(w), "");
            // The enlarged section drawing as well.
            if (auto* enlarge = w->findChild<QCheckBox*>("ChkEnlarge")) {
                enlarge->click();
                QApplication::processEvents();
                EXPECT_EQ(buttonsOutside(w), "");
                EXPECT_LE(w->minimumSizeHint().width(), ScreenWidth);
                enlarge->click();
            }
        } else {
            EXPECT_LE(w->width(), ScreenWidth);
            EXPECT_LE(w->height(), ScreenHeight);
        }
        factory.back();
        QApplication::processEvents();
    }
    session.navigator = nullptr;
}
