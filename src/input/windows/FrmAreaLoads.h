#pragma once
#include "input/AreaLoadEditor.h"
#include "input/windows/TableGrid.h"
#include "store/Session.h"
#include "ui/qt/Leaving.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace vkr::input {

// "Member and area loads": loads varying over part of an element, and pressures on outlines
// in plan that the grid's cells spread to their members, as two tables. Everything it
// decides comes from its AreaLoadEditor.
class FrmAreaLoads : public QWidget {
    Q_OBJECT
public:
    explicit FrmAreaLoads(store::Session& session, QWidget* parent = nullptr);

    // The load step: false when the project's file cannot be read (the box has said so).
    bool Form_Load();
    const AreaLoadEditor& editor() const { return m_editor; }

    QTableWidget *GrdMemberLoads{}, *GrdAreaLoads{};
    QPushButton *CmdAddMember{}, *CmdDeleteMember{}, *CmdAddArea{}, *CmdDeleteArea{}, *CmdCheck{}, *CmdSave{},
        *CmdClose{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTables();

    store::Session& m_session;
    AreaLoadEditor m_editor;
    bool m_opened = false, m_showing = false;
    ui::qt::Leaving m_leave{this, [this] { m_session.back(); }, [this] { return !m_opened || m_editor.leave(); }};
};

} // namespace vkr::input
