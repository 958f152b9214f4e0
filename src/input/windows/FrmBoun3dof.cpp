// The editor of the support codes: the entry-row window over its description.
#include "input/windows/Conventions.h"
#include "input/windows/FrmEntryEditor.h"

namespace vkr::input {

QWidget* makeFrmBoun3dof(store::Session& session)
{
    auto* w = new FrmEntryEditor(session, boundaryEditor(session.state));
    w->setConventionPicture(conventions::nodeFreedoms);
    return w;
}

} // namespace vkr::input
