#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Project files are named without regard to letter case (a project made on another
// desktop may spell ".DCOM" where we write ".Dcom"): names are written exactly as given
// and found or deleted case-insensitively.
namespace vkr::common {

namespace fs = std::filesystem;

// A name that stays in the directory it is opened in: no separator, not "." or "..".
bool isBareFileName(std::string_view name);

// '*' any run of characters, '?' one character; letters compared without case.
bool wildcardMatch(std::string_view pattern, std::string_view name);

// The existing file in `dir` named `name` without regard to case; the exact spelling
// wins when several differ only in case.
std::optional<fs::path> findFile(const fs::path& dir, std::string_view name);

// Deletes every regular file in `dir` matching `pattern`; returns how many went.
int deleteMatching(const fs::path& dir, std::string_view pattern);

// Deletes the one file that findFile() finds; true when something was deleted.
bool deleteFile(const fs::path& dir, std::string_view name);

// Whole-file read refusing anything larger than `maxBytes` (corrupt or foreign files must
// never trigger a huge allocation). Throws vkr::Error naming the file.
std::string readWholeFile(const fs::path& path, std::uintmax_t maxBytes);

// Writes to a temporary file beside the target, then renames it over the target, so a
// failed write never leaves a half-written file. Throws vkr::Error naming the file.
void writeFileAtomically(const fs::path& path, std::string_view bytes);
void writeFileAtomically(const fs::path& path, const void* data, std::size_t size);

} // namespace vkr::common
