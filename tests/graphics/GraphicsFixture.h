#pragma once
#include "store/AppState.h"
#include "support/RecordingCanvas.h"
#include "support/TestSupport.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A small project written file by file, with result files made by hand.
namespace vkr::test {

using Op = ui::RecordingCanvas::Op;
using Kind = ui::RecordingCanvas::Kind;

struct SectionTVM {
    double t = 0, v = 0, m = 0;
};

class GridFixture {
public:
    explicit GridFixture(const std::string& name = "GRID")
    {
        prepareProject(s, dir, name);
        s.Control.ForceUnit = "KG";
        s.Control.LengthUnit = "M";
    }

    fs::path path(const std::string& ext) const { return dir.path() / (s.Project.ProjectName + ext); }

    void nodes(const std::vector<std::pair<double, double>>& xy)
    {
        std::vector<double> items;
        for (auto [x, y] : xy) items.push_back(x), items.push_back(y);
        writeDoubles(path(".coor"), items);
        s.FileTable[1] = s.fileName(".coor");
        s.Control.NodeCount = static_cast<int>(xy.size());
    }

    // first node, second node, material set, hinge code, additional sections
    void elements(const std::vector<std::array<int, 5>>& records)
    {
        std::vector<std::int32_t> items;
        for (const auto& r : records) items.insert(items.end(), r.begin(), r.end());
        writeInt32s(path(".elem"), items);
        s.FileTable[2] = s.fileName(".elem");
        s.Control.ElementCount = static_cast<int>(records.size());
    }

    void boundary(const std::vector<std::array<int, 3>>& codes)
    {
        std::vector<std::int32_t> items;
        for (const auto& c : codes) items.insert(items.end(), c.begin(), c.end());
        writeInt32s(path(".boun"), items);
        s.FileTable[4] = s.fileName(".boun");
    }

    // A load case in the table with its load-case file (title only).
    void loadCase(int number, double factor, const std::string& title)
    {
        ++s.Control.LoadCaseCount;
        s.Cases.LoadCaseNumbers[static_cast<std::size_t>(s.Control.LoadCaseCount)] = static_cast<std::int16_t>(number);
        s.Cases.LoadFactors[static_cast<std::size_t>(s.Control.LoadCaseCount)] = factor;
        const std::string lc = s.fileName(".lc" + store::caseSuffix(number));
        writeFile(dir.path() / lc,
                  crlf({"\"" + title + "\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "0", "0", "0", "0"}));
        s.FileTable[static_cast<std::size_t>(number + 4)] = lc;
    }

    // 3N displacements: w, rotation about X, rotation about Y per node.
    void displacements(const std::string& ext, const std::vector<double>& values) { writeDoubles(path(ext), values); }

    // The element-result block table: the last element of each block.
    void blocks(const std::vector<int>& ends)
    {
        s.Blocks.ResultBlockCount = static_cast<int>(ends.size());
        for (std::size_t j = 0; j < ends.size(); ++j) s.Blocks.ResultBlockEnds[j + 1] = ends[j];
    }

    // One element's force record: T, V, M per section, then its length.
    static std::vector<double> record(const std::vector<SectionTVM>& sections, double length)
    {
        std::vector<double> r;
        for (const auto& x : sections) r.push_back(x.t), r.push_back(x.v), r.push_back(x.m);
        r.push_back(length);
        return r;
    }

    // A block file (".s0101", ".scb01", ...): the count item, then the records.
    void forceBlock(const std::string& ext, const std::vector<std::vector<double>>& records)
    {
        std::vector<double> items{0.0};
        for (const auto& r : records) items.insert(items.end(), r.begin(), r.end());
        items[0] = static_cast<double>(items.size() - 1);
        writeDoubles(path(ext), items);
    }

    TempDir dir;
    store::AppState s;
};

inline std::vector<Op> opsOf(const ui::RecordingCanvas& c, Kind kind) { return c.opsOf(kind); }

// The first text drawn with these characters (and colour, when given).
inline std::optional<Op> findText(const ui::RecordingCanvas& c, const std::string& text,
                                  std::optional<ui::Rgb> color = std::nullopt)
{
    for (const auto& op : c.ops())
        if (op.kind == Kind::Text && op.text == text && (!color || op.color == *color)) return op;
    return std::nullopt;
}

} // namespace vkr::test
