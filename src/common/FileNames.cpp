#include "common/FileNames.h"

#include "common/Error.h"
#include "common/Numbers.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <system_error>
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

void writeFileAtomically(const fs::path& path, std::string_view bytes)
{
    writeFileAtomically(path, bytes.data(), bytes.size());
}

void writeFileAtomically(const fs::path& path, const void* data, std::size_t size)
{
    fs::path tmp = path;
    tmp += ".tmp~";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw Error("Cannot write file: " + path.filename().string(), path.string());
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            throw Error("Cannot write file: " + path.filename().string(), path.string());
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw Error("Cannot replace file: " + path.filename().string(), path.string());
    }
}

} // namespace vkr::common
