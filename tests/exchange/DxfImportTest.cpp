#include "app/cli/Options.h"
#include "support/ExchangeFixture.h"

#include "common/Error.h"
#include "exchange/DxfImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace vkr;
using namespace vkr::test;

namespace {

// A DXF text file: an optional header with $INSUNITS, then the entities given.
std::string dxf(const std::string& entities, int insUnits = -1)
{
    std::string s;
    if (insUnits >= 0) s += "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n" + std::to_string(insUnits) + "\n0\nENDSEC\n";
    s += "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
    return s;
}

std::string text(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.12g", v);
    return buf;
}

std::string line(const std::string& layer, double x1, double y1, double x2, double y2)
{
    auto n = [](double v) { return text(v); };
    return "0\nLINE\n8\n" + layer + "\n10\n" + n(x1) + "\n20\n" + n(y1) + "\n30\n0.0\n11\n" + n(x2) + "\n21\n" + n(y2) +
           "\n31\n0.0\n";
}

std::string polyline(const std::string& layer, const std::vector<std::pair<double, double>>& points, bool closed)
{
    std::string s = "0\nLWPOLYLINE\n8\n" + layer + "\n90\n" + std::to_string(points.size()) + "\n70\n" +
                    (closed ? "1" : "0") + "\n";
    for (auto [x, y] : points) s += "10\n" + text(x) + "\n20\n" + text(y) + "\n";
    return s;
}

using Edge = std::pair<std::pair<double, double>, std::pair<double, double>>;

// Elements as unordered pairs of end coordinates with their set, independent of numbering.
std::set<std::pair<Edge, int>> edges(const exchange::ProjectModel& m)
{
    std::set<std::pair<Edge, int>> out;
    for (const auto& e : m.elements) {
        const auto& a = m.nodes[static_cast<std::size_t>(e.nodes[0] - 1)];
        const auto& b = m.nodes[static_cast<std::size_t>(e.nodes[1] - 1)];
        std::pair pa{a.x, a.y}, pb{b.x, b.y};
        out.insert({{std::min(pa, pb), std::max(pa, pb)}, e.material});
    }
    return out;
}

// Two layers: BEAMS has the 10 m line along y = 0 and a line up the right edge; COLS has
// a line crossing the first at (4, 0) without a common point, and an open polyline
// (0,5)-(10,5)-(10,0) whose corner lies a hair (1e-9) off the BEAMS line's end and whose
// last leg repeats that line.
TEST(DxfImport, CrossingsDuplicatesLayersAndAPolyline)
{
    TempDir dir;
    const std::string text = dxf(line("BEAMS", 0, 0, 10, 0) + line("BEAMS", 10, 0, 10, 5) + line("COLS", 4, -2, 4, 5) +
                                     polyline("COLS", {{0, 5}, {10, 5.000000001}, {10, 0}}, false),
                                 6);
    writeFile(dir.path() / "plan.dxf", text);
    const exchange::DxfResult r = exchange::importDxf((dir.path() / "plan.dxf").string(), {});
    const exchange::ProjectModel& m = r.model;
    EXPECT_EQ(m.lengthUnit, "m");
    // Nodes: (0,0) (4,0) (10,0) (4,-2) (4,5) (0,5) (10,5).
    ASSERT_EQ(m.nodes.size(), 7u);
    // The BEAMS line is cut at x = 4, the COLS line at y = 0 and y = 5 (it meets the
    // polyline there); the right-edge line and the polyline's last leg lie on each other
    // and count once.
    const std::set<std::pair<Edge, int>> expected{
        {{{0, 0}, {4, 0}}, 1}, {{{4, 0}, {10, 0}}, 1}, {{{10, 0}, {10, 5}}, 1}, {{{4, -2}, {4, 0}}, 2},
        {{{4, 0}, {4, 5}}, 2}, {{{0, 5}, {4, 5}}, 2},  {{{4, 5}, {10, 5}}, 2},
    };
    EXPECT_EQ(edges(m), expected);
    ASSERT_EQ(m.materials.size(), 2u);
    EXPECT_FALSE(m.materials[0].entered());
    std::string notes;
    for (const auto& n : r.notes) notes += n + "\n";
    EXPECT_NE(notes.find("Material set 1 (layer \"BEAMS\", 3 elements)"), std::string::npos) << notes;
    EXPECT_NE(notes.find("Material set 2 (layer \"COLS\", 4 elements)"), std::string::npos) << notes;
    EXPECT_NE(notes.find("lines lying over others were left out"), std::string::npos) << notes;
}

TEST(DxfImport, LayerSetsUnitsAndTheCommand)
{
    TempDir dir;
    writeFile(dir.path() / "g.dxf", dxf(line("A", 0, 0, 5000, 0) + line("B", 0, 0, 0, 3000) +
                                            polyline("B", {{0, 3000}, {5000, 3000}, {5000, 0}}, false),
                                        4));
    const CommandRun r = runCommand(vkr::cli::importDxfCommand, {(dir.path() / "g.dxf").string(), dir.dir(), "--name",
                                                                 "PLAN", "--layer-sets", "B=3"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("placeholder"), std::string::npos) << r.out;
    store::AppState s;
    store::openProject(s, (dir.path() / "PLAN.dirc").string());
    EXPECT_EQ(s.Control.LengthUnit, "mm");
    EXPECT_EQ(s.Control.NodeCount, 4);
    EXPECT_EQ(s.Control.ElementCount, 4);
    EXPECT_EQ(s.Control.MaterialSetCount, 3); // B to set 3 as asked, A to the first free set
    const auto el = store::readElementRecords(s, store::ShortFile::Refuse);
    std::multiset<int> sets;
    for (int e = 1; e <= 4; ++e) sets.insert(el[static_cast<std::int64_t>(store::IntsPerElement) * (e - 1) + 3]);
    EXPECT_EQ(sets, (std::multiset<int>{1, 3, 3, 3}));
}

TEST(DxfImport, DrawingsWithoutAGridAreRefused)
{
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {dxf("0\nCIRCLE\n8\n0\n10\n1.0\n20\n1.0\n40\n2.0\n"), "holds no LINE or LWPOLYLINE"},
        {dxf(line("0", 1, 1, 1, 1) + line("0", 2, 2, 2, 2)), "Every line of the drawing has zero length"},
        {"this is not a drawing\n\x01\x02 at all",
         "cannot be read: line 1: \"this is not a drawin\" is not a group code."},
        // Cut off inside the LINE: the reader says where, rather than take what it had.
        {dxf(line("0", 0, 0, 1, 0)).substr(0, 60), "has no value (the file ends)."},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir.path() / "x.dxf", c.text);
        const CommandRun r =
            runCommand(vkr::cli::importDxfCommand, {(dir.path() / "x.dxf").string(), dir.dir(), "--name", "X"});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(snapshot(dir.path()).size(), 1u);
    }
    EXPECT_EQ(runCommand(vkr::cli::importDxfCommand, {"a.dxf", "dir", "--tolerance", "-1"}).code, 2);
    EXPECT_EQ(runCommand(vkr::cli::importDxfCommand, {"a.dxf", "dir", "--layer-sets", "A=0"}).code, 2);
}

} // namespace
