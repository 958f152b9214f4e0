#include "common/Durability.h"

#include "common/Error.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vkr::common {

namespace {

thread_local SyncBatch* openBatch = nullptr;

[[noreturn]] void syncFailed(const fs::path& path, int error)
{
    throw Error("Cannot make the files in " + path.string() + " durable: " + std::strerror(error) + ".", path.string());
}

void fsyncPath(const fs::path& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return; // written and removed again within the batch
        syncFailed(path, errno);
    }
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0) syncFailed(path, error);
}

// The process id in a name carrying leftoverMark(), or 0.
long markedProcess(const std::string& name)
{
    if (name.empty() || name[0] != '.') return 0;
    const std::size_t at = name.rfind(".vkr-");
    if (at == std::string::npos) return 0;
    std::size_t p = at + 5, digits = 0;
    long pid = 0;
    while (p < name.size() && name[p] >= '0' && name[p] <= '9' && digits < 9) {
        pid = pid * 10 + (name[p] - '0');
        ++p, ++digits;
    }
    if (digits == 0 || p >= name.size() || name[p] != '-') return 0;
    return pid;
}

bool processRuns(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

} // namespace

SyncBatch::SyncBatch() : m_outer(openBatch) { openBatch = this; }

SyncBatch::~SyncBatch() { openBatch = m_outer; }

SyncBatch* SyncBatch::current() { return openBatch; }

void SyncBatch::commit(const fs::path& dir)
{
    const fs::path where = dir.empty() ? fs::path(".") : dir;
    const int dfd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) syncFailed(where, errno);
    const int rc = ::syncfs(dfd);
    const int error = errno;
    if (rc == 0) {
        ::close(dfd);
        m_written.clear();
        return;
    }
    ::close(dfd);
    if (error != ENOSYS && error != EINVAL) syncFailed(where, error);
    for (const fs::path& p : m_written) fsyncPath(p, O_RDONLY);
    fsyncPath(where, O_RDONLY | O_DIRECTORY);
    m_written.clear();
}

std::string leftoverMark() { return ".vkr-" + std::to_string(static_cast<long>(::getpid())) + "-"; }

int removeLeftovers(const fs::path& dir) noexcept
{
    int removed = 0;
    try {
        std::error_code ec;
        std::vector<fs::path> doomed;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const long pid = markedProcess(it->path().filename().string());
            if (pid > 0 && !processRuns(pid)) doomed.push_back(it->path());
        }
        for (const fs::path& p : doomed) {
            std::error_code removeError;
            if (fs::symlink_status(p, removeError).type() == fs::file_type::directory)
                removed += fs::remove_all(p, removeError) > 0 ? 1 : 0;
            else removed += fs::remove(p, removeError) ? 1 : 0;
        }
    } catch (...) {
    }
    return removed;
}

std::string projectLockName(const std::string& projectName) { return "." + projectName + ".vkr-lock"; }

std::optional<ProjectLock> ProjectLock::tryAcquire(const fs::path& dir, const std::string& projectName)
{
    const fs::path path = (dir.empty() ? fs::path(".") : dir) / projectLockName(projectName);
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            throw Error("Cannot make the lock file " + path.filename().string() + ": " + std::strerror(errno) + ".",
                        path.string());
        int rc;
        while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return std::nullopt;
            throw Error("Cannot lock the project: " + std::string(std::strerror(error)) + ".", path.string());
        }
        // The holder before us removes the file before it lets go: a lock taken on a file
        // no longer at the name is worth nothing, so take the one that is there now.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
            return ProjectLock(fd, path);
        ::close(fd);
    }
}

ProjectLock::~ProjectLock()
{
    if (m_fd < 0) return;
    // Removed while still held, so that no one locks a file that is about to go.
    ::unlink(m_path.c_str());
    ::close(m_fd);
}

} // namespace vkr::common
