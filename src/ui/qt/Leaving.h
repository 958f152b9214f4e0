#pragma once
#include <functional>

class QCloseEvent;
class QObject;
class QWidget;

namespace vkr::ui::qt {

// How every window leaves. Its close box acts like its Close or Quit button: the window's
// own rule keeps what it keeps (and may refuse: a save that failed keeps the window open),
// then the window below shows again. However many ways ask at once, a window leaves once.
class Leaving {
public:
    // `keep` saves what the window keeps, false to stay (none: nothing to keep); `back`
    // shows the window below.
    Leaving(QWidget* window, std::function<void()> back, std::function<bool()> keep = {});

    // The Close or Quit button: keep, then back. False when the window stays.
    bool leave();
    // The close box: as leave(), the event accepted when the window left (or was leaving
    // already) and ignored when it stays.
    void close(QCloseEvent* event);
    // Back without keeping: the window's rule has kept what it keeps already. With `to`,
    // that is the way out instead of the window below.
    void back(const std::function<void()>& to = {});
    // Another window takes this one's place: keep, hide now, and run `open` once the click
    // that asked has finished, since opening the next window discards this one.
    bool leaveFor(std::function<void()> open);
    bool leaving() const { return m_leaving; }

private:
    QWidget* m_window;
    std::function<void()> m_back;
    std::function<bool()> m_keep;
    bool m_leaving = false;
};

} // namespace vkr::ui::qt
