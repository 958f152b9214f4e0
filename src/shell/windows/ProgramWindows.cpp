#include "design/windows/FrmDesignForm.h"
#include "design/windows/FrmDesignQ5AllSec.h"
#include "graphics/windows/FrmResPlot.h"
#include "input/windows/FrmAreaLoads.h"
#include "input/windows/FrmCombinations.h"
#include "input/windows/FrmEntryEditor.h"
#include "input/windows/FrmMainData.h"
#include "input/windows/FrmMovingLoads.h"
#include "input/windows/FrmSprings.h"
#include "reports/windows/FrmResult.h"
#include "shell/windows/WindowFactory.h"

namespace vkr::shell {

namespace {

void addResultWindow(WindowFactory& factory, store::Session& session, ui::WindowId id, reports::ResultKind kind)
{
    factory.add(id, [&session, kind] {
        auto* window = new reports::FrmResult(session, kind);
        // Without load cases the box says so and the window stays empty; its Close returns.
        window->Form_Load();
        return window;
    });
}

} // namespace

void registerProgramWindows(WindowFactory& factory, store::Session& session)
{
    using ui::WindowId;
    addResultWindow(factory, session, WindowId::ResultDisplacements, reports::ResultKind::Displacements);
    addResultWindow(factory, session, WindowId::ResultStresses, reports::ResultKind::Stresses);
    addResultWindow(factory, session, WindowId::ResultReactions, reports::ResultKind::Reactions);
    addResultWindow(factory, session, WindowId::ResultVolumes, reports::ResultKind::Volumes);
    factory.add(WindowId::MainData, [&session] { return new input::FrmMainData(session); });
    // The project-data window's model may not be solved: it asks for the geometry only.
    for (auto [id, geometryOnly] : {std::pair{WindowId::Graphics, false}, {WindowId::ModelGraphics, true}})
        factory.add(id, [&session, geometryOnly = geometryOnly] {
            auto* window = new graphics::FrmResPlot(session);
            // A model that cannot be read leaves the window empty with its box shown; Quit returns.
            window->Form_Load(geometryOnly);
            return window;
        });

    // The model editors; the project-data window has loaded their work stores.
    factory.add(WindowId::Coordinates, [&session] { return input::makeFrmCoor(session); });
    factory.add(WindowId::Elements, [&session] { return input::makeFrmElemConnec(session); });
    factory.add(WindowId::HingeCodes, [&session] { return input::makeFrmHingeCode(session); });
    factory.add(WindowId::Boundary, [&session] { return input::makeFrmBoun3dof(session); });
    factory.add(WindowId::Materials, [&session] { return input::makeFrmMaterialGrid(session); });
    // The load editors of the current load case.
    factory.add(WindowId::NodalForces, [&session] { return input::makeFrmForce3dof(session); });
    factory.add(WindowId::NodalDisplacements, [&session] { return input::makeFrmDisp3dof(session); });
    factory.add(WindowId::PointLoads, [&session] { return input::makeFrmPointLoad(session); });
    factory.add(WindowId::UniformLoads, [&session] { return input::makeFrmUniformLoad(session); });
    factory.add(WindowId::VolumeLoads, [&session] { return input::makeFrmVolumeLoad(session); });

    // A damaged file of combinations is named in a box and the window stays empty.
    factory.add(WindowId::Combinations, [&session] {
        auto* window = new input::FrmCombinations(session);
        window->Form_Load();
        return window;
    });

    factory.add(WindowId::AreaLoads, [&session] {
        auto* window = new input::FrmAreaLoads(session);
        window->Form_Load();
        return window;
    });

    factory.add(WindowId::MovingLoads, [&session] {
        auto* window = new input::FrmMovingLoads(session);
        window->Form_Load();
        return window;
    });

    factory.add(WindowId::Springs, [&session] {
        auto* window = new input::FrmSprings(session);
        window->Form_Load();
        return window;
    });

    // Design: the analysed-beam windows without load cases say so and stay empty.
    for (auto [id, kind] : {std::pair{WindowId::DesignGeneral, design::DesignWindow::General},
                            std::pair{WindowId::DesignSingleSection, design::DesignWindow::SingleSection}})
        factory.add(id, [&session, kind = kind] {
            auto* window = new design::FrmDesignForm(session, kind);
            window->Form_Load();
            return window;
        });
    factory.add(WindowId::DesignAllSections, [&session] {
        auto* window = new design::FrmDesignQ5AllSec(session);
        window->Form_Load();
        return window;
    });
}

} // namespace vkr::shell
