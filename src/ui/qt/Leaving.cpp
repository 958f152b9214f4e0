#include "ui/qt/Leaving.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

namespace vkr::ui::qt {

Leaving::Leaving(QWidget* window, std::function<void()> back, std::function<bool()> keep)
    : m_window(window), m_back(std::move(back)), m_keep(std::move(keep))
{}

bool Leaving::leave()
{
    if (m_leaving) return true;
    if (m_keep && !m_keep()) return false;
    back();
    return true;
}

void Leaving::close(QCloseEvent* event)
{
    if (leave()) event->accept();
    else event->ignore();
}

void Leaving::back(const std::function<void()>& to)
{
    if (m_leaving) return;
    m_leaving = true;
    if (to) to();
    else m_back();
}

bool Leaving::leaveFor(std::function<void()> open)
{
    if (m_leaving) return true;
    if (m_keep && !m_keep()) return false;
    m_leaving = true;
    m_window->hide();
    QTimer::singleShot(0, m_window, [open = std::move(open)] { open(); });
    return true;
}

} // namespace vkr::ui::qt
