#include "support/ScriptedDialogs.h"

namespace vkr::ui {

Answer ScriptedDialogs::message(const std::string& text, const std::string& title, Icon icon, Buttons buttons)
{
    m_boxes.push_back({text, title, icon, buttons, false});
    if (m_answers.empty()) return Answer::Ok;
    Answer a = m_answers.front();
    m_answers.pop_front();
    return buttons == Buttons::Ok ? Answer::Ok : a;
}

std::string ScriptedDialogs::input(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    m_boxes.push_back({prompt, title, Icon::None, Buttons::OkCancel, true});
    if (m_inputs.empty()) return defaultText;
    std::string s = m_inputs.front();
    m_inputs.pop_front();
    return s;
}

namespace {

std::string take(std::deque<std::string>& queue)
{
    if (queue.empty()) return {};
    std::string s = queue.front();
    queue.pop_front();
    return s;
}

} // namespace

std::string ScriptedDialogs::openFile(const std::string& caption, const std::string& directory,
                                      const std::string& filter)
{
    m_fileRequests.push_back({false, caption, directory, filter});
    return take(m_files);
}

std::string ScriptedDialogs::saveFile(const std::string& caption, const std::string& directory,
                                      const std::string& filter)
{
    m_fileRequests.push_back({true, caption, directory, filter});
    return take(m_files);
}

} // namespace vkr::ui
