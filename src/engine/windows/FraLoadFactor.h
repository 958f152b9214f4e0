#pragma once
#include "engine/PanelLines.h"
#include "store/Session.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vkr::ui::qt {
class HeadingBox;
class ListBox;
} // namespace vkr::ui::qt

namespace vkr::engine {

// "<< Load Factors >>": the factor of every load case for the combination. Takes over the
// main window while open; saves the control file on closing when something changed.
class FraLoadFactor : public QGroupBox {
    Q_OBJECT
public:
    FraLoadFactor(store::Session& session, QWidget* parent);

    void MnuLoadFactor_Click();
    void CboLC_Click();
    void CmdCloseLoadFactor_Click();

    QComboBox* CboLC{};
    QLineEdit* TxtLoadFactor{};
    ui::qt::HeadingBox* TxtHeadLF{};
    ui::qt::ListBox* LstDataLF{};
    QPushButton* CmdCloseLoadFactor{};

signals:
    void opened();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TxtLoadFactor_Change();
    void ViewLoadFactor();
    store::Session& m_session;
    LoadFactorPanel m_panel;
    bool m_filling = false;
};

} // namespace vkr::engine
