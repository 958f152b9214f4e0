/*
 * Reads a project's model and load files into 1-based arrays and checks them as far as the caller
 * asks. readArray is the one raw reader: it finds the file, measures it, refuses or zero-fills a
 * short file and reads the bytes straight into the array. readSlot adds the control file's count
 * for a model slot and the "no file yet" error, and readModelArrays decides for each ModelReading
 * whether files are required, whether short files are refused and which of the two damage checks
 * runs. Element-load files are read twice, first for their count item, then for the records it
 * announces.
 */
#include "store/ModelFiles.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "common/Numbers.h"
#include "store/ProjectFiles.h"

#include <cmath>
#include <fstream>

namespace vkr::store {

namespace fs = std::filesystem;

namespace {

// Every damage error carries the file's project path, so a message can point at the file.
Error damaged(const AppState& s, const std::string& name, const std::string& why)
{
    return Error("The file " + name + " is damaged: " + why, projectPath(s, name));
}

template <class T>
Array1<T> readArray(const AppState& s, const std::string& name, std::int64_t count, ShortFile shortFile,
                    bool wholeItems = true)
{
    // The array is sized before any reading, so an empty name, a non-positive count or a
    // zero-filled short file leaves zeros in the unread items; a negative count gives an empty
    // array.
    Array1<T> out(std::max<std::int64_t>(count, 0));
    if (name.empty() || count <= 0) return out;
    const auto found = common::findFile(s.projectDirectory(), name);
    if (!found) throw Error("File not found: " + name, s.pathOf(name));
    std::error_code ec;
    const auto bytes = fs::file_size(*found, ec);
    if (ec) throw Error("Cannot open file: " + name, found->string());
    // The division truncates: a 20-byte file of doubles holds 2 items, and its 4 leftover bytes
    // are caught below only when wholeItems is set.
    const auto available = static_cast<std::int64_t>(bytes / sizeof(T));
    // Checked before the read, so a damaged count never asks for more than the file holds.
    if (available < count && shortFile == ShortFile::Refuse)
        throw Error("The file " + name + " is incomplete: it holds fewer items than the project needs.",
                    found->string());
    if (wholeItems && bytes % sizeof(T) != 0) throw damaged(s, name, "its length is not a whole number of items.");
    // Only items that exist and are wanted are read: count 10 with 6 available reads 6 and leaves
    // items 7 to 10 at zero, and items past the count are never read.
    const std::int64_t n = std::min(available, count);
    std::ifstream in(*found, std::ios::binary);
    if (!in) throw Error("Cannot open file: " + name, found->string());
    const auto want = static_cast<std::streamsize>(n * static_cast<std::int64_t>(sizeof(T)));
    // The bytes go into the array unconverted, in the machine's own byte order.
    in.read(reinterpret_cast<char*>(out.items().data()), want);
    if (in.gcount() != want) throw Error("Cannot read file: " + name, found->string());
    return out;
}

// The model arrays' slots, counts and record sizes.
std::int64_t itemsOf(const AppState& s, FileSlot slot)
{
    switch (slot) {
    // Negative control counts count as zero, and the product is formed in 64 bits so a large node
    // count cannot overflow.
    case FileSlot::Coordinates: return std::int64_t{std::max(s.Control.NodeCount, 0)} * CoordsPerNode;
    case FileSlot::Elements: return std::int64_t{std::max(s.Control.ElementCount, 0)} * IntsPerElement;
    case FileSlot::Materials: return std::int64_t{std::max(s.Control.MaterialSetCount, 0)} * RealsPerMaterialSet;
    case FileSlot::Boundary: return std::int64_t{std::max(s.Control.NodeCount, 0)} * DofPerNode;
    default: return 0;
    }
}

const char* whatOf(FileSlot slot)
{
    switch (slot) {
    case FileSlot::Coordinates: return "coordinates";
    case FileSlot::Elements: return "element";
    case FileSlot::Materials: return "material sets";
    // Every slot not named above gets "boundary"; the text serves only the "no file yet" message.
    default: return "boundary";
    }
}

template <class T>
Array1<T> readSlot(const AppState& s, FileSlot slot, ShortFile shortFile, bool required)
{
    const std::string& name = s.file(slot);
    // Only a required slot with a nonzero count refuses an empty name; otherwise readArray turns
    // the empty name into zeros.
    if (name.empty() && required && itemsOf(s, slot) > 0)
        throw Error(std::string("The project has no ") + whatOf(slot) + " file yet: enter and save the " +
                        whatOf(slot) + " first.",
                    s.pathOf(s.fileName(".dirc")));
    return readArray<T>(s, name, itemsOf(s, slot), shortFile);
}

// A value that is not a finite number, a reference to nothing or an impossible count can
// only come from a damaged file; it would spread through every result without a sound.
bool usableCoordinate(double v) { return std::isfinite(v) && std::fabs(v) <= 1e30; }

// Throws at the first bad node or element rather than collecting them, and tests only what a
// drawing needs: usable coordinates and section counts from 0 to MaxStoredSections.
void checkDrawingModel(const AppState& s, const ModelArrays& m)
{
    const auto coords = m.coords();
    for (int k = 1; k <= m.nodes; ++k)
        if (!usableCoordinate(coords.x(k)) || !usableCoordinate(coords.y(k)))
            throw damaged(s, s.file(FileSlot::Coordinates),
                          "node " + std::to_string(k) + " has a coordinate that is not a usable number.");
    const auto el = m.elems();
    for (int k = 1; k <= m.elements; ++k)
        if (el.sections(k) < 0 || el.sections(k) > MaxStoredSections)
            throw damaged(s, s.file(FileSlot::Elements),
                          "element " + std::to_string(k) + " has " + std::to_string(el.sections(k)) +
                              " additional sections.");
}

// Adds to the drawing check: the first AnalysisMaterialValues values of each set must be finite,
// both end nodes must lie in 1..nodes, and the material set must lie in 0..materialSets.
void checkAnalysisModel(const AppState& s, const ModelArrays& m)
{
    checkDrawingModel(s, m);
    const auto sets = m.sets();
    for (int set = 1; set <= m.materialSets; ++set)
        for (int f = 1; f <= AnalysisMaterialValues; ++f)
            if (!std::isfinite(sets(set, f)))
                throw damaged(s, s.file(FileSlot::Materials),
                              "material set " + std::to_string(set) + " holds a value that is not a number.");
    const auto el = m.elems();
    const std::string& elemName = s.file(FileSlot::Elements);
    for (int k = 1; k <= m.elements; ++k) {
        const std::string e = "element " + std::to_string(k);
        for (std::int32_t node : {el.startNode(k), el.endNode(k)})
            if (node < 1 || node > m.nodes)
                throw damaged(s, elemName,
                              e + " refers to node " + std::to_string(node) + ", but the nodes are numbered 1 to " +
                                  std::to_string(m.nodes) + ".");
        if (el.materialSet(k) < 0 || el.materialSet(k) > m.materialSets)
            throw damaged(s, elemName,
                          e + " refers to material set " + std::to_string(el.materialSet(k)) +
                              ", but the material sets are numbered 1 to " + std::to_string(m.materialSets) + ".");
    }
}

template <class T>
Array1<T> readOrNothing(const AppState& s, FileSlot slot) noexcept
{
    // Any failure, a missing or damaged file included, becomes an all-zero array of the slot's
    // size, so the preview shows whatever files can be read.
    try {
        return readSlot<T>(s, slot, ShortFile::ZeroFill, false);
    } catch (...) {
        return Array1<T>(itemsOf(s, slot));
    }
}

} // namespace

Array1<double> readRealArray(const AppState& s, const std::string& name, std::int64_t count, ShortFile shortFile)
{
    return readArray<double>(s, name, count, shortFile);
}

Array1<std::int32_t> readIntArray(const AppState& s, const std::string& name, std::int64_t count, ShortFile shortFile)
{
    return readArray<std::int32_t>(s, name, count, shortFile);
}

ModelArrays readModelArrays(const AppState& s, ModelReading how)
{
    ModelArrays m;
    // Clamped at zero as in itemsOf, so each array's size and the views built on these counts
    // agree.
    m.nodes = std::max(s.Control.NodeCount, 0), m.elements = std::max(s.Control.ElementCount, 0),
    m.materialSets = std::max(s.Control.MaterialSetCount, 0);
    // Without a boundary file the boundary array stays all zeros.
    m.hasBoundaryFile = !s.file(FileSlot::Boundary).empty();
    if (how == ModelReading::Preview) {
        m.coordinates = readOrNothing<double>(s, FileSlot::Coordinates);
        m.elementRecords = readOrNothing<std::int32_t>(s, FileSlot::Elements);
        m.materials = readOrNothing<double>(s, FileSlot::Materials);
        m.boundary = readOrNothing<std::int32_t>(s, FileSlot::Boundary);
        return m;
    }
    const bool analysis = how == ModelReading::Analysis;
    // Analysis and Unchecked demand named files; Drawing and AsStored take an empty name as zeros,
    // and the boundary file is never demanded.
    const bool required = analysis || how == ModelReading::Unchecked;
    // Only AsStored zero-fills a short file; Analysis, Unchecked and Drawing refuse it.
    const ShortFile shortFile = how == ModelReading::AsStored ? ShortFile::ZeroFill : ShortFile::Refuse;
    m.coordinates = readSlot<double>(s, FileSlot::Coordinates, shortFile, required);
    m.elementRecords = readSlot<std::int32_t>(s, FileSlot::Elements, shortFile, required);
    m.materials = readSlot<double>(s, FileSlot::Materials, shortFile, required);
    m.boundary = readSlot<std::int32_t>(s, FileSlot::Boundary, shortFile, false);
    // Unchecked runs neither check, so the model check sees values as stored and can list every
    // problem.
    if (analysis) checkAnalysisModel(s, m);
    if (how == ModelReading::Drawing) checkDrawingModel(s, m);
    return m;
}

Array1<std::int32_t> readElementRecords(const AppState& s, ShortFile shortFile)
{
    // A refused short file also means the file must be named.
    return readSlot<std::int32_t>(s, FileSlot::Elements, shortFile, shortFile == ShortFile::Refuse);
}

std::string loadCaseTitle(const AppState& s, int caseNumber)
{
    // An out-of-range case or a missing file gives an empty title, though a damaged load-case file
    // still throws.
    if (caseNumber < 1 || caseNumber > LoadCaseSlots) return {};
    const std::string& name = s.loadCaseFile(caseNumber);
    if (!projectFileExists(s, name)) return {};
    return readLoadCaseFile(s, name).title();
}

Array1<double> readNodalValues(const AppState& s, const std::string& name, std::int32_t nodes, ShortFile shortFile)
{
    // Zeros filled in for a short file pass the finiteness test below.
    Array1<double> values = readArray<double>(s, name, std::int64_t{std::max(nodes, 0)} * DofPerNode, shortFile);
    for (double v : values.items())
        if (!std::isfinite(v)) throw damaged(s, name, "it holds a value that is not a number.");
    return values;
}

std::vector<ElementLoad> readElementLoads(const AppState& s, const std::string& name, LoadKind kind,
                                          std::optional<std::int32_t> listed, std::int32_t elements)
{
    std::vector<ElementLoad> out;
    if (name.empty()) return out;
    const int r = loadRecordSize(kind);
    // The count item first: it says how much of the file to read.
    const Array1<double> head = readArray<double>(s, name, 1, ShortFile::Refuse, false);
    const double c = head[1];
    // The negated test also rejects NaN, the floor test rejects 2.5, and StoreTop rejects infinity
    // and huge counts before the cast.
    if (!(c >= 0) || c != std::floor(c) || c > StoreTop)
        throw damaged(s, name, "its record count is not a number of records.");
    const auto count = static_cast<std::int32_t>(c);
    // Fewer records than listed are accepted; without `listed` there is no limit here.
    if (listed && count > *listed)
        throw damaged(s, name,
                      "it holds " + std::to_string(count) + " records where its load-case file lists " +
                          std::to_string(*listed) + ".");
    const Array1<double> items =
        readArray<double>(s, name, ElementLoadsView<>::itemCount(kind, count), ShortFile::Refuse);
    // The pointer is shifted one item so the view's record 1 starts after the count item.
    const ElementLoadsView<const double> view(items.beforeFirst() + 1, kind);
    out.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 1; k <= count; ++k) {
        ElementLoad load;
        // Element numbers are stored as reals and rounded half to even: 2.5 gives 2, 3.5 gives 4.
        load.element = common::roundHalfEven(view.element(k));
        load.value = view.value(k);
        // Only kinds with three-item records carry a distance; the others keep 0.
        load.distance = r == 3 ? view.distance(k) : 0.0;
        if (!std::isfinite(view.element(k)) || !std::isfinite(load.value) || !std::isfinite(load.distance))
            throw damaged(s, name, "record " + std::to_string(k) + " holds a value that is not a number.");
        // AllElements always passes, and `elements` 0 skips the range test.
        if (elements > 0 && load.element != AllElements && (load.element < 1 || load.element > elements))
            throw damaged(s, name,
                          "record " + std::to_string(k) + " names element " + std::to_string(load.element) +
                              ", but the elements are numbered 1 to " + std::to_string(elements) + ".");
        out.push_back(load);
    }
    return out;
}

} // namespace vkr::store
