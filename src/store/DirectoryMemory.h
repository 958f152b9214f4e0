#pragma once
#include <optional>
#include <string>

// The directory memory file "Directory.VKR" in the program directory: the last project's
// directory and base name, so the main window reopens it at the next start.
namespace vkr::store {

inline constexpr const char* DirectoryMemoryFile = "Directory.VKR";

struct DirectoryMemory {
    std::string projectDir;  // ends in "/"
    std::string projectName; // empty after the project was deleted
};

// Nothing when the file is missing or unreadable (a first start is not an error).
std::optional<DirectoryMemory> readDirectoryMemory(const std::string& programDir);
// Throws vkr::Error when the file cannot be written.
void writeDirectoryMemory(const std::string& programDir, const DirectoryMemory& memory);

// The program directory: $VKRQ5_HOME when set, else ~/.config/vkr-q5/; created on
// demand; always ends in "/".
std::string defaultProgramDir();

} // namespace vkr::store
