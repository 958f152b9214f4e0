#pragma once
#include "store/AppState.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// What every fuzz target shares: a reader of the fuzzer's bytes as small numbers and
// length-prefixed sections, and one project directory per process into which a target
// writes the files it asks a reader to read.
namespace vkr::fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_p(data), m_n(size) {}
    std::uint8_t u8() { return m_i < m_n ? m_p[m_i++] : 0; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | (u8() << 8)); }
    // A section: a 16-bit length, then that many bytes (fewer at the end of the input).
    std::string_view section()
    {
        const std::size_t want = u16();
        const std::size_t n = std::min(want, m_n - std::min(m_i, m_n));
        std::string_view out(reinterpret_cast<const char*>(m_p + std::min(m_i, m_n)), n);
        m_i += n;
        return out;
    }
    // Everything not read yet.
    std::string_view rest()
    {
        std::string_view out(reinterpret_cast<const char*>(m_p + std::min(m_i, m_n)), m_n - std::min(m_i, m_n));
        m_i = m_n;
        return out;
    }

private:
    const std::uint8_t* m_p;
    std::size_t m_n, m_i = 0;
};

// The process's own project directory, "F" as base name; made once, emptied by nobody
// (every run overwrites the files it uses or removes them).
inline const std::filesystem::path& projectDir()
{
    static const std::filesystem::path dir = [] {
        std::string t = (std::filesystem::temp_directory_path() / "vkr-fuzz-XXXXXX").string();
        if (!::mkdtemp(t.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(projectDir(), ec);
        });
        return std::filesystem::path(t);
    }();
    return dir;
}

inline void putFile(const std::string& name, std::string_view bytes)
{
    std::ofstream out(projectDir() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void dropFile(const std::string& name)
{
    std::error_code ec;
    std::filesystem::remove(projectDir() / name, ec);
}

// The state every run of a target reuses: a fresh one per run would clear its two work
// stores (twelve megabytes) each time and slow the fuzzing a hundredfold. The readers
// fuzzed use only the fields a target sets before each run.
inline store::AppState& state()
{
    static store::AppState s;
    s.Project.ProjectDir = projectDir().string() + "/";
    s.Project.ProjectName = "F";
    s.FileTable = {};
    s.Control.NodeCount = s.Control.ElementCount = s.Control.MaterialSetCount = 0;
    s.Control.LoadCaseCount = 0;
    s.Cases.LoadCaseNumbers = {};
    s.Blocks.ResultBlockCount = 0;
    s.Blocks.ResultBlockEnds = {};
    return s;
}

} // namespace vkr::fuzz
