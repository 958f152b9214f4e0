// The editor of the element connectivity: the entry-row window over its description.
#include "input/windows/FrmEntryEditor.h"

namespace vkr::input {

QWidget* makeFrmElemConnec(store::Session& session)
{
    return new FrmEntryEditor(session, elementsEditor(session.state));
}

} // namespace vkr::input
