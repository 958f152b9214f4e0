#pragma once
#include "store/Session.h"

#include <QGroupBox>

#include <memory>

class QLabel;
class QPushButton;

namespace vkr::engine {
class SolutionDriver;
}

namespace vkr::shell {

// The solution status panel: the growing, time-stamped log of a solution and the
// confirmation button that gives the menus back.
class FraStatus : public QGroupBox {
    Q_OBJECT
public:
    FraStatus(store::Session& session, QWidget* parent);
    ~FraStatus() override;

    // The two solution commands; false when a stage failed (the boxes have been shown).
    bool MnuComplete_Click();
    bool mnuStressSolution_Click();
    void CmdStatus_Click();
    // A run is in progress (the window's close box can only be reached between stages).
    bool solving() const;
    // Stops the run where its next stage begins; it ends as a failed run does.
    void stopSolving();

    QLabel* LblStatus{};
    QPushButton* CmdStatus{};

signals:
    void started();
    void finished();
    void confirmed();

private:
    bool run(bool complete);
    void repaintLog();
    store::Session& m_session;
    std::unique_ptr<engine::SolutionDriver> m_driver;
};

} // namespace vkr::shell
