#include "shell/windows/WindowFactory.h"

#include "common/Error.h"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace vkr::shell {

WindowFactory::WindowFactory(QWidget& main) : m_main(main) {}

WindowFactory::~WindowFactory()
{
    for (auto& e : m_chain)
        if (e.widget) delete e.widget.data();
}

void WindowFactory::add(ui::WindowId id, Maker make) { m_makers[id] = std::move(make); }

bool WindowFactory::has(ui::WindowId window) const { return m_makers.count(window) != 0; }

QWidget* WindowFactory::current() const
{
    for (auto it = m_chain.rbegin(); it != m_chain.rend(); ++it)
        if (it->widget) return it->widget;
    return &m_main;
}

QWidget* WindowFactory::make(ui::WindowId id) const
{
    auto maker = m_makers.find(id);
    if (maker == m_makers.end()) throw Error("This window is not available in this build.");
    return maker->second();
}

void WindowFactory::discard(QWidget* widget)
{
    if (!widget) return;
    widget->hide();
    // The window may be the one whose button asked for this change: it goes once its
    // own events are done.
    widget->deleteLater();
}

namespace {

class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget* widget, std::function<void()> onClosed) : QObject(widget), m_onClosed(std::move(onClosed))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Looked at once the window has handled the close itself (it may have gone back
        // already, or refused to close).
        if (event->type() == QEvent::Close) QTimer::singleShot(0, this, m_onClosed);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClosed;
};

} // namespace

bool WindowFactory::isTop(const QWidget* widget) const { return !m_chain.empty() && m_chain.back().widget == widget; }

void WindowFactory::watchClose(QWidget* widget)
{
    QPointer<QWidget> guard(widget);
    new CloseWatcher(widget, [this, guard] {
        if (guard && isTop(guard) && !guard->isVisible()) back();
    });
}

void WindowFactory::push(QWidget* widget, std::optional<ui::WindowId> id)
{
    QWidget* below = current();
    watchClose(widget);
    m_chain.push_back({widget, id, false});
    widget->show();
    below->hide();
}

void WindowFactory::open(ui::WindowId window, Return caller)
{
    QWidget* widget = make(window);
    if (caller == Return::Afresh && !m_chain.empty() && m_chain.back().id) m_chain.back().afresh = true;
    push(widget, window);
}

void WindowFactory::openWidget(QWidget* widget) { push(widget, std::nullopt); }

void WindowFactory::replace(ui::WindowId window)
{
    QWidget* widget = make(window);
    QWidget* leaving = m_chain.empty() ? nullptr : m_chain.back().widget.data();
    if (!m_chain.empty()) m_chain.pop_back();
    watchClose(widget);
    m_chain.push_back({widget, window, false});
    widget->show();
    discard(leaving);
    m_main.hide();
}

void WindowFactory::back()
{
    if (!m_chain.empty()) {
        QWidget* leaving = m_chain.back().widget.data();
        m_chain.pop_back();
        discard(leaving);
    }
    // Windows that went away by themselves are skipped.
    while (!m_chain.empty() && !m_chain.back().widget) m_chain.pop_back();
    if (m_chain.empty()) {
        m_main.show();
        return;
    }
    Entry& below = m_chain.back();
    if (below.afresh && below.id) {
        QWidget* stale = below.widget.data();
        below.widget = make(*below.id);
        watchClose(below.widget);
        below.afresh = false;
        discard(stale);
    }
    below.widget->show();
}

} // namespace vkr::shell
