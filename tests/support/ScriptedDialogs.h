#pragma once
#include "ui/Dialogs.h"

#include <deque>
#include <vector>

namespace vkr::ui {

// Records every box and answers from queues; with an empty queue a message box is
// answered OK, an input box with its default text and a file chooser cancelled.
class ScriptedDialogs final : public Dialogs {
public:
    struct Box {
        std::string text, title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        bool isInput = false;
    };

    Answer message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) override;
    std::string input(const std::string& prompt, const std::string& title, const std::string& defaultText) override;

    struct FileRequest {
        bool save = false;
        std::string caption, directory, filter;
    };
    std::string openFile(const std::string& caption, const std::string& directory, const std::string& filter) override;
    std::string saveFile(const std::string& caption, const std::string& directory, const std::string& filter) override;
    void queueFile(std::string path) { m_files.push_back(std::move(path)); }
    const std::vector<FileRequest>& fileRequests() const { return m_fileRequests; }

    void queueAnswer(Answer a) { m_answers.push_back(a); }
    void queueInput(std::string s) { m_inputs.push_back(std::move(s)); }
    const std::vector<Box>& boxes() const { return m_boxes; }
    void clear() { m_boxes.clear(); }

private:
    std::vector<Box> m_boxes;
    std::deque<Answer> m_answers;
    std::deque<std::string> m_inputs;
    std::vector<FileRequest> m_fileRequests;
    std::deque<std::string> m_files;
};

} // namespace vkr::ui
