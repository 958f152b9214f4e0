#pragma once
#include <string>

namespace vkr::ui {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel };
enum class Answer { Ok, Cancel };

// The title of every box that reports a failure, as the system words it.
inline constexpr const char* ErrorTitle = "Error !!!";

// Message and input boxes. The Qt implementation shows real modal boxes; tests install
// ScriptedDialogs, which records every box and answers from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Text may hold "\n" line breaks.
    virtual Answer message(const std::string& text, const std::string& title, Icon icon,
                           Buttons buttons = Buttons::Ok) = 0;
    // Cancel gives an empty answer, as the classic input box does.
    virtual std::string input(const std::string& prompt, const std::string& title,
                              const std::string& defaultText = {}) = 0;
    // File choosers: the path chosen, or an empty answer when the user cancels (and where
    // nobody can choose, which is why that is the default). `filter` is in the Qt form,
    // "JSON models (*.json)". A save chooser leaves the question of replacing an existing
    // file to the caller, which asks in words of its own.
    virtual std::string openFile(const std::string& /*caption*/, const std::string& /*directory*/,
                                 const std::string& /*filter*/)
    {
        return {};
    }
    virtual std::string saveFile(const std::string& /*caption*/, const std::string& /*directory*/,
                                 const std::string& /*filter*/)
    {
        return {};
    }
};

} // namespace vkr::ui
