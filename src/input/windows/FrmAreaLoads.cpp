#include "input/windows/FrmAreaLoads.h"

#include "ui/qt/Widgets.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vkr::input {

using ui::qt::named;

FrmAreaLoads::FrmAreaLoads(store::Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_editor(session.state, session.dialogs)
{
    setObjectName("FrmAreaLoads");
    setWindowTitle(AreaLoadsTitle);
    auto* main = new QVBoxLayout(this);
    const TableSection members = addTableSection(
        this, main,
        "A member load acts along Z over part of its element, from the start to the end distance (measured from the "
        "element's start node), varying linearly from W start to W end.",
        {"GrdMemberLoads", "CmdAddMember", "&Add member load", "CmdDeleteMember", "&Delete member load"});
    GrdMemberLoads = members.grid, CmdAddMember = members.add, CmdDeleteMember = members.remove;
    const TableSection areas = addTableSection(
        this, main,
        "An area load is a pressure on an outline in plan. Each cell of members takes the part inside it: two-way to "
        "its nearest members (triangles and trapezoids), one-way-x or one-way-y to the members a strip along X or Y "
        "meets, or nodes to its corner nodes.",
        {"GrdAreaLoads", "CmdAddArea", "Add a&rea load", "CmdDeleteArea", "Delete area l&oad"}, false);
    GrdAreaLoads = areas.grid, CmdAddArea = areas.add, CmdDeleteArea = areas.remove;
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    const TableCommands c = addTableCommands(
        this, commands, m_opened, [this] { m_editor.check(); }, [this] { m_editor.save(); },
        [this] { m_leave.leave(); });
    CmdCheck = c.check, CmdSave = c.save, CmdClose = c.close;
    main->addLayout(commands);

    connectGrid(this, GrdMemberLoads, CmdAddMember, CmdDeleteMember, rowsOf(m_editor.members()), m_showing,
                [this] { showTables(); });
    connectGrid(this, GrdAreaLoads, CmdAddArea, CmdDeleteArea, rowsOf(m_editor.areas()), m_showing,
                [this] { showTables(); });
    resize(900, 600);
}

bool FrmAreaLoads::Form_Load()
{
    m_opened = m_editor.open();
    for (QPushButton* b : {CmdAddMember, CmdDeleteMember, CmdAddArea, CmdDeleteArea, CmdCheck, CmdSave})
        b->setEnabled(m_opened);
    showTables();
    return m_opened;
}

void FrmAreaLoads::showTables()
{
    m_showing = true;
    fillGrid(GrdMemberLoads, m_editor.memberColumns(), rowsOf(m_editor.members()));
    fillGrid(GrdAreaLoads, m_editor.areaColumns(), rowsOf(m_editor.areas()));
    GrdAreaLoads->setColumnWidth(0, 60);
    GrdAreaLoads->setColumnWidth(1, 100);
    GrdAreaLoads->setColumnWidth(2, 110);
    m_showing = false;
}

void FrmAreaLoads::closeEvent(QCloseEvent* event) { m_leave.close(event); }

} // namespace vkr::input
