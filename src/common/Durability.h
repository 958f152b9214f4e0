#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Making many files durable at once, one solution per project at a time, and clearing what
// processes that died mid-write left behind.
namespace vkr::common {

namespace fs = std::filesystem;

// While a batch is open on this thread, writeFileAtomically() still writes each file to a
// temporary and renames it over its target, but flushes neither: a crash can then leave
// any of those files empty or old, so the caller must keep a record (written after
// commit()) that says whether they are to be believed. commit() makes every file written
// in the batch durable in one pass. A batch left without commit() flushes nothing.
class SyncBatch {
public:
    SyncBatch();
    ~SyncBatch();
    SyncBatch(const SyncBatch&) = delete;
    SyncBatch& operator=(const SyncBatch&) = delete;

    // One syncfs(2) of the file system that holds `dir` (every file written, renamed and
    // unlinked there reaches the disk), falling back to an fsync of each file written and
    // of the directory where the system lacks it. Throws vkr::Error naming `dir`.
    void commit(const fs::path& dir);

    // The batch open on this thread, if any.
    static SyncBatch* current();
    void noteWritten(const fs::path& path) { m_written.push_back(path); }

private:
    SyncBatch* m_outer;
    std::vector<fs::path> m_written;
};

// The name part that marks a file or directory being written by this process:
// ".vkr-PID-"; a temporary is "." + target + ".vkr-PID-XXXXXX".
std::string leftoverMark();

// Removes the temporaries and staging directories in `dir` (not below it) whose process
// no longer runs. Names without a process id, and those of running processes, stay.
// Returns how many went; never throws.
int removeLeftovers(const fs::path& dir) noexcept;

// An advisory lock on one project, held while a solution runs: flock(2) on a hidden file
// beside the master file, released (and the file removed) when the object goes; the lock
// dies with its process, and a file left by a crash is simply locked again.
class ProjectLock {
public:
    // Nothing when another process (or another lock object) holds it. Throws vkr::Error
    // when the lock file cannot be made.
    static std::optional<ProjectLock> tryAcquire(const fs::path& dir, const std::string& projectName);
    ProjectLock(ProjectLock&& other) noexcept : m_fd(other.m_fd), m_path(std::move(other.m_path)) { other.m_fd = -1; }
    ProjectLock& operator=(ProjectLock&&) = delete;
    ~ProjectLock();

private:
    ProjectLock(int fd, fs::path path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd = -1;
    fs::path m_path;
};

// The lock file's name for a project ("." + name + ".vkr-lock").
std::string projectLockName(const std::string& projectName);

} // namespace vkr::common
