// The editor of the node coordinates: the entry-row window over its description.
#include "input/windows/Conventions.h"
#include "input/windows/FrmEntryEditor.h"

namespace vkr::input {

QWidget* makeFrmCoor(store::Session& session)
{
    auto* w = new FrmEntryEditor(session, coordinatesEditor(session.state));
    w->setConventionPicture(conventions::planeAxes);
    return w;
}

} // namespace vkr::input
