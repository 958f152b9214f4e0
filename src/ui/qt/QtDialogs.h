#pragma once
#include "ui/Dialogs.h"

class QWidget;

namespace vkr::ui::qt {

// Real modal boxes, parented to the window in use.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    Answer message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) override;
    std::string input(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    std::string openFile(const std::string& caption, const std::string& directory, const std::string& filter) override;
    std::string saveFile(const std::string& caption, const std::string& directory, const std::string& filter) override;

private:
    QWidget* m_parent;
};

} // namespace vkr::ui::qt
