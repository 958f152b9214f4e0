#pragma once
#include <QMainWindow>

namespace vkr::store {
class AppState;
}

namespace vkr::shell {

// The main window: the hub that picks the current project and opens every other window.
class FrmActivity : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmActivity(store::AppState& state, QWidget* parent = nullptr);

private:
    store::AppState& m_state;
};

} // namespace vkr::shell
