#include "engine/EngineFiles.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "common/Numbers.h"
#include "store/ProjectFiles.h"

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace vkr::engine {

namespace fs = std::filesystem;

namespace {

fs::path projectDir(const store::AppState& s) { return s.ProjectDir.empty() ? fs::path(".") : fs::path(s.ProjectDir); }

template <class T>
std::vector<T> readItems(const store::AppState& s, const std::string& name, std::size_t count, std::size_t first)
{
    std::vector<T> items(first + count, T{});
    if (count == 0) return items;
    auto found = common::findFile(projectDir(s), name);
    if (!found) throw Error("File not found: " + name, s.pathOf(name));
    std::error_code ec;
    const auto size = fs::file_size(*found, ec);
    // Checked before anything is allocated for it, so a damaged count never asks for
    // more memory than the file could fill.
    if (ec || size / sizeof(T) < count)
        throw Error("The file " + name + " is incomplete: it holds fewer items than the project needs.", found->string());
    std::ifstream in(*found, std::ios::binary);
    if (!in) throw Error("Cannot open file: " + name, found->string());
    const auto bytes = static_cast<std::streamsize>(count * sizeof(T));
    in.read(reinterpret_cast<char*>(items.data() + first), bytes);
    if (in.gcount() != bytes)
        throw Error("The file " + name + " is incomplete: it holds fewer items than the project needs.", found->string());
    return items;
}

Error damaged(const store::AppState& s, const std::string& name, const std::string& why)
{
    return Error("The file " + name + " is damaged: " + why, store::projectPath(s, name));
}

std::string requiredName(const store::AppState& s, int entry, const char* what)
{
    const std::string& name = s.FileTable[static_cast<std::size_t>(entry)];
    if (name.empty())
        throw Error(std::string("The project has no ") + what + " file yet: enter and save the " + what + " first.",
                    s.pathOf(s.fileName(".dirc")));
    return name;
}

} // namespace

std::vector<double> readRealItems(const store::AppState& s, const std::string& name, std::size_t count, std::size_t first)
{
    return readItems<double>(s, name, count, first);
}

std::vector<std::int32_t> readIntItems(const store::AppState& s, const std::string& name, std::size_t count, std::size_t first)
{
    return readItems<std::int32_t>(s, name, count, first);
}

namespace {

// Written beside the target and renamed over it, like every project file, but straight
// from the caller's items: a profile block runs to many megabytes and needs no copy.
template <class T>
void writeItems(const store::AppState& s, const std::string& name, std::span<const T> items)
{
    static_assert(std::endian::native == std::endian::little, "array files are little-endian");
    const fs::path path = projectDir(s) / name;
    fs::path tmp = path;
    tmp += ".tmp~";
    std::error_code ec;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (out) out.write(reinterpret_cast<const char*>(items.data()), static_cast<std::streamsize>(items.size_bytes()));
        if (out) out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            throw Error("Cannot write file: " + name, path.string());
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw Error("Cannot replace file: " + name, path.string());
    }
}

} // namespace

void writeRealItems(const store::AppState& s, const std::string& name, std::span<const double> items)
{
    writeItems(s, name, items);
}

void writeIntItems(const store::AppState& s, const std::string& name, std::span<const std::int32_t> items)
{
    writeItems(s, name, items);
}

int deleteByPrefix(const store::AppState& s, const std::string& prefix)
{
    int count = 0;
    std::error_code ec;
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(projectDir(s), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() >= prefix.size() && common::equalsIgnoreCase(std::string_view(name).substr(0, prefix.size()), prefix) &&
            it->is_regular_file(ec))
            doomed.push_back(it->path());
    }
    for (const auto& p : doomed)
        if (fs::remove(p, ec)) ++count;
    return count;
}

int deleteAnyCase(const store::AppState& s, const std::string& name)
{
    int count = 0;
    std::error_code ec;
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(projectDir(s), ec), end; !ec && it != end; it.increment(ec))
        if (common::equalsIgnoreCase(it->path().filename().string(), name) && it->is_regular_file(ec))
            doomed.push_back(it->path());
    for (const auto& p : doomed)
        if (fs::remove(p, ec)) ++count;
    return count;
}

Model readModel(store::AppState& s)
{
    Model m;
    m.nodes = s.NodeCount, m.elements = s.ElementCount, m.materialSets = s.MaterialSetCount;
    if (m.nodes < 1 || m.elements < 1 || m.materialSets < 1)
        throw Error("The project has no " + std::string(m.nodes < 1 ? "nodes" : m.elements < 1 ? "elements" : "material sets") +
                        ": there is nothing to solve.",
                    s.pathOf(s.FileTable[0]));
    const auto n = static_cast<std::size_t>(m.nodes), e = static_cast<std::size_t>(m.elements),
               ms = static_cast<std::size_t>(m.materialSets);
    const std::string coorName = requiredName(s, 1, "coordinates");
    const std::string elemName = requiredName(s, 2, "element");
    const std::string mateName = requiredName(s, 3, "material sets");
    m.coords = readRealItems(s, coorName, 2 * n);
    m.records = readIntItems(s, elemName, 5 * e);
    m.materials = readRealItems(s, mateName, 8 * ms);
    const std::string& bounName = s.FileTable[4];
    m.hasBoundaryFile = !bounName.empty();
    m.codes = m.hasBoundaryFile ? readIntItems(s, bounName, 3 * n) : std::vector<std::int32_t>(3 * n + 1, 0);

    // A value that is not a finite number can only come from a damaged file; it would
    // spread through every result without a sound.
    for (int k = 1; k <= 2 * m.nodes; ++k)
        if (!std::isfinite(m.coords[static_cast<std::size_t>(k)]))
            throw damaged(s, coorName, "node " + std::to_string((k + 1) / 2) + " has a coordinate that is not a number.");
    for (int set = 1; set <= m.materialSets; ++set)
        for (int f = 1; f <= 5; ++f)
            if (!std::isfinite(m.material(set, f)))
                throw damaged(s, mateName, "material set " + std::to_string(set) + " holds a value that is not a number.");

    for (int k = 1; k <= m.elements; ++k) {
        const std::string el = "element " + std::to_string(k);
        for (int node : {m.node1(k), m.node2(k)})
            if (node < 1 || node > m.nodes)
                throw damaged(s, elemName, el + " refers to node " + std::to_string(node) + ", but the nodes are numbered 1 to " +
                                               std::to_string(m.nodes) + ".");
        if (m.materialSet(k) < 0 || m.materialSet(k) > m.materialSets)
            throw damaged(s, elemName, el + " refers to material set " + std::to_string(m.materialSet(k)) +
                                           ", but the material sets are numbered 1 to " + std::to_string(m.materialSets) + ".");
        if (m.sections(k) < 0)
            throw damaged(s, elemName, el + " has a negative number of additional sections.");
    }
    return m;
}

LoadCaseData readLoadCase(store::AppState& s, const Model& model, int index)
{
    LoadCaseData lc;
    lc.index = index;
    lc.number = s.LoadCaseNumbers[static_cast<std::size_t>(index)];
    const std::string& lcName = s.FileTable[static_cast<std::size_t>(lc.number + 4)];
    if (lcName.empty())
        throw Error("Load case " + std::to_string(lc.number) + " has no load-case file in the master file.",
                    s.pathOf(s.fileName(".dirc")));
    store::LoadTxt(s, lcName, store::LoadCaseFile);
    lc.title = s.LoadCaseFiles[0];

    const auto n3 = static_cast<std::size_t>(model.nodes) * 3;
    lc.hasNodalFile = !s.LoadCaseFiles[1].empty();
    lc.nodal = lc.hasNodalFile ? readRealItems(s, s.LoadCaseFiles[1], n3) : std::vector<double>(n3 + 1, 0.0);
    for (std::size_t k = 1; k <= n3; ++k)
        if (!std::isfinite(lc.nodal[k])) throw damaged(s, s.LoadCaseFiles[1], "it holds a value that is not a number.");

    for (LoadKind kind : {LoadKind::Point, LoadKind::Uniform, LoadKind::Volume}) {
        const std::string name = s.LoadCaseFiles[static_cast<std::size_t>(loadSlot(kind))];
        if (name.empty()) continue;
        const int r = loadRecordSize(kind);
        const auto listed = static_cast<std::size_t>(s.LoadCaseCounts[static_cast<std::size_t>(loadSlot(kind) - 1)]);
        auto items = readRealItems(s, name, 1 + listed * static_cast<std::size_t>(r), 0);
        const std::int32_t count = common::roundHalfEven(items[0]);
        if (count < 0 || static_cast<std::size_t>(count) > listed)
            throw damaged(s, name, "it holds " + std::to_string(count) + " records where its load-case file lists " +
                                       std::to_string(listed) + ".");
        auto& out = lc.loads[static_cast<std::size_t>(kind)];
        out.reserve(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            const double* rec = items.data() + 1 + static_cast<std::size_t>(k) * static_cast<std::size_t>(r);
            ElementLoad load;
            load.element = common::roundHalfEven(rec[0]);
            load.value = rec[1];
            load.distance = r == 3 ? rec[2] : 0.0;
            if (!std::isfinite(load.value) || !std::isfinite(load.distance))
                throw damaged(s, name, "record " + std::to_string(k + 1) + " holds a value that is not a number.");
            if (load.element != store::AllElements && (load.element < 1 || load.element > model.elements))
                throw damaged(s, name, "record " + std::to_string(k + 1) + " names element " + std::to_string(load.element) +
                                           ", but the elements are numbered 1 to " + std::to_string(model.elements) + ".");
            out.push_back(load);
        }
    }
    return lc;
}

std::string displacementFileName(const store::AppState& s, int number) { return s.fileName(".ds" + store::caseSuffix(number)); }

} // namespace vkr::engine
