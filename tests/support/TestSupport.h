#pragma once
#include "store/AppState.h"
#include "ui/Clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace vkr::test {

namespace fs = std::filesystem;

// A fresh empty directory per test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return m_path; }
    // The directory as the state keeps it: with a trailing "/".
    std::string dir() const { return m_path.string() + "/"; }

private:
    fs::path m_path;
};

// 04-15-2005 10:20:30, the clock every file test runs on.
ui::DateTime fixedTime();
std::shared_ptr<ui::FixedClock> fixedClock();

// A state on the fixed clock with a project `name` in `dir` (nothing written).
void prepareProject(store::AppState& s, const TempDir& dir, const std::string& name);

std::string readFile(const fs::path& p);
void writeFile(const fs::path& p, const std::string& bytes);
std::vector<double> readDoubles(const fs::path& p);
std::vector<std::int32_t> readInt32s(const fs::path& p);
void writeDoubles(const fs::path& p, const std::vector<double>& v);
void writeInt32s(const fs::path& p, const std::vector<std::int32_t>& v);

// Joins lines with CR LF after each, as the text-record files end their lines.
std::string crlf(const std::vector<std::string>& lines);

// Every file of a directory by name: its bytes, or "-> target" for a link. Two snapshots
// compare equal only when nothing in the directory changed.
std::map<std::string, std::string> snapshotDirectory(const fs::path& dir);

// The message of the vkr::Error that f throws, or "(nothing thrown)".
std::string messageOf(const std::function<void()>& f);

// What a headless command returned and printed.
struct CommandResult {
    int code = 0;
    std::string out, err;
};
using CommandFunction = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);
CommandResult runCommand(CommandFunction command, const std::vector<std::string>& args);

// Copies the bundled example project into `dir`; returns the master file path.
fs::path copyExample(const TempDir& dir);

// While it lives, no file of this process may grow past `bytes`: a write beyond fails as
// on a full disk (EFBIG, "File too large"), with no privileges needed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uint64_t m_oldLimit;
    void (*m_oldHandler)(int);
};

// True when permissions hold for this process in `readOnlyDir`: root, for one, writes into
// a read-only directory all the same, and a test of one is then meaningless.
bool permissionsHold(const fs::path& readOnlyDir);

} // namespace vkr::test
