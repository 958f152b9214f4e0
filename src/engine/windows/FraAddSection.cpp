/*
 * A Qt group box that edits the additional-section count for a list of elements. It passes the two
 * typed fields to an AdditionalSectionPanel and shows the panel's lines in a heading box and a
 * list box. The menu handler opens the panel, shows the box and lists the current data. OK applies
 * the fields, and View and Close apply typed input before doing their own work. Close hides the
 * box and emits closed() only when the panel agrees to close. The event filter moves focus between
 * the fields on Enter and the arrow keys, and greys out the list when it loses focus.
 */
#include "engine/windows/FraAddSection.h"

#include "engine/PanelLines.h"
#include "ui/qt/Widgets.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vkr::engine {

using ui::qt::named;

FraAddSection::FraAddSection(store::Session& session, QWidget* parent)
    : QGroupBox("<< Additional Sections >>", parent), m_session(session), m_panel(session.state, session.dialogs)
{
    setObjectName("FraAddSection");
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel("No. of additional sections = ", this), 0, 0);
    TxtSection = named(new QLineEdit("0", this), "TxtSection");
    g->addWidget(TxtSection, 0, 1);
    g->addWidget(new QLabel("Element List :", this), 1, 0);
    TxtElemList = named(new QLineEdit(this), "TxtElemList");
    g->addWidget(TxtElemList, 1, 1, 1, 3);
    CmdOKSection = named(new QPushButton("&OK", this), "CmdOKSection");
    CmdClearSection = named(new QPushButton("Clea&r", this), "CmdClearSection");
    CmdViewSection = named(new QPushButton("&View", this), "CmdViewSection");
    CmdCloseSection = named(new QPushButton("&Close", this), "CmdCloseSection");
    g->addWidget(CmdOKSection, 2, 0);
    g->addWidget(CmdClearSection, 2, 1);
    g->addWidget(CmdViewSection, 2, 2);
    g->addWidget(CmdCloseSection, 2, 3);
    TxtHead = new ui::qt::HeadingBox("TxtHead", this);
    LstData = new ui::qt::ListBox("LstData", this);
    g->addWidget(TxtHead, 3, 0, 1, 4);
    g->addWidget(LstData, 4, 0, 1, 4);

    connect(CmdOKSection, &QPushButton::clicked, this, [this] { CmdOKSection_Click(); });
    connect(CmdClearSection, &QPushButton::clicked, this, [this] { CmdClearSection_Click(); });
    connect(CmdViewSection, &QPushButton::clicked, this, [this] { CmdViewSection_Click(); });
    connect(CmdCloseSection, &QPushButton::clicked, this, [this] { CmdCloseSection_Click(); });
    TxtSection->installEventFilter(this);
    TxtElemList->installEventFilter(this);
    LstData->installEventFilter(this);
    // The box starts hidden; mnuAddSection_Click shows it.
    hide();
}

void FraAddSection::mnuAddSection_Click()
{
    // When the panel refuses to open, the box stays hidden and no opened() signal is sent.
    if (!m_panel.open()) return;
    emit opened();
    show();
    // Clearing first leaves both fields empty, so the View call below only lists the data and does
    // not apply anything.
    CmdClearSection_Click();
    TxtHead->clear();
    LstData->clear();
    CmdViewSection_Click();
    TxtSection->setFocus();
}

void FraAddSection::CmdOKSection_Click()
{
    // NothingToDo leaves the fields as typed. CountRefused puts the cursor back on the count. Only
    // Done clears the fields and redraws the list.
    switch (m_panel.apply(TxtSection->text().toStdString(), TxtElemList->text().toStdString())) {
    case shell::AdditionalSectionPanel::Applied::NothingToDo: return;
    case shell::AdditionalSectionPanel::Applied::CountRefused: TxtSection->setFocus(); return;
    case shell::AdditionalSectionPanel::Applied::Done: break;
    }
    CmdClearSection_Click();
    CmdViewSection_Click();
}

void FraAddSection::CmdViewSection_Click()
{
    // A fully typed pair is applied first, so the list includes it. A pair with one field empty is
    // left alone.
    if (!TxtSection->text().isEmpty() && !TxtElemList->text().isEmpty()) CmdOKSection_Click();
    TxtHead->setEnabled(true);
    LstData->setEnabled(true);
    LstData->setFocus();
    TxtHead->setText(SectionHeading);
    LstData->setLines(m_panel.lines());
}

void FraAddSection::CmdClearSection_Click()
{
    TxtSection->clear();
    TxtElemList->clear();
    TxtSection->setFocus();
}

void FraAddSection::CmdCloseSection_Click()
{
    // Pending input is applied first. If the panel's close() returns false, the box stays visible
    // and closed() is not sent.
    CmdOKSection_Click();
    if (!m_panel.close()) return;
    hide();
    emit closed();
}

bool FraAddSection::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the list disables both the list and its heading until View enables them again.
    if (event->type() == QEvent::FocusOut && watched == LstData) {
        TxtHead->setEnabled(false);
        LstData->setEnabled(false);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Returning true consumes the key, so the line edit never receives it.
        if (watched == TxtSection && (enter || key == Qt::Key_Down)) {
            TxtElemList->setFocus();
            return true;
        }
        if (watched == TxtElemList && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            TxtSection->setFocus();
            return true;
        }
        // Enter in the element list only moves focus to OK; the user still has to press it.
        if (watched == TxtElemList && enter) {
            CmdOKSection->setFocus();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace vkr::engine
