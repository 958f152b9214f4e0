#include "reports/windows/FrmResult.h"

#include "reports/PrintPipeline.h"
#include "reports/windows/FraSaveToTxt.h"
#include "ui/qt/Widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vkr::reports {

using ui::qt::named;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

ui::WindowId windowOf(ResultKind kind)
{
    switch (kind) {
    case ResultKind::Displacements: return ui::WindowId::ResultDisplacements;
    case ResultKind::Stresses: return ui::WindowId::ResultStresses;
    case ResultKind::Reactions: return ui::WindowId::ResultReactions;
    case ResultKind::Volumes: return ui::WindowId::ResultVolumes;
    }
    return ui::WindowId::ResultDisplacements;
}

} // namespace

FrmSummary::FrmSummary(const ResultWindowDescription& d, QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmSummary");
    auto* box = new QGroupBox("Summary of Selected Results", this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    auto* grid = new QGridLayout(box);
    const char* heads[] = {d.summaryItemHead, "Max (+)", d.summaryItemHead, "Max (-)"};
    for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(heads[c], box), 0, c + 1, Qt::AlignRight);
    const char* suffix[] = {"", "_MaxNo", "_Max", "_MinNo", "_Min"};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            const std::string name = std::string(d.summaryLabels[static_cast<std::size_t>(r)]) + suffix[c];
            auto* l = new QLabel(c == 0 ? d.summaryCaptions[static_cast<std::size_t>(r)] : "", box);
            l->setObjectName(q(name));
            l->setFont(ui::qt::fixedPitchFont());
            l->setMinimumWidth(c == 0 ? 110 : 90);
            // Numbers end where their heading ends.
            if (c > 0) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(l, r + 1, c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = l;
        }
}

void FrmSummary::show(const std::vector<SummaryRow>& summary)
{
    for (std::size_t r = 0; r < 3; ++r) {
        if (r >= summary.size()) {
            for (std::size_t c = 1; c < 5; ++c) rows[r][c]->clear();
            continue;
        }
        const SummaryRow& row = summary[r];
        rows[r][0]->setText(q(row.caption));
        rows[r][1]->setText(q(row.maxItem));
        rows[r][2]->setText(q(row.maxValue));
        rows[r][3]->setText(q(row.minItem));
        rows[r][4]->setText(q(row.minValue));
    }
}

FrmResult::FrmResult(store::Session& session, ResultKind kind, QWidget* parent)
    : QWidget(parent), m_session(session), m_browser(session.state, session.dialogs, kind)
{
    const ResultWindowDescription& d = m_browser.description();
    setObjectName(d.objectName);
    setWindowTitle("VELKARIS-Q5 for Windows");
    auto* layout = new QVBoxLayout(this);

    auto* choices = new QHBoxLayout;
    if (kind != ResultKind::Volumes) {
        CboLC = named(new QComboBox(this), "CboLC");
        CboLC->setMinimumWidth(120);
        choices->addWidget(new QLabel("Load Case", this));
        choices->addWidget(CboLC);
    }
    if (d.materialFilter) {
        CboMat = named(new QComboBox(this), "CboMat");
        choices->addWidget(new QLabel("Material Set", this));
        choices->addWidget(CboMat);
    }
    if (d.listLabel) {
        CboList = named(new QComboBox(this), "CboList");
        CboList->setEditable(true);
        CboList->setInsertPolicy(QComboBox::NoInsert);
        CboList->setMinimumWidth(160);
        choices->addWidget(new QLabel(d.listLabel, this));
        choices->addWidget(CboList, 1);
    }
    if (d.unitWeight) {
        TxtUnitWT = named(new QLineEdit("1.0", this), "TxtUnitWT");
        LblUnitUnitWt = named(new QLabel(this), "LblUnitUnitWt");
        choices->addWidget(new QLabel("Unit Weight", this));
        choices->addWidget(TxtUnitWT);
        choices->addWidget(LblUnitUnitWt);
    }
    choices->addStretch();
    layout->addLayout(choices);

    FraData = named(new QGroupBox(d.frameCaption, this), "FraData");
    auto* data = new QVBoxLayout(FraData);
    TxtHead = named(new QPlainTextEdit(FraData), "TxtHead");
    TxtHead->setReadOnly(true);
    TxtHead->setFont(ui::qt::fixedPitchFont());
    TxtHead->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtHead->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxtHead->setFixedHeight(QFontMetrics(TxtHead->font()).lineSpacing() * 3 + 14);
    LstData = new ui::qt::ListBox("LstData", FraData);
    // As wide as the widest table (the stresses' 66 columns) and no wider: the window
    // opens at its natural width, so the table fills its list instead of half of it.
    LstData->setMinimumSize(LstData->fontMetrics().horizontalAdvance(QString(68, 'x')) + 30, 260);
    data->addWidget(TxtHead);
    data->addWidget(LstData, 1);
    layout->addWidget(FraData, 1);

    if (d.summaryLabels[0]) {
        summary = new FrmSummary(d, this);
        layout->addWidget(summary);
    }

    FraSave = new FraSaveToTxt(
        session.dialogs, session.editor, d.saveFrameCaption, d.saveFormatLabel, d.enterInNameSaves,
        [this]() -> const ResultTable& { return m_browser.table(); }, this);
    FraSave->hide();
    layout->addWidget(FraSave);

    auto* buttons = new QHBoxLayout;
    CmdPrint = named(new QPushButton("&Print data", this), d.printButton);
    CmdFile = named(new QPushButton("&Save File", this), "CmdFile");
    buttons->addWidget(CmdPrint);
    buttons->addWidget(CmdFile);
    for (ResultKind other : d.buttonsTo) {
        auto* b = named(new QPushButton(resultButtonCaption(other), this), resultButtonName(other));
        resultButtons[other] = b;
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this,
                [this, other] { m_leave.leaveFor([this, other] { m_session.replace(windowOf(other)); }); });
    }
    if (d.graphicsButton) {
        CmdGraphics = named(new QPushButton("&Graphics", this), "CmdGraphics");
        buttons->addWidget(CmdGraphics);
        connect(CmdGraphics, &QPushButton::clicked, this, [this] {
            if (!m_session.available(ui::WindowId::Graphics)) return;
            // The graphics window leads back to the displacement and stress windows, built
            // again; from the reactions it returns to the main window.
            m_leave.leaveFor([this] {
                if (m_browser.description().kind == ResultKind::Reactions) m_session.replace(ui::WindowId::Graphics);
                else m_session.open(ui::WindowId::Graphics, ui::Navigator::Return::Afresh);
            });
        });
    }
    buttons->addStretch();
    CmdView = named(new QPushButton("&View data", this), d.viewButton);
    CmdView->hide();
    CmdClose = named(new QPushButton(d.closeCaption, this), d.closeButton);
    buttons->addWidget(CmdView);
    buttons->addWidget(CmdClose);
    layout->addLayout(buttons);

    if (CboLC)
        connect(CboLC, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            if (!m_filling && m_browser.CboLC_Click(text.toStdString())) showView();
        });
    if (CboList)
        connect(CboList, &QComboBox::editTextChanged, this, [this](const QString& text) {
            if (m_filling) return;
            const bool rebuilt = m_browser.CboList_Change(text.toStdString());
            // The box remembers every list applied and shows "ALL" for a text that means it.
            m_filling = true;
            ui::qt::offerChoices(CboList, m_browser.listChoices());
            if (const QString shown = q(m_browser.shownListText(text.toStdString())); shown != text)
                CboList->setEditText(shown);
            m_filling = false;
            if (rebuilt) showView();
        });
    if (CboMat)
        connect(CboMat, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            if (!m_filling && m_browser.CboMat_Click(text.toStdString(), CboList->currentText().toStdString()))
                showView();
        });
    if (TxtUnitWT)
        connect(TxtUnitWT, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!m_filling && m_browser.TxtUnitWT_Change(text.toStdString())) showView();
        });
    connect(CmdView, &QPushButton::clicked, this, [this] {
        if (m_browser.CmdView_Click()) showView();
    });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { m_browser.print(m_session.printer); });
    connect(CmdFile, &QPushButton::clicked, this, [this] {
        FraSave->CmdFile_Click(m_session.state.Project.ProjectDir, m_session.state.Project.ProjectName);
    });
    connect(CmdClose, &QPushButton::clicked, this, [this] { close(); });
}

bool FrmResult::Form_Load()
{
    if (LblUnitUnitWt)
        LblUnitUnitWt->setText(
            q("(" + m_session.state.Control.ForceUnit + " / " + m_session.state.Control.LengthUnit + "^3)"));
    if (!m_browser.open()) return false;
    m_filling = true;
    if (CboLC) {
        CboLC->clear();
        for (const auto& c : m_browser.loadCaseChoices()) CboLC->addItem(q(c));
        CboLC->setCurrentIndex(0);
    }
    if (CboMat) {
        CboMat->clear();
        for (const auto& c : m_browser.materialSetChoices()) CboMat->addItem(q(c));
        CboMat->setCurrentIndex(0);
    }
    if (CboList) {
        CboList->clear();
        CboList->addItem("ALL");
        CboList->setCurrentIndex(0);
    }
    m_filling = false;
    showView();
    return true;
}

void FrmResult::showView()
{
    const ResultTable& t = m_browser.table();
    FraData->setTitle(q(t.frameCaption));
    QStringList head;
    for (const auto& h : t.heading) head << q(h);
    TxtHead->setPlainText(head.join('\n'));
    LstData->setUpdatesEnabled(false);
    LstData->setLines(t.lines);
    LstData->setUpdatesEnabled(true);
    if (summary) summary->show(t.summary);
}

void FrmResult::closeEvent(QCloseEvent* event)
{
    // The close box acts like the Close button: back to the main window.
    m_leave.close(event);
}

} // namespace vkr::reports
