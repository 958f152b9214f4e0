#include "input/TableTexts.h"

#include "common/Error.h"
#include "store/ModelCheck.h"

#include <cerrno>
#include <cstdlib>

namespace vkr::input {

bool readTypedNumber(const std::string& text, double& value)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE;
}

std::string problemList(const std::vector<std::string>& problems)
{
    std::string text;
    for (std::size_t k = 0; k < problems.size() && k < store::ProblemsShown; ++k) text += problems[k] + "\n";
    if (problems.size() > store::ProblemsShown)
        text += "... and " + std::to_string(problems.size() - store::ProblemsShown) + " more problems.\n";
    return text;
}

void showCheck(ui::Dialogs& dialogs, const char* title, const std::vector<std::string>& problems, const char* fine)
{
    if (problems.empty()) dialogs.message(fine, title, ui::Icon::Information);
    else dialogs.message(problemList(problems), title, ui::Icon::Warning);
}

bool leaveUnsaved(ui::Dialogs& dialogs, const char* title, const std::vector<std::string>& problems)
{
    return dialogs.message("The changes cannot be saved:\n\n" + problemList(problems) +
                               "\nClose without saving them? (Cancel goes back to the tables.)",
                           title, ui::Icon::Question, ui::Buttons::OkCancel) == ui::Answer::Ok;
}

bool saveExtensions(store::AppState& s, ui::Dialogs& dialogs, const char* title,
                    const std::vector<std::string>& problems, const store::ProjectExtensions& x)
{
    if (!problems.empty()) {
        dialogs.message("Nothing was saved:\n\n" + problemList(problems), title, ui::Icon::Critical);
        return false;
    }
    try {
        store::writeExtensions(s, x);
    } catch (const Error& e) {
        std::string text = e.what();
        if (!e.file().empty()) text += "\n(" + e.file() + ")";
        dialogs.message(text, title, ui::Icon::Critical);
        return false;
    }
    return true;
}

bool leaveTables(ui::Dialogs& dialogs, const char* title, bool changed,
                 const std::function<std::vector<std::string>()>& problems, const std::function<bool()>& save)
{
    if (!changed) return true;
    const std::vector<std::string> found = problems();
    if (found.empty()) return save();
    return leaveUnsaved(dialogs, title, found);
}

void tellDamagedFile(ui::Dialogs& dialogs, const char* title, const std::string& what, const std::string& file,
                     const char* editing)
{
    std::string text = what;
    if (!file.empty()) text += "\n(" + file + ")";
    dialogs.message(text + "\n\nThe file is left as it is; mend or remove it to edit the " + editing + " here.", title,
                    ui::Icon::Critical);
}

} // namespace vkr::input
