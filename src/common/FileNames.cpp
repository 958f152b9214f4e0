#include "common/FileNames.h"

#include "common/Durability.h"
#include "common/Error.h"
#include "common/Numbers.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vkr::common {

bool isBareFileName(std::string_view name)
{
    return name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

bool wildcardMatch(std::string_view pattern, std::string_view name)
{
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++, starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1, n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::optional<fs::path> findFile(const fs::path& dir, std::string_view name)
{
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    fs::path exact = dir / std::string(name);
    if (fs::is_regular_file(exact, ec)) return exact;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (equalsIgnoreCase(it->path().filename().string(), name)) {
            found = it->path();
            break;
        }
    }
    return found;
}

int deleteMatching(const fs::path& dir, std::string_view pattern)
{
    int count = 0;
    std::error_code ec;
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && wildcardMatch(pattern, it->path().filename().string()))
            doomed.push_back(it->path());
    }
    for (const auto& p : doomed)
        if (fs::remove(p, ec)) ++count;
    return count;
}

bool deleteFile(const fs::path& dir, std::string_view name)
{
    auto p = findFile(dir, name);
    std::error_code ec;
    return p && fs::remove(*p, ec);
}

std::string readWholeFile(const fs::path& path, std::uintmax_t maxBytes)
{
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) throw Error("File not found: " + path.filename().string(), path.string());
    if (size > maxBytes)
        throw Error("File is too large to be a project file: " + path.filename().string(), path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("Cannot open file: " + path.filename().string(), path.string());
    std::string data(static_cast<std::size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(size));
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

namespace {

[[noreturn]] void writeFailed(const fs::path& target, int error)
{
    throw Error("Cannot write the file " + target.filename().string() + ": " + std::strerror(error) + ".",
                target.string());
}

// The mode a new file gets from open(2): 0666 less the process's mask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

fs::path directoryOf(const fs::path& target)
{
    fs::path dir = target.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

// A created temporary and its descriptor; closes and removes it unless released.
struct Temporary {
    fs::path path;
    int fd = -1;
    ~Temporary()
    {
        if (fd >= 0) ::close(fd);
        if (!path.empty()) ::unlink(path.c_str());
    }
};

void openTemporary(const fs::path& target, Temporary& t)
{
    // Hidden, and named unlike any project file, so that an interrupted write leaves
    // nothing a solution or a project listing would take for its own; the process id lets
    // a later run tell a dead writer's leftover from a live one's file.
    std::string pattern =
        (directoryOf(target) / ("." + target.filename().string() + leftoverMark() + "XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC); // O_CREAT | O_EXCL: never through a link
    if (fd < 0) writeFailed(target, errno);
    t.path = pattern, t.fd = fd;
    struct stat st {};
    // A file replaced keeps its permissions; a new one gets the usual ones.
    const mode_t mode = ::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : newFileMode();
    if (::fchmod(fd, mode) != 0) writeFailed(target, errno);
}

void writeAll(const fs::path& target, int fd, const char* p, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            writeFailed(target, errno);
        }
        if (n == 0) writeFailed(target, ENOSPC);
        p += n, size -= static_cast<std::size_t>(n);
    }
}

void finish(const fs::path& target, Temporary& t)
{
    SyncBatch* batch = SyncBatch::current();
    if (!batch && ::fsync(t.fd) != 0) writeFailed(target, errno);
    const int fd = t.fd;
    t.fd = -1;
    if (::close(fd) != 0) writeFailed(target, errno);
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) writeFailed(target, EISDIR);
    if (::rename(t.path.c_str(), target.c_str()) != 0) writeFailed(target, errno);
    t.path.clear();
    if (batch) {
        batch->noteWritten(target);
        return;
    }
    // The rename itself reaches the disk with the directory.
    const int dfd = ::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace

void writeFileAtomically(const fs::path& path, std::string_view bytes)
{
    writeFileAtomically(path, bytes.data(), bytes.size());
}

void writeFileAtomically(const fs::path& path, const void* data, std::size_t size)
{
    Temporary t;
    openTemporary(path, t);
    writeAll(path, t.fd, static_cast<const char*>(data), size);
    finish(path, t);
}

fs::path createTemporaryBeside(const fs::path& target)
{
    Temporary t;
    openTemporary(target, t);
    fs::path p = t.path;
    t.path.clear();
    return p;
}

void commitTemporary(const fs::path& temporary, const fs::path& target)
{
    Temporary t;
    t.path = temporary;
    t.fd = ::open(temporary.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (t.fd < 0) writeFailed(target, errno);
    finish(target, t);
}

void discardTemporary(const fs::path& temporary) noexcept { ::unlink(temporary.c_str()); }

} // namespace vkr::common
