#include "design/windows/FrmDesignForm.h"
#include "design/windows/FrmDesignQ5AllSec.h"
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
