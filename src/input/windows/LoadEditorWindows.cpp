// The load editors of the current load case: entry-row windows over their descriptions.
#include "input/windows/Conventions.h"
#include "input/windows/FrmEntryEditor.h"

namespace vkr::input {

QWidget* makeFrmForce3dof(store::Session& session)
{
    auto* w = new FrmEntryEditor(session, nodalForcesEditor(session.state));
    w->setConventionPicture(conventions::nodeFreedoms);
    return w;
}

QWidget* makeFrmDisp3dof(store::Session& session)
{
    auto* w = new FrmEntryEditor(session, nodalDisplacementsEditor(session.state));
    w->setConventionPicture(conventions::nodeFreedoms);
    return w;
}

QWidget* makeFrmPointLoad(store::Session& session)
{
    auto* w = new FrmEntryEditor(session, pointLoadsEditor(session.state));
    w->setConventionPicture([](QPainter& p, const QRect& r) { conventions::elementLoad(p, r, true, "Pz"); });
    return w;
}

QWidget* makeFrmUniformLoad(store::Session& session)
{
    auto* w = new FrmEntryEditor(session, uniformLoadsEditor(session.state));
    w->setConventionPicture([](QPainter& p, const QRect& r) { conventions::elementLoad(p, r, false, "Wz"); });
    return w;
}

QWidget* makeFrmVolumeLoad(store::Session& session)
{
    auto* w = new FrmEntryEditor(session, volumeLoadsEditor(session.state));
    w->setConventionPicture([](QPainter& p, const QRect& r) { conventions::elementLoad(p, r, false, "Vz"); });
    return w;
}

} // namespace vkr::input
