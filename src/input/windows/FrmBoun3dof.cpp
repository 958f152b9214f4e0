// The editor of the support codes: the entry-row window over its description.
#include "input/windows/FrmEntryEditor.h"

namespace vkr::input {

QWidget* makeFrmBoun3dof(store::Session& session) { return new FrmEntryEditor(session, boundaryEditor(session.state)); }

} // namespace vkr::input
