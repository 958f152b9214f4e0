#pragma once
#include "input/SpringEditor.h"
#include "input/windows/TableGrid.h"
#include "store/Session.h"
#include "ui/qt/Leaving.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace vkr::input {

// "Elastic supports": the model's springs as two tables, one row per sprung node and one
// per element with semi-rigid ends. Everything it decides comes from its SpringEditor.
class FrmSprings : public QWidget {
    Q_OBJECT
public:
    explicit FrmSprings(store::Session& session, QWidget* parent = nullptr);

    // The load step: false when the project's file cannot be read (the box has said so).
    bool Form_Load();
    const SpringEditor& editor() const { return m_editor; }

    QTableWidget *GrdSprings{}, *GrdEndSprings{};
    QPushButton *CmdAddSpring{}, *CmdDeleteSpring{}, *CmdAddEnd{}, *CmdDeleteEnd{}, *CmdCheck{}, *CmdSave{},
        *CmdClose{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTable();
    GridRows springRows();
    GridRows endRows();

    store::Session& m_session;
    SpringEditor m_editor;
    bool m_opened = false, m_showing = false;
    ui::qt::Leaving m_leave{this, [this] { m_session.back(); }, [this] { return !m_opened || m_editor.leave(); }};
};

} // namespace vkr::input
