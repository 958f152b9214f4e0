#include "store/ProjectFiles.h"

#include "common/Durability.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "common/Numbers.h"
#include "store/ArrayFiles.h"
#include "store/ModelFiles.h"
#include "store/TextRecords.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vkr::store {

namespace fs = std::filesystem;

namespace {

// Text-record files are small; anything past this is not one of ours.
constexpr std::uintmax_t MaxTextFileBytes = 1 << 20;

TextRecordReader openText(const AppState& s, const std::string& name)
{
    auto found = common::findFile(s.projectDirectory(), name);
    if (!found) throw Error("File not found: " + name, s.pathOf(name));
    return TextRecordReader(common::readWholeFile(*found, MaxTextFileBytes), name);
}

void loadMaster(AppState& s, TextRecordReader& r, const std::string& name)
{
    std::array<std::string, FileTableSize> table;
    for (auto& f : table) {
        f = r.text("file table");
        // Entries are bare names in the project directory; a path in one would make a
        // damaged or foreign file reach files elsewhere.
        if (!common::isBareFileName(f))
            throw Error("The file " + name + " is damaged: \"" + f + "\" is not a project file name.", name);
    }
    std::array<StatusRow, 7> status;
    for (int row = 1; row <= 6; ++row) {
        status[row].date = r.text("status table");
        status[row].start = r.text("status table");
        status[row].end = r.text("status table");
    }
    auto blocks = static_cast<std::int32_t>(r.integer("result block count", 0, MaxResultBlocks));
    std::array<std::int32_t, MaxResultBlocks + 1> ends{};
    for (int j = 1; j <= blocks; ++j)
        ends[j] = static_cast<std::int32_t>(r.integer("result block table", ends[j - 1] + 1, INT32_MAX));
    auto maxLength = static_cast<std::int32_t>(r.integer("result block length", 0, INT32_MAX));
    auto reserved = static_cast<std::int32_t>(r.integer("result block table", INT32_MIN, INT32_MAX));
    s.FileTable = table;
    s.StatusTable = status;
    s.Blocks.ResultBlockCount = blocks;
    s.Blocks.ResultBlockEnds = ends;
    s.Blocks.ResultBlockMaxLength = maxLength;
    s.Blocks.ResultBlockReserved = reserved;
}

// A count beyond what the program holds is a limit, not damage: a project written by
// another tool may simply be larger. The message names the limit and the count.
std::int32_t cappedCount(TextRecordReader& r, const char* what, const char* things, std::int64_t cap,
                         const std::string& name)
{
    const std::int64_t n = r.integer(what, 0, INT32_MAX);
    if (n > cap)
        throw Error("The project has " + common::withThousands(n) + " " + things + ": this program holds at most " +
                        common::withThousands(cap) + " " + things + " (file " + name + ").",
                    name);
    return static_cast<std::int32_t>(n);
}

void loadControl(AppState& s, TextRecordReader& r, const std::string& name)
{
    auto nodes = cappedCount(r, "number of nodes", "nodes", s.MaxNodes, name);
    auto elements = cappedCount(r, "number of elements", "elements", s.MaxElements, name);
    auto sets = cappedCount(r, "number of material sets", "material sets", s.MaxMaterialSets, name);
    r.integer("coordinates per node", CoordsPerNode, CoordsPerNode);
    r.integer("degrees of freedom per node", DofPerNode, DofPerNode);
    r.integer("nodes per element", NodesPerElement, NodesPerElement);
    auto cases = static_cast<std::int16_t>(cappedCount(r, "number of load cases", "load cases", LoadCaseSlots, name));
    std::array<std::int16_t, LoadCaseSlots + 1> numbers{};
    for (int i = 1; i <= cases; ++i) {
        numbers[i] = static_cast<std::int16_t>(r.integer("load case number", 1, LoadCaseSlots));
        for (int k = 1; k < i; ++k)
            if (numbers[k] == numbers[i])
                throw Error("The file " + name + " is damaged: load case " + std::to_string(numbers[i]) +
                                " is listed twice.",
                            name);
    }
    auto system = static_cast<std::int32_t>(r.integer("system type", 0, 3));
    auto maxRecords = static_cast<std::int32_t>(r.integer("largest load record count", 0, INT32_MAX));
    std::array<std::int32_t, LoadCaseSlots + 1> caseMax{};
    for (int i = 1; i <= cases; ++i)
        caseMax[i] = static_cast<std::int32_t>(r.integer("load record count", 0, INT32_MAX));
    std::array<double, LoadCaseSlots + 1> factors{};
    for (int i = 1; i <= cases; ++i) factors[i] = r.real("load factor");
    std::string title = r.text("project title");
    std::string date = r.text("date");
    std::string engineer = r.text("engineer");
    std::string force = r.text("force unit");
    std::string length = r.text("length unit");

    s.Control.NodeCount = nodes, s.Control.ElementCount = elements, s.Control.MaterialSetCount = sets;
    s.Control.LoadCaseCount = cases;
    s.Cases.LoadCaseNumbers = numbers;
    s.Control.SystemType = system;
    s.Control.MaxLoadRecords = maxRecords;
    s.Cases.LoadCaseMaxRecords = caseMax;
    s.Cases.LoadFactors = factors;
    s.Control.ProjectTitle = title, s.Control.Engineer = engineer, s.Control.ForceUnit = force,
    s.Control.LengthUnit = length;
    s.Control.ControlFileDate = date;
}

LoadCaseRecord parseLoadCase(TextRecordReader& r, const std::string& name)
{
    LoadCaseRecord lc;
    for (auto& f : lc.files) f = r.text("load case file names");
    // A load file named with a directory would make the solution read, and the editors
    // write or delete, a file outside the project.
    for (std::size_t k = 1; k < lc.files.size(); ++k)
        if (!common::isBareFileName(lc.files[k]))
            throw Error("The file " + name + " is damaged: \"" + lc.files[k] + "\" is not a project file name.", name);
    for (int k = 1; k <= 4; ++k) lc.counts[k] = static_cast<std::int32_t>(r.integer("load record count", 0, StoreTop));
    return lc;
}

void writeText(const AppState& s, const std::string& name, const std::string& data)
{
    common::writeFileAtomically(writePath(s, name), data);
}

std::string masterData(AppState& s)
{
    TextRecordWriter w;
    for (const auto& f : s.FileTable) w.text(f).endLine();
    for (int row = 1; row <= 6; ++row) {
        w.text(s.StatusTable[row].date).endLine();
        w.text(s.StatusTable[row].start).endLine();
        w.text(s.StatusTable[row].end).endLine();
    }
    w.integer(s.Blocks.ResultBlockCount).endLine();
    for (int j = 1; j <= s.Blocks.ResultBlockCount; ++j) w.integer(s.Blocks.ResultBlockEnds[j]).endLine();
    w.integer(s.Blocks.ResultBlockMaxLength).integer(s.Blocks.ResultBlockReserved).endLine();
    return w.data();
}

std::string controlData(AppState& s)
{
    TextRecordWriter w;
    w.integer(s.Control.NodeCount).integer(s.Control.ElementCount).integer(s.Control.MaterialSetCount);
    w.integer(s.CoordsPerNode)
        .integer(s.DofPerNode)
        .integer(s.NodesPerElement)
        .integer(s.Control.LoadCaseCount)
        .endLine();
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) w.integer(s.Cases.LoadCaseNumbers[i]).endLine();
    w.integer(s.Control.SystemType).integer(s.Control.MaxLoadRecords).endLine();
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) w.integer(s.Cases.LoadCaseMaxRecords[i]).endLine();
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) w.real(s.Cases.LoadFactors[i]).endLine();
    w.text(s.Control.ProjectTitle).endLine();
    w.text(s.clock().dateText()).endLine();
    w.text(s.Control.Engineer).endLine();
    w.text(s.Control.ForceUnit).endLine();
    w.text(s.Control.LengthUnit).endLine();
    return w.data();
}

std::string loadCaseData(const AppState& s)
{
    TextRecordWriter w;
    for (const auto& f : s.Current.LoadCaseFiles) w.text(f).endLine();
    for (int k = 1; k <= 4; ++k) w.integer(s.Current.LoadCaseCounts[k]).endLine();
    return w.data();
}

void checkRange(const std::string& name, int first, int last)
{
    if (first < 0 || last > StoreTop) throw Error("The data of " + name + " do not fit in the work store.", name);
}

} // namespace

// Where a project file is written: over an existing file of the same name in another
// letter case (a project made elsewhere), so that one name never stands twice.
fs::path writePath(const AppState& s, const std::string& name)
{
    const fs::path dir = s.projectDirectory();
    if (auto existing = common::findFile(dir, name)) return *existing;
    return dir / name;
}

std::string projectPath(const AppState& s, const std::string& name)
{
    if (auto p = common::findFile(s.projectDirectory(), name)) return p->string();
    return s.pathOf(name);
}

bool projectFileExists(const AppState& s, const std::string& name)
{
    return !name.empty() && common::findFile(s.projectDirectory(), name).has_value();
}

LoadCaseRecord readLoadCaseFile(const AppState& s, const std::string& name)
{
    TextRecordReader r = openText(s, name);
    return parseLoadCase(r, name);
}

void LoadTxt(AppState& s, const std::string& name, TxtKind kind)
{
    if (name.empty()) return;
    TextRecordReader r = openText(s, name);
    // Each loader reads the whole file before it assigns anything, so a damaged file
    // leaves the state as it was.
    switch (kind) {
    case MasterFile: loadMaster(s, r, name); break;
    case ControlFile: loadControl(s, r, name); break;
    case LoadCaseFile: {
        const LoadCaseRecord lc = parseLoadCase(r, name);
        s.Current.LoadCaseFiles = lc.files;
        s.Current.LoadCaseCounts = lc.counts;
        break;
    }
    }
}

void SaveTxt(AppState& s, const std::string& name, TxtKind kind)
{
    switch (kind) {
    case MasterFile:
        s.StatusTable[1].end = s.clock().timeText();
        writeText(s, name, masterData(s));
        break;
    case ControlFile: {
        std::int32_t m = 0;
        for (int i = 1; i <= s.Control.LoadCaseCount; ++i) m = std::max(m, s.Cases.LoadCaseMaxRecords[i]);
        s.Control.MaxLoadRecords = m;
        writeText(s, name, controlData(s));
        break;
    }
    case LoadCaseFile: {
        writeText(s, name, loadCaseData(s));
        bool anyFile = std::any_of(s.Current.LoadCaseFiles.begin() + 1, s.Current.LoadCaseFiles.end(),
                                   [](const std::string& f) { return !f.empty(); });
        // A case whose load-case file was first written without loads is no longer
        // pending, yet it must join the table once it has loads, or the solution would
        // silently leave them out.
        bool inTable = false;
        for (int i = 1; i <= s.Control.LoadCaseCount; ++i)
            inTable = inTable || s.Cases.LoadCaseNumbers[i] == s.Current.CurrentLoadCase;
        const bool valid = s.Current.CurrentLoadCase >= 1 && s.Current.CurrentLoadCase <= LoadCaseSlots;
        if ((s.Current.NewLoadCasePending || !inTable) && valid && anyFile && s.Control.LoadCaseCount < LoadCaseSlots) {
            ++s.Control.LoadCaseCount;
            s.Cases.LoadCaseNumbers[s.Control.LoadCaseCount] = static_cast<std::int16_t>(s.Current.CurrentLoadCase);
            s.Cases.LoadFactors[s.Control.LoadCaseCount] = 1.0;
            s.Cases.LoadCaseMaxRecords[s.Control.LoadCaseCount] = 0;
            s.Current.NewLoadCasePending = false;
        }
        if (s.Control.LoadCaseCount > 0) {
            for (int i = 1; i <= s.Control.LoadCaseCount; ++i)
                if (s.Cases.LoadCaseNumbers[i] == s.Current.CurrentLoadCase)
                    s.Cases.LoadCaseMaxRecords[i] =
                        *std::max_element(s.Current.LoadCaseCounts.begin() + 1, s.Current.LoadCaseCounts.end());
        }
        break;
    }
    }
}

void LoadData(AppState& s, const std::string& name, int count, DataKind kind)
{
    s.DataChanged = false;
    const int top = std::clamp(count, 0, StoreTop);
    if (kind == IntsFrom1) s.clearIntStore(0, top);
    else s.clearRealStore(0, top);
    if (name.empty()) return;
    const std::string path = projectPath(s, name);
    const int first = kind == RealsFrom0 ? 0 : 1;
    const std::size_t room = static_cast<std::size_t>(StoreTop - first + 1);
    if (kind == IntsFrom1) {
        auto items = readInts(path, room);
        std::copy(items.begin(), items.end(), s.IntStore.begin() + first);
    } else {
        auto items = readReals(path, room);
        std::copy(items.begin(), items.end(), s.RealStore.begin() + first);
    }
}

void SaveData(AppState& s, const std::string& name, int count, DataKind kind)
{
    const fs::path path = writePath(s, name);
    const int first = kind == RealsFrom0 ? 0 : 1;
    checkRange(name, first, count);
    if (kind == IntsFrom1)
        writeInts(path, std::span<const std::int32_t>(s.IntStore.data() + first,
                                                      static_cast<std::size_t>(std::max(count - first + 1, 0))));
    else
        writeReals(path, std::span<const double>(s.RealStore.data() + first,
                                                 static_cast<std::size_t>(std::max(count - first + 1, 0))));
    SaveControlAndDircectory(s);
}

void SaveControlAndDircectory(AppState& s)
{
    s.file(FileSlot::Control) = s.fileName(".cont");
    SaveTxt(s, s.file(FileSlot::Control), ControlFile);
    SaveTxt(s, s.fileName(".dirc"), MasterFile);
}

void ReadArrayFile(AppState& s, const std::string& name, int first, int last, ArrayKind kind)
{
    if (kind != RealArray && kind != IntegerArray) return;
    if (last < first) return;
    checkRange(name, first, last);
    const std::size_t want = static_cast<std::size_t>(last - first + 1);
    auto found = common::findFile(s.projectDirectory(), name);
    if (!found) throw Error("File not found: " + name, s.pathOf(name));
    auto incomplete = [&] {
        return Error("The file " + name + " is incomplete: it holds fewer items than the project needs.",
                     found->string());
    };
    // Only the leading items are needed; a longer file (an older, larger model) is fine.
    std::error_code ec;
    const auto size = fs::file_size(*found, ec);
    const std::size_t itemSize = kind == RealArray ? sizeof(double) : sizeof(std::int32_t);
    if (ec || size < want * itemSize) throw incomplete();
    std::ifstream in(*found, std::ios::binary);
    if (!in) throw Error("Cannot open file: " + name, found->string());
    char* dest = kind == RealArray ? reinterpret_cast<char*>(s.RealStore.data() + first)
                                   : reinterpret_cast<char*>(s.IntStore.data() + first);
    in.read(dest, static_cast<std::streamsize>(want * itemSize));
    if (static_cast<std::size_t>(in.gcount()) != want * itemSize) throw incomplete();
}

void WriteArrayFile(AppState& s, const std::string& name, int first, int last, ArrayKind kind)
{
    if (kind != RealArray && kind != IntegerArray) return;
    checkRange(name, first, std::max(first, last));
    const fs::path path = writePath(s, name);
    const std::size_t n = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
    if (kind == RealArray) writeReals(path, std::span<const double>(s.RealStore.data() + first, n));
    else writeInts(path, std::span<const std::int32_t>(s.IntStore.data() + first, n));
}

void openProject(AppState& s, const std::string& masterPath)
{
    fs::path p(masterPath);
    std::string dir = p.parent_path().string();
    if (dir.empty()) dir = ".";
    if (dir.back() != '/') dir += '/';
    s.clearModel();
    s.Project.ProjectDir = dir;
    // The base name runs to the first dot, as the project list names projects.
    const std::string file = p.filename().string();
    s.Project.ProjectName = file.substr(0, file.find('.'));
    s.Print.resetForProject();
    // What a writer that died here left behind is no one's now.
    common::removeLeftovers(dir);
    try {
        LoadTxt(s, p.filename().string(), MasterFile);
        if (s.file(FileSlot::Control).empty())
            throw Error("The master file " + p.filename().string() + " names no control file.", masterPath);
        LoadTxt(s, s.file(FileSlot::Control), ControlFile);
    } catch (...) {
        s.clearModel();
        throw;
    }
}

} // namespace vkr::store
