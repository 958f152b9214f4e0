// The editor of the hinge codes: the entry-row window over its description.
#include "input/windows/FrmEntryEditor.h"

namespace vkr::input {

QWidget* makeFrmHingeCode(store::Session& session)
{
    return new FrmEntryEditor(session, hingeCodesEditor(session.state));
}

} // namespace vkr::input
