/*
 * A Qt group box that shows one factor per load case from a LoadFactorPanel. The combo box lists
 * the cases that the panel returns on opening. The line edit shows and edits the factor of the
 * chosen case. Each user edit goes straight to the panel and redraws the list. m_filling makes
 * edit handling skip while the combo box is being refilled. Close hides the box only when the
 * panel's close() allows it.
 */
#include "engine/windows/FraLoadFactor.h"

#include "engine/PanelLines.h"
#include "ui/qt/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vkr::engine {

using ui::qt::named;

FraLoadFactor::FraLoadFactor(store::Session& session, QWidget* parent)
    : QGroupBox("<< Load Factors >>", parent), m_session(session), m_panel(session.state, session.dialogs)
{
    setObjectName("FraLoadFactor");
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel("Load Case", this), 0, 0);
    CboLC = named(new QComboBox(this), "CboLC");
    g->addWidget(CboLC, 0, 1);
    g->addWidget(new QLabel("Load Factor", this), 1, 0);
    TxtLoadFactor = named(new QLineEdit("0", this), "TxtLoadFactor");
    g->addWidget(TxtLoadFactor, 1, 1);
    TxtHeadLF = new ui::qt::HeadingBox("TxtHeadLF", this);
    LstDataLF = new ui::qt::ListBox("LstDataLF", this);
    g->addWidget(TxtHeadLF, 2, 0, 1, 2);
    g->addWidget(LstDataLF, 3, 0, 1, 2);
    CmdCloseLoadFactor = named(new QPushButton("&Close", this), "CmdCloseLoadFactor");
    g->addWidget(CmdCloseLoadFactor, 4, 1);

    // activated fires only on a user's choice, not on setCurrentIndex, so the opening code calls
    // CboLC_Click itself.
    connect(CboLC, QOverload<int>::of(&QComboBox::activated), this, [this] { CboLC_Click(); });
    // textEdited fires for typing but not for setText, so filling the field from the panel does
    // not write back into the panel.
    connect(TxtLoadFactor, &QLineEdit::textEdited, this, [this] { TxtLoadFactor_Change(); });
    connect(CmdCloseLoadFactor, &QPushButton::clicked, this, [this] { CmdCloseLoadFactor_Click(); });
    CboLC->installEventFilter(this);
    TxtLoadFactor->installEventFilter(this);
    hide();
}

void FraLoadFactor::MnuLoadFactor_Click()
{
    emit opened();
    show();
    TxtHeadLF->clear();
    LstDataLF->clear();
    // While this flag is set, TxtLoadFactor_Change ignores any edit raised by the refill.
    m_filling = true;
    CboLC->clear();
    for (const auto& choice : m_panel.open()) CboLC->addItem(QString::fromStdString(choice));
    // Selects the first case, or none (-1) when the panel gives no cases. In that case CboLC_Click
    // leaves the field as it is.
    CboLC->setCurrentIndex(CboLC->count() > 0 ? 0 : -1);
    m_filling = false;
    CboLC_Click();
    ViewLoadFactor();
}

void FraLoadFactor::CboLC_Click()
{
    const int i = CboLC->currentIndex();
    if (i < 0) return;
    TxtLoadFactor->setText(QString::fromStdString(m_panel.factorText(i)));
    TxtLoadFactor->setFocus();
}

void FraLoadFactor::TxtLoadFactor_Change()
{
    if (m_filling) return;
    // Each keystroke stores the whole field text under the selected index, and the list is redrawn
    // from the panel.
    m_panel.setFactor(CboLC->currentIndex(), TxtLoadFactor->text().toStdString());
    ViewLoadFactor();
}

void FraLoadFactor::ViewLoadFactor()
{
    TxtHeadLF->setText(LoadFactorHeading);
    LstDataLF->setLines(m_panel.lines());
}

void FraLoadFactor::CmdCloseLoadFactor_Click()
{
    // If the panel's close() returns false, the box stays visible and closed() is not sent.
    if (!m_panel.close()) return;
    hide();
    emit closed();
}

bool FraLoadFactor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the combo box moves to the factor field. Up or Down in the field moves back to
        // the combo box. Either key is consumed.
        if (watched == CboLC && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            TxtLoadFactor->setFocus();
            return true;
        }
        if (watched == TxtLoadFactor && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            CboLC->setFocus();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace vkr::engine
