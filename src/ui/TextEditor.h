#pragma once
#include <string>

namespace vkr::ui {

// Opens a text file in the desktop's editor. The path is handed over as a file, never
// through a shell command line.
class TextEditor {
public:
    virtual ~TextEditor() = default;
    virtual bool open(const std::string& path) = 0;
};

} // namespace vkr::ui
