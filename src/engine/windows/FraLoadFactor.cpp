#include "engine/windows/FraLoadFactor.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "engine/PanelLines.h"
#include "store/ProjectFiles.h"
#include "ui/Dialogs.h"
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
    : QGroupBox("<< Load Factors >>", parent), m_session(session)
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

    connect(CboLC, QOverload<int>::of(&QComboBox::activated), this, [this] { CboLC_Click(); });
    connect(TxtLoadFactor, &QLineEdit::textEdited, this, [this] { TxtLoadFactor_Change(); });
    connect(CmdCloseLoadFactor, &QPushButton::clicked, this, [this] { CmdCloseLoadFactor_Click(); });
    CboLC->installEventFilter(this);
    TxtLoadFactor->installEventFilter(this);
    hide();
}

void FraLoadFactor::MnuLoadFactor_Click()
{
    auto& s = m_session.state;
    emit opened();
    show();
    TxtHeadLF->clear();
    LstDataLF->clear();
    s.DataChanged = false;
    m_filling = true;
    CboLC->clear();
    for (int i = 1; i <= s.LoadCaseCount; ++i)
        CboLC->addItem(
            QString::fromStdString(common::blankLed(std::int64_t{s.LoadCaseNumbers[static_cast<std::size_t>(i)]})));
    CboLC->setCurrentIndex(s.LoadCaseCount > 0 ? 0 : -1);
    m_filling = false;
    CboLC_Click();
    ViewLoadFactor();
}

void FraLoadFactor::CboLC_Click()
{
    const int i = CboLC->currentIndex();
    if (i < 0) return;
    TxtLoadFactor->setText(
        QString::fromStdString(common::shortestDecimal(m_session.state.LoadFactors[static_cast<std::size_t>(i + 1)])));
    TxtLoadFactor->setFocus();
}

void FraLoadFactor::TxtLoadFactor_Change()
{
    const int i = CboLC->currentIndex();
    if (m_filling || i < 0) return;
    m_session.state.LoadFactors[static_cast<std::size_t>(i + 1)] =
        common::leadingNumber(TxtLoadFactor->text().toStdString());
    m_session.state.DataChanged = true;
    ViewLoadFactor();
}

void FraLoadFactor::ViewLoadFactor()
{
    TxtHeadLF->setText(LoadFactorHeading);
    LstDataLF->setLines(loadFactorLines(m_session.state));
}

void FraLoadFactor::CmdCloseLoadFactor_Click()
{
    auto& s = m_session.state;
    if (s.DataChanged) {
        try {
            s.file(store::FileSlot::Control) = s.fileName(".cont");
            store::SaveTxt(s, s.file(store::FileSlot::Control), store::ControlFile);
            s.DataChanged = false;
        } catch (const Error& e) {
            // The factors stay in memory and the panel open, so nothing typed is lost.
            m_session.dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
            return;
        }
    }
    hide();
    emit closed();
}

bool FraLoadFactor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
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
