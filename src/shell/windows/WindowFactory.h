#pragma once
#include "store/Session.h"
#include "ui/Windows.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vkr::shell {

// The program's one window factory: builds every window by its WindowId and keeps the
// chain of windows that opened one another, the main window at the bottom. Each library
// of windows registers its makers in registerProgramWindows, so no window needs to know
// the class of another.
class WindowFactory : public ui::Navigator {
public:
    using Maker = std::function<QWidget*()>;

    // `main` is shown whenever the chain returns to the bottom.
    explicit WindowFactory(QWidget& main);
    ~WindowFactory() override;

    void add(ui::WindowId id, Maker make);

    void open(ui::WindowId window, Return caller = Return::AsLeft) override;
    void replace(ui::WindowId window) override;
    void back() override;
    bool has(ui::WindowId window) const override;

    // Opens a window that is not asked for by name (the main window's own dialogs, such
    // as the new-project window) above the current one.
    void openWidget(QWidget* widget);

    // The window on top, or the main window.
    QWidget* current() const;
    // How many windows are open above the main window.
    std::size_t depth() const { return m_chain.size(); }

private:
    struct Entry {
        QPointer<QWidget> widget;
        // Windows opened by name can be built again.
        std::optional<ui::WindowId> id;
        // Built again, not just shown, when the window above it goes back.
        bool afresh = false;
    };
    void push(QWidget* widget, std::optional<ui::WindowId> id);
    // A window closed by its title bar's box that did not go back itself goes back now,
    // so the chain never ends with nothing shown.
    void watchClose(QWidget* widget);
    bool isTop(const QWidget* widget) const;
    QWidget* make(ui::WindowId id) const;
    static void discard(QWidget* widget);

    QWidget& m_main;
    std::map<ui::WindowId, Maker> m_makers;
    std::vector<Entry> m_chain;
};

// Registers every window of the program with `factory`.
void registerProgramWindows(WindowFactory& factory, store::Session& session);

} // namespace vkr::shell
