// The editor of the element connectivity: the entry-row window over its description.
#include "input/windows/Conventions.h"
#include "input/windows/FrmEntryEditor.h"

namespace vkr::input {

QWidget* makeFrmElemConnec(store::Session& session)
{
    auto* w = new FrmEntryEditor(session, elementsEditor(session.state));
    w->setConventionPicture([](QPainter& p, const QRect& r) { conventions::element(p, r, false, false); });
    return w;
}

} // namespace vkr::input
