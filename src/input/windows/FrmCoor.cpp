// The editor of the node coordinates: the entry-row window over its description.
#include "input/windows/FrmEntryEditor.h"

namespace vkr::input {

QWidget* makeFrmCoor(store::Session& session) { return new FrmEntryEditor(session, coordinatesEditor(session.state)); }

} // namespace vkr::input
