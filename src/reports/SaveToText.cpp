/*
 * Builds the save panel's texts and paths and writes a result table to disk. A typed name is
 * filtered by checkSaveFileName on every edit. Both save entry points go through saveWith, which
 * checks the name again, looks for an existing file in the target directory and asks before
 * replacing it, then calls a writer for the chosen format. After writing, it removes an old file
 * whose name was spelt differently. Text lines are ended by CR LF and the file is written whole.
 */
#include "reports/SaveToText.h"

#include "common/FileNames.h"

#include <filesystem>
#include <functional>

namespace vkr::reports {

namespace fs = std::filesystem;

std::string invalidFileNameMessage()
{
    // The 17 blanks indent the character list under the first line of the box.
    return "A Filename cannot contain any of the following characters:\n" + std::string(17, ' ') +
           "\\  /  .  ,  ;  :  *  \"   <  >  |";
}

bool hasForbiddenFileNameChar(std::string_view name)
{
    // The blank is in the set, so "my file" and " beam" are refused as well.
    return name.find_first_of("\\/.,;:*\"><| ") != std::string_view::npos;
}

std::string checkSaveFileName(std::string_view typed, const std::string& projectName, ui::Dialogs& dialogs)
{
    std::string text(typed);
    if (hasForbiddenFileNameChar(text)) {
        dialogs.message(invalidFileNameMessage(), RenameTitle, ui::Icon::Critical);
        text = projectName;
    }
    // A typed text holding a blank was already replaced, so trimming only changes the project
    // name: " BEAM1 " becomes "BEAM1", and an all-blank name becomes empty.
    const auto a = text.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

std::string destinationText(const std::string& directory)
{
    std::string dir = directory;
    if (dir.empty() || dir.back() != '/') dir += '/';
    return "Destination : " + dir;
}

std::string currentProjectText(const std::string& projectName) { return "Current Project : " + projectName; }

// Without a "." find returns npos and the whole name is kept; "BEAM.OUT.TXT" gives "BEAM".
std::string nameFromPickedFile(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

const char* saveExtension(SaveFormat format) { return format == SaveFormat::Csv ? ".csv" : ".TXT"; }

std::string saveFilePath(const std::string& directory, const std::string& name, SaveFormat format)
{
    // An empty directory becomes "./", so the file goes to the working directory, and back() is
    // never called on an empty string.
    std::string dir = directory.empty() ? "./" : directory;
    if (dir.back() != '/') dir += '/';
    return dir + name + saveExtension(format);
}

std::string saveFilePath(const std::string& directory, const std::string& name)
{
    return saveFilePath(directory, name, SaveFormat::Text);
}

void writeTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string data;
    // Every line gets CR LF, the last one included; no lines give an empty file.
    for (const auto& l : lines) data += l + "\r\n";
    common::writeFileAtomically(path, data);
}

namespace {

bool saveWith(ui::Dialogs& dialogs, const std::string& directory, const std::string& name, SaveFormat format,
              const std::function<void(const std::string&)>& write)
{
    // The panel refuses these while typing; checked again so no caller can write a file
    // outside the chosen directory or a bare ".TXT".
    if (name.empty() || hasForbiddenFileNameChar(name)) {
        dialogs.message(invalidFileNameMessage(), RenameTitle, ui::Icon::Critical);
        return false;
    }
    const std::string path = saveFilePath(directory, name, format);
    const fs::path dir = fs::path(path).parent_path();
    // The question is asked before anything is written, so Cancel leaves the old file and the
    // directory as they were.
    const auto existing = common::findFile(dir, fs::path(path).filename().string());
    if (existing) {
        if (dialogs.message(OverwriteText, "Message", ui::Icon::Question, ui::Buttons::OkCancel) != ui::Answer::Ok)
            return false;
    }
    // If the writer throws, the old file stays and no "finished" box is shown.
    write(path);
    // The name is written as typed; an old file spelt in another letter case goes.
    if (existing && existing->filename() != fs::path(path).filename()) {
        std::error_code ec;
        // For example, the old "beam.txt" goes once "BEAM.TXT" is written; a failed removal is
        // ignored through ec, and the save still counts.
        fs::remove(*existing, ec);
    }
    dialogs.message(SaveFinishedText, SaveFinishedTitle, ui::Icon::Information);
    return true;
}

} // namespace

bool saveTableToText(ui::Dialogs& dialogs, const std::string& directory, const std::string& name,
                     const std::vector<std::string>& lines)
{
    return saveWith(dialogs, directory, name, SaveFormat::Text,
                    [&](const std::string& path) { writeTextLines(path, lines); });
}

bool saveTable(ui::Dialogs& dialogs, const std::string& directory, const std::string& name, SaveFormat format,
               const ResultTable& table)
{
    // Both formats share saveWith, so CSV files get the same name check and overwrite question as
    // text files.
    if (format == SaveFormat::Csv)
        return saveWith(dialogs, directory, name, format,
                        [&](const std::string& path) { writeCsvFile(path, table.csv); });
    return saveTableToText(dialogs, directory, name, table.savedLines);
}

} // namespace vkr::reports
