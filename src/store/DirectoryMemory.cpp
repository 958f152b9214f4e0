#include "store/DirectoryMemory.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "store/TextRecords.h"

#include <cstdlib>
#include <filesystem>

namespace vkr::store {

namespace fs = std::filesystem;

std::optional<DirectoryMemory> readDirectoryMemory(const std::string& programDir)
{
    try {
        auto path = common::findFile(programDir, DirectoryMemoryFile);
        if (!path) return std::nullopt;
        TextRecordReader r(common::readWholeFile(*path, 64 * 1024), DirectoryMemoryFile);
        DirectoryMemory m;
        m.projectDir = r.text("project directory");
        m.projectName = r.atEnd() ? std::string() : r.text("project name");
        if (!m.projectDir.empty() && m.projectDir.back() != '/') m.projectDir += '/';
        return m;
    } catch (const Error&) {
        return std::nullopt;
    }
}

void writeDirectoryMemory(const std::string& programDir, const DirectoryMemory& memory)
{
    TextRecordWriter w;
    w.text(memory.projectDir).endLine();
    w.text(memory.projectName).endLine();
    std::error_code ec;
    fs::create_directories(programDir, ec);
    common::writeFileAtomically(fs::path(programDir) / DirectoryMemoryFile, w.data());
}

std::string defaultProgramDir()
{
    std::string dir;
    if (const char* home = std::getenv("VKRQ5_HOME"); home && *home) {
        dir = home;
    } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        dir = std::string(xdg) + "/vkr-q5";
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        dir = std::string(h) + "/.config/vkr-q5";
    } else {
        dir = ".";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (dir.back() != '/') dir += '/';
    return dir;
}

} // namespace vkr::store
