#include "input/windows/FrmCombinations.h"

#include "ui/qt/Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vkr::input {

using ui::qt::named;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* button(const char* name, const char* caption, QWidget* parent)
{
    return named(new QPushButton(caption, parent), name);
}

} // namespace

FrmCombinations::FrmCombinations(store::Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_editor(session.state, session.dialogs)
{
    setObjectName("FrmCombinations");
    setWindowTitle(CombinationsTitle);
    auto* main = new QVBoxLayout(this);

    auto* combinations =
        named(new QGroupBox("Combinations: a factor for each load case it takes", this), "FraCombinations");
    auto* c = new QVBoxLayout(combinations);
    GrdCombinations = named(new QTableWidget(combinations), "GrdCombinations");
    GrdCombinations->setToolTip("Type a name and the factors, or paste a block copied from a spreadsheet (Ctrl+V). "
                                "An empty factor leaves the load case out.");
    c->addWidget(GrdCombinations);
    auto* cRow = new QHBoxLayout;
    CmdAddCombination = button("CmdAddCombination", "&Add combination", combinations);
    CmdDeleteCombination = button("CmdDeleteCombination", "&Delete combination", combinations);
    cRow->addWidget(CmdAddCombination);
    cRow->addWidget(CmdDeleteCombination);
    cRow->addStretch();
    c->addLayout(cRow);
    main->addWidget(combinations, 3);

    auto* envelopes =
        named(new QGroupBox("Envelopes: the largest and smallest results over their members", this), "FraEnvelopes");
    auto* e = new QVBoxLayout(envelopes);
    GrdEnvelopes = named(new QTableWidget(0, 2, envelopes), "GrdEnvelopes");
    GrdEnvelopes->setHorizontalHeaderLabels({"Name", "Members (combination names and load-case numbers)"});
    GrdEnvelopes->horizontalHeader()->setStretchLastSection(true);
    GrdEnvelopes->setToolTip("Members separated by commas, for example: ULS1, ULS2, 3");
    e->addWidget(GrdEnvelopes);
    auto* eRow = new QHBoxLayout;
    CmdAddEnvelope = button("CmdAddEnvelope", "Add &envelope", envelopes);
    CmdDeleteEnvelope = button("CmdDeleteEnvelope", "Delete e&nvelope", envelopes);
    eRow->addWidget(CmdAddEnvelope);
    eRow->addWidget(CmdDeleteEnvelope);
    eRow->addStretch();
    e->addLayout(eRow);
    main->addWidget(envelopes, 2);

    auto* commands = new QHBoxLayout;
    commands->addWidget(
        new QLabel("Combinations are summed from the load cases' results: no new solution is needed.", this), 1);
    CmdCheck = button("CmdCheck", "C&heck", this);
    CmdSave = button("CmdSave", "&Save", this);
    CmdClose = button("CmdClose", "&Close", this);
    for (QPushButton* b : {CmdCheck, CmdSave, CmdClose}) commands->addWidget(b);
    main->addLayout(commands);

    connect(GrdCombinations, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_showing) m_editor.setCombinationCell(item->row(), item->column(), item->text().toStdString());
    });
    connect(GrdEnvelopes, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_showing) m_editor.setEnvelopeCell(item->row(), item->column(), item->text().toStdString());
    });
    auto* paste = new QShortcut(QKeySequence::Paste, GrdCombinations);
    paste->setContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, [this] { pasteClipboard(); });
    connect(CmdAddCombination, &QPushButton::clicked, this, [this] {
        m_editor.addCombination();
        showTables();
        GrdCombinations->setCurrentCell(m_editor.combinationCount() - 1, 0);
        GrdCombinations->setFocus();
    });
    connect(CmdDeleteCombination, &QPushButton::clicked, this, [this] {
        m_editor.removeCombination(GrdCombinations->currentRow());
        showTables();
    });
    connect(CmdAddEnvelope, &QPushButton::clicked, this, [this] {
        m_editor.addEnvelope();
        showTables();
        GrdEnvelopes->setCurrentCell(m_editor.envelopeCount() - 1, 0);
        GrdEnvelopes->setFocus();
    });
    connect(CmdDeleteEnvelope, &QPushButton::clicked, this, [this] {
        m_editor.removeEnvelope(GrdEnvelopes->currentRow());
        showTables();
    });
    connect(CmdCheck, &QPushButton::clicked, this, [this] {
        if (m_opened) m_editor.check();
    });
    connect(CmdSave, &QPushButton::clicked, this, [this] {
        if (m_opened) m_editor.save();
    });
    connect(CmdClose, &QPushButton::clicked, this, [this] { m_leave.leave(); });
    resize(900, 560);
}

bool FrmCombinations::Form_Load()
{
    m_opened = m_editor.open();
    for (QPushButton* b :
         {CmdAddCombination, CmdDeleteCombination, CmdAddEnvelope, CmdDeleteEnvelope, CmdCheck, CmdSave})
        b->setEnabled(m_opened);
    showTables();
    return m_opened;
}

void FrmCombinations::showTables()
{
    m_showing = true;
    const std::vector<std::string> columns = m_opened ? m_editor.combinationColumns() : std::vector<std::string>{};
    GrdCombinations->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const std::string& c : columns) headers << q(c);
    GrdCombinations->setHorizontalHeaderLabels(headers);
    GrdCombinations->setRowCount(m_editor.combinationCount());
    for (int r = 0; r < m_editor.combinationCount(); ++r)
        for (int k = 0; k < static_cast<int>(columns.size()); ++k)
            GrdCombinations->setItem(r, k, new QTableWidgetItem(q(m_editor.combinationCell(r, k))));
    if (!columns.empty()) GrdCombinations->setColumnWidth(0, 140);
    for (int k = 1; k < static_cast<int>(columns.size()); ++k) GrdCombinations->setColumnWidth(k, 64);
    GrdEnvelopes->setRowCount(m_editor.envelopeCount());
    for (int r = 0; r < m_editor.envelopeCount(); ++r)
        for (int k = 0; k < 2; ++k) GrdEnvelopes->setItem(r, k, new QTableWidgetItem(q(m_editor.envelopeCell(r, k))));
    GrdEnvelopes->setColumnWidth(0, 140);
    m_showing = false;
}

void FrmCombinations::pasteClipboard()
{
    if (!m_opened) return;
    const int row = std::max(GrdCombinations->currentRow(), 0), column = std::max(GrdCombinations->currentColumn(), 0);
    if (m_editor.paste(row, column, QApplication::clipboard()->text().toStdString()) > 0) showTables();
}

void FrmCombinations::closeEvent(QCloseEvent* event) { m_leave.close(event); }

} // namespace vkr::input
