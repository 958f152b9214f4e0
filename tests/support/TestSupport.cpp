#include "support/TestSupport.h"

#include "common/Error.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace vkr::test {

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    std::random_device rd;
    m_path = fs::temp_directory_path() / ("vkrq5-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                                          "-" + std::to_string(rd()));
    fs::create_directories(m_path);
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

ui::DateTime fixedTime() { return {2005, 4, 15, 10, 20, 30}; }
std::shared_ptr<ui::FixedClock> fixedClock() { return std::make_shared<ui::FixedClock>(fixedTime()); }

void prepareProject(store::AppState& s, const TempDir& dir, const std::string& name)
{
    s.setClock(fixedClock());
    s.Project.ProjectDir = dir.dir();
    s.Project.ProjectName = name;
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

void writeFile(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<double> readDoubles(const fs::path& p)
{
    std::string b = readFile(p);
    std::vector<double> v(b.size() / 8);
    if (!v.empty()) std::memcpy(v.data(), b.data(), v.size() * 8);
    return v;
}

std::vector<std::int32_t> readInt32s(const fs::path& p)
{
    std::string b = readFile(p);
    std::vector<std::int32_t> v(b.size() / 4);
    if (!v.empty()) std::memcpy(v.data(), b.data(), v.size() * 4);
    return v;
}

void writeDoubles(const fs::path& p, const std::vector<double>& v)
{
    std::string b(v.size() * 8, '\0');
    if (!v.empty()) std::memcpy(b.data(), v.data(), b.size());
    writeFile(p, b);
}

void writeInt32s(const fs::path& p, const std::vector<std::int32_t>& v)
{
    std::string b(v.size() * 4, '\0');
    if (!v.empty()) std::memcpy(b.data(), v.data(), b.size());
    writeFile(p, b);
}

std::string crlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

fs::path copyExample(const TempDir& dir)
{
    const fs::path src = fs::path(VKR_SOURCE_DIR) / "examples" / "floor";
    for (const auto& e : fs::directory_iterator(src))
        if (e.is_regular_file())
            fs::copy_file(e.path(), dir.path() / e.path().filename(), fs::copy_options::overwrite_existing);
    return dir.path() / "FLOOR.dirc";
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
{
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit l{};
    getrlimit(RLIMIT_FSIZE, &l);
    m_oldLimit = l.rlim_cur;
    l.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &l);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit l{};
    getrlimit(RLIMIT_FSIZE, &l);
    l.rlim_cur = static_cast<rlim_t>(m_oldLimit);
    setrlimit(RLIMIT_FSIZE, &l);
    std::signal(SIGXFSZ, m_oldHandler);
}

bool permissionsHold(const fs::path& readOnlyDir)
{
    const fs::path probe = readOnlyDir / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

std::map<std::string, std::string> snapshotDirectory(const fs::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = fs::is_symlink(e.path())     ? "-> " + fs::read_symlink(e.path()).string()
                                              : fs::is_directory(e.path()) ? std::string("<directory>")
                                                                           : readFile(e.path());
    return files;
}

CommandResult runCommand(CommandFunction command, const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int code = command(args, out, err);
    return {code, out.str(), err.str()};
}

std::string messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vkr::Error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

} // namespace vkr::test
