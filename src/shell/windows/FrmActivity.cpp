#include "shell/windows/FrmActivity.h"

#include "store/AppState.h"

namespace vkr::shell {

FrmActivity::FrmActivity(store::AppState& state, QWidget* parent) : QMainWindow(parent), m_state(state)
{
    setObjectName("FrmActivity");
    setWindowTitle("Activity Menu - VELKARIS-Q5 for Windows");
    resize(900, 620);
}

} // namespace vkr::shell
