#include "shell/windows/FraStatus.h"

#include "engine/SolutionDriver.h"
#include "ui/Dialogs.h"
#include "ui/qt/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vkr::shell {

FraStatus::FraStatus(store::Session& session, QWidget* parent)
    : QGroupBox("Executing ... ", parent), m_session(session),
      m_driver(std::make_unique<engine::SolutionDriver>(session.state, [this] { repaintLog(); }))
{
    setObjectName("FraStatus");
    auto* layout = new QVBoxLayout(this);
    LblStatus = ui::qt::named(new QLabel(">> Waiting ...", this), "LblStatus");
    LblStatus->setFont(ui::qt::fixedPitchFont());
    LblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(LblStatus, 1);
    CmdStatus = ui::qt::named(new QPushButton("Congratulations ...     <&O.K.>", this), "CmdStatus");
    CmdStatus->hide();
    layout->addWidget(CmdStatus);
    connect(CmdStatus, &QPushButton::clicked, this, [this] { CmdStatus_Click(); });
    hide();
}

FraStatus::~FraStatus() = default;

void FraStatus::repaintLog()
{
    QString text = QString::fromStdString(m_driver->log());
    text.replace("\r\n", "\n");
    LblStatus->setText(text);
    m_session.pump.processEvents();
}

bool FraStatus::MnuComplete_Click() { return run(true); }
bool FraStatus::mnuStressSolution_Click() { return run(false); }

bool FraStatus::run(bool complete)
{
    show();
    emit started();
    const bool ok = complete ? m_driver->runComplete() : m_driver->runStressOnly();
    repaintLog();
    // A run the engineer stopped to close the program needs no box to say so.
    if (const auto& f = m_driver->failure(); f && !m_driver->stopRequested()) {
        m_session.dialogs.message(f->message, f->title.empty() ? ui::ErrorTitle : f->title, ui::Icon::Critical);
    }
    if (!m_driver->warnings().empty()) {
        std::string text;
        for (const auto& w : m_driver->warnings()) text += w + "\n";
        m_session.dialogs.message(text, "Warning", ui::Icon::Warning);
    }
    CmdStatus->setText(ok ? "Congratulations ...     <&O.K.>" : "Solution stopped ...     <&O.K.>");
    CmdStatus->show();
    CmdStatus->setFocus();
    emit finished();
    return ok;
}

bool FraStatus::solving() const { return m_driver->running(); }

void FraStatus::stopSolving() { m_driver->requestStop(); }

void FraStatus::CmdStatus_Click()
{
    m_driver->confirm();
    hide();
    LblStatus->clear();
    CmdStatus->hide();
    emit confirmed();
}

} // namespace vkr::shell
