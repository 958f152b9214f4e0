#pragma once
#include "shell/SectionPanel.h"
#include "store/Session.h"

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace vkr::ui::qt {
class HeadingBox;
class ListBox;
} // namespace vkr::ui::qt

namespace vkr::engine {

// "<< Additional Sections >>": how many interior points of each element report forces.
// Saves the element records (with the control and master files) on closing after a change.
class FraAddSection : public QGroupBox {
    Q_OBJECT
public:
    FraAddSection(store::Session& session, QWidget* parent);

    void mnuAddSection_Click();
    void CmdOKSection_Click();
    void CmdViewSection_Click();
    void CmdClearSection_Click();
    void CmdCloseSection_Click();

    QLineEdit *TxtSection{}, *TxtElemList{};
    QPushButton *CmdOKSection{}, *CmdClearSection{}, *CmdViewSection{}, *CmdCloseSection{};
    ui::qt::HeadingBox* TxtHead{};
    ui::qt::ListBox* LstData{};

signals:
    void opened();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    store::Session& m_session;
    shell::AdditionalSectionPanel m_panel;
};

} // namespace vkr::engine
