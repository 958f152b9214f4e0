#pragma once
#include "reports/ResultTable.h"
#include "ui/Dialogs.h"

#include <string>
#include <string_view>
#include <vector>

// The save-to-text panel of the result windows: a file name without extension checked
// as it is typed, then the table lines written to NAME.TXT in the chosen directory.
namespace vkr::reports {

inline constexpr const char* RenameTitle = "Please Rename ...";
inline constexpr const char* SaveFinishedText = "      Process finished ...";
inline constexpr const char* SaveFinishedTitle = "Save File Message ...";
inline constexpr const char* OverwriteText = "Old file exists,  Overwrite it ?";

// "A Filename cannot contain any of the following characters:" and the list of them.
std::string invalidFileNameMessage();

// True when the typed name holds a character a file name may not hold (\ / . , ; : * "
// > < | or a blank).
bool hasForbiddenFileNameChar(std::string_view name);

// The text the name box keeps after an edit: a name with a forbidden character is
// answered by the "Please Rename ..." box and replaced by the project's base name;
// the result is trimmed of blanks.
std::string checkSaveFileName(std::string_view typed, const std::string& projectName, ui::Dialogs& dialogs);

// "Destination : " + the directory with a trailing "/".
std::string destinationText(const std::string& directory);
// "Current Project : " + the project's base name.
std::string currentProjectText(const std::string& projectName);
// The name box after a file is picked from the list: the picked name up to its first ".".
std::string nameFromPickedFile(const std::string& fileName);

// The full name of the file the panel writes: directory (a "/" added when missing) +
// name + ".TXT".
std::string saveFilePath(const std::string& directory, const std::string& name);

// What the panel writes: the table's text lines, or (beyond the classic panel) the table
// for spreadsheets.
enum class SaveFormat { Text, Csv };
// ".TXT" or ".csv".
const char* saveExtension(SaveFormat format);
// The same with the extension of `format`.
std::string saveFilePath(const std::string& directory, const std::string& name, SaveFormat format);

// Writes `lines`, each ended by CR LF, replacing the file whole.
void writeTextLines(const std::string& path, const std::vector<std::string>& lines);

// The Save command: asks before replacing an existing file (found without regard to
// case; Cancel leaves it untouched and returns false), writes the lines, then reports
// "Process finished". A name that is empty or holds a forbidden character is refused
// with the rename box. Throws vkr::Error when the file cannot be written.
bool saveTableToText(ui::Dialogs& dialogs, const std::string& directory, const std::string& name,
                     const std::vector<std::string>& lines);
// The Save command for either format: the same name rules and overwrite question; the
// text file holds `table.savedLines`, the CSV file `table.csv`.
bool saveTable(ui::Dialogs& dialogs, const std::string& directory, const std::string& name, SaveFormat format,
               const ResultTable& table);

} // namespace vkr::reports
