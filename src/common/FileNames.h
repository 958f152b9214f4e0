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

// Writes to a fresh temporary file created exclusively beside the target (never through a
// link someone left there), flushes it to the disk and renames it over the target, so a
// failed write never leaves a half-written file and never replaces the previous one. A
// link standing at the target's name is replaced, not followed. Throws vkr::Error naming
// the file and the system's reason (a full disk, a read-only directory, a directory in
// the way).
void writeFileAtomically(const fs::path& path, std::string_view bytes);
void writeFileAtomically(const fs::path& path, const void* data, std::size_t size);

// The same in two steps, for a writer that must fill a file by name (a PDF printer): a
// fresh empty file beside `target`, and then its flush and rename over the target. On
// any failure the temporary is removed, the target left as it was and vkr::Error thrown.
fs::path createTemporaryBeside(const fs::path& target);
void commitTemporary(const fs::path& temporary, const fs::path& target);
// Removes a temporary that is not to be committed (no error when it is gone).
void discardTemporary(const fs::path& temporary) noexcept;

} // namespace vkr::common
