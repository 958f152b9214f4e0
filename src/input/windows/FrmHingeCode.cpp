// The editor of the hinge codes: the entry-row window over its description.
#include "input/windows/Conventions.h"
#include "input/windows/FrmEntryEditor.h"

namespace vkr::input {

QWidget* makeFrmHingeCode(store::Session& session)
{
    auto* w = new FrmEntryEditor(session, hingeCodesEditor(session.state));
    w->setConventionPicture([](QPainter& p, const QRect& r) { conventions::element(p, r, true, false); });
    return w;
}

} // namespace vkr::input
