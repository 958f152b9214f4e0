#pragma once
#include "ui/TextEditor.h"

#include <QDesktopServices>
#include <QUrl>

namespace vkr::ui::qt {

// The desktop's own editor for the file, started without a shell.
class QtTextEditor final : public TextEditor {
public:
    bool open(const std::string& path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
};

} // namespace vkr::ui::qt
