#pragma once
#include "input/CombinationEditor.h"
#include "input/windows/TableGrid.h"
#include "store/Session.h"
#include "ui/qt/Leaving.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace vkr::input {

// "Load combinations": the named combinations and envelopes of the project as two tables.
// Everything it decides comes from its CombinationEditor; the window copies cells in and
// shows the editor's tables.
class FrmCombinations : public QWidget {
    Q_OBJECT
public:
    explicit FrmCombinations(store::Session& session, QWidget* parent = nullptr);

    // The load step: false when the project's file cannot be read (the box has said so;
    // the tables stay empty and only Close does anything).
    bool Form_Load();
    const CombinationEditor& editor() const { return m_editor; }
    // Pastes the clipboard's text at the combinations table's current cell.
    void pasteClipboard();

    QTableWidget *GrdCombinations{}, *GrdEnvelopes{};
    QPushButton *CmdAddCombination{}, *CmdDeleteCombination{}, *CmdAddEnvelope{}, *CmdDeleteEnvelope{}, *CmdCheck{},
        *CmdSave{}, *CmdClose{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTables();
    GridRows combinationRows();
    GridRows envelopeRows();

    store::Session& m_session;
    CombinationEditor m_editor;
    bool m_opened = false, m_showing = false;
    ui::qt::Leaving m_leave{this, [this] { m_session.back(); }, [this] { return !m_opened || m_editor.leave(); }};
};

} // namespace vkr::input
