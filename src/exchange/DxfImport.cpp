/*
 * Turns drawn 2-D segments into a frame model. It drops lines no longer than the tolerance, cuts
 * segments where they cross or overlap, and merges points within the tolerance into nodes. It then
 * numbers the nodes by position, gives each layer a material set and writes notes for the user.
 * The stages share vectors: the cut fractions of each segment feed the NodeMerger, whose points
 * and pieces are then renumbered into the model. importDxf reads the file, maps the header's unit
 * code to a unit name and adds notes on arcs and skipped entities.
 */
#include "exchange/DxfImport.h"

#include "common/Error.h"
#include "exchange/DxfReader.h"
#include "store/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <unordered_map>

namespace vkr::exchange {

namespace {

const char* unitOf(int insUnits)
{
    // Only codes 1, 2, 4, 5 and 6 have a name. Any other code gives nullptr, and the caller then
    // falls back to m.
    switch (insUnits) {
    case 1: return "in";
    case 2: return "ft";
    case 4: return "mm";
    case 5: return "cm";
    case 6: return "m";
    default: return nullptr;
    }
}

struct Point {
    double x, y;
};

// The z part of the 2-D cross product: zero for parallel vectors, and equal to |a|·|b|·sinθ
// otherwise.
double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

std::string number(double v)
{
    char buf[32];
    // %g keeps six significant digits, e.g. 1e-06 or 0.001.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Joins points within `tol` of an earlier one, by a grid of cells `tol` wide.
class NodeMerger {
public:
    NodeMerger(double tol, double cell) : m_tol(tol), m_cell(cell) {}
    // Cells are as wide as the tolerance, so any point within it lies in p's cell or one of the
    // eight around it, and only those are searched. The first match, not the nearest, is returned
    // and counted as a merge. Otherwise p becomes a new point, filed under its own cell.
    int add(Point p)
    {
        const long long cx = cellOf(p.x), cy = cellOf(p.y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto it = m_cells.find(key(cx + dx, cy + dy));
                if (it == m_cells.end()) continue;
                for (int n : it->second) {
                    const double ex = points[static_cast<std::size_t>(n)].x - p.x,
                                 ey = points[static_cast<std::size_t>(n)].y - p.y;
                    if (std::sqrt(ex * ex + ey * ey) <= m_tol) {
                        ++merged;
                        return n;
                    }
                }
            }
        points.push_back(p);
        const int n = static_cast<int>(points.size()) - 1;
        m_cells[key(cx, cy)].push_back(n);
        return n;
    }
    std::vector<Point> points;
    int merged = 0;

private:
    long long cellOf(double v) const { return static_cast<long long>(std::floor(v / m_cell)); }
    // The map key is the text "cx,cy", e.g. "-3,12".
    static std::string key(long long a, long long b) { return std::to_string(a) + "," + std::to_string(b); }
    double m_tol, m_cell;
    std::unordered_map<std::string, std::vector<int>> m_cells;
};

} // namespace

DxfResult gridFromSegments(const std::vector<DxfSegment>& input, const std::string& lengthUnit,
                           const DxfOptions& options)
{
    if (input.empty()) throw Error("The drawing holds no LINE or LWPOLYLINE entity: there is no grid to import.");
    double minX = input[0].x1, maxX = minX, minY = input[0].y1, maxY = minY;
    for (const DxfSegment& s : input) {
        for (double v : {s.x1, s.x2, s.y1, s.y2})
            if (!std::isfinite(v)) throw Error("The drawing holds a line with a coordinate that is not a number.");
        minX = std::min({minX, s.x1, s.x2}), maxX = std::max({maxX, s.x1, s.x2});
        minY = std::min({minY, s.y1, s.y2}), maxY = std::max({maxY, s.y1, s.y2});
    }
    const double extent = std::max(maxX - minX, maxY - minY);
    // Without a given tolerance it is one millionth of the larger side of the bounding box, e.g.
    // 0.00005 for a drawing 50 m wide.
    const double tol = options.tolerance.value_or(1e-6 * extent);

    std::vector<DxfSegment> segs;
    int zeroLength = 0;
    for (const DxfSegment& s : input) {
        // Segments no longer than the tolerance are counted and dropped. With a zero tolerance
        // only exact zero-length segments go, so a drawing whose points all coincide ends at the
        // error below.
        if (std::hypot(s.x2 - s.x1, s.y2 - s.y1) <= tol) ++zeroLength;
        else segs.push_back(s);
    }
    if (segs.empty())
        throw Error("Every line of the drawing has zero length (within the tolerance " + number(tol) +
                    "): there is no grid to import.");

    // Split points along each segment, as fractions of its length.
    std::vector<std::vector<double>> cuts(segs.size());
    // A sweep: segments are sorted by their left x, so each is compared only with later ones whose
    // left end lies within its own x span plus tol.
    std::vector<std::size_t> order(segs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto lo = [&](std::size_t i) { return std::min(segs[i].x1, segs[i].x2); };
    auto hi = [&](std::size_t i) { return std::max(segs[i].x1, segs[i].x2); };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lo(a) < lo(b); });
    int crossings = 0;
    // A fraction t of segment i that lies inside it (not within tol of an end) is a cut.
    std::size_t cutCount = 0;
    auto cutAt = [&](std::size_t i, double t) {
        const double len = std::hypot(segs[i].x2 - segs[i].x1, segs[i].y2 - segs[i].y1);
        // A cut is made only more than tol from both ends. On a segment 10 long with tol 0.01, t =
        // 0.0005 lies 0.005 from the start and is no cut; that end joins other lines through the
        // node merger.
        if (t * len > tol && (1.0 - t) * len > tol) {
            // Every node inside a line comes from at most two cuts: past the node limit no
            // grid can hold them, and finding the rest would only cost time and memory.
            if (++cutCount > 2 * static_cast<std::size_t>(store::MaxNodes))
                throw Error("The drawing's lines meet inside one another at more than " +
                            std::to_string(store::MaxNodes) + " points: more nodes than a project can hold (" +
                            std::to_string(store::MaxNodes) + ").");
            cuts[i].push_back(t);
            return true;
        }
        return false;
    };
    for (std::size_t a = 0; a < order.size(); ++a) {
        const std::size_t i = order[a];
        const DxfSegment& s = segs[i];
        for (std::size_t b = a + 1; b < order.size() && lo(order[b]) <= hi(i) + tol; ++b) {
            const std::size_t j = order[b];
            const DxfSegment& u = segs[j];
            // Pairs whose y ranges are more than tol apart cannot meet and are skipped.
            if (std::min(u.y1, u.y2) > std::max(s.y1, s.y2) + tol || std::max(u.y1, u.y2) < std::min(s.y1, s.y2) - tol)
                continue;
            const double rx = s.x2 - s.x1, ry = s.y2 - s.y1, qx = u.x2 - u.x1, qy = u.y2 - u.y1;
            const double lr = std::hypot(rx, ry), lq = std::hypot(qx, qy);
            const double denom = cross(rx, ry, qx, qy);
            const double wx = u.x1 - s.x1, wy = u.y1 - s.y1;
            // The lines count as not parallel when |sinθ| exceeds 1e-12, since denom = lr·lq·sinθ.
            // t and v are the fractions along s and u where the lines meet.
            if (std::fabs(denom) > 1e-12 * lr * lq) {
                const double t = cross(wx, wy, qx, qy) / denom, v = cross(wx, wy, rx, ry) / denom;
                // An intersection more than tol beyond an end of either segment is rejected, with
                // the distance measured in length rather than as a fraction. A point within tol is
                // clamped into [0, 1] before cutting.
                if (t * lr < -tol || (t - 1.0) * lr > tol || v * lq < -tol || (v - 1.0) * lq > tol) continue;
                const bool ci = cutAt(i, std::clamp(t, 0.0, 1.0));
                const bool cj = cutAt(j, std::clamp(v, 0.0, 1.0));
                // A crossing is counted only when the point lies inside both lines. A T junction,
                // where one line ends on another, cuts only one line and is not counted.
                if (ci && cj) ++crossings;
            } else if (std::fabs(cross(wx, wy, rx, ry)) / lr <= tol) {
                // Collinear and overlapping: each cut at the other's end points inside it.
                auto fraction = [](const DxfSegment& g, double px, double py) {
                    // Projects the point onto g and returns its fraction of g's length, i.e. the
                    // dot product over the squared length.
                    const double gx = g.x2 - g.x1, gy = g.y2 - g.y1;
                    return ((px - g.x1) * gx + (py - g.y1) * gy) / (gx * gx + gy * gy);
                };
                // Each end of u strictly inside s becomes a cut of s, and the same holds the other
                // way below. cutAt still drops cuts within tol of an end.
                for (auto [px, py] : {std::pair{u.x1, u.y1}, std::pair{u.x2, u.y2}}) {
                    const double t = fraction(s, px, py);
                    if (t > 0.0 && t < 1.0) cutAt(i, t);
                }
                for (auto [px, py] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                    const double t = fraction(u, px, py);
                    if (t > 0.0 && t < 1.0) cutAt(j, t);
                }
            }
        }
    }

    // With a zero tolerance the cell width is one billionth of the extent (of 1 at least), which
    // avoids dividing by zero; only identical points then merge.
    const double cell = tol > 0.0 ? tol : std::max(extent, 1.0) * 1e-9;
    NodeMerger merger(tol, cell);
    struct Piece {
        int n1, n2;
        std::string layer;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < segs.size(); ++i) {
        // A segment's cuts plus its two ends, sorted, give its pieces in order: cuts {0.5} give 0,
        // 0.5 and 1, so two pieces. Neighbouring fractions that merge into one node, such as a cut
        // found twice, give no piece.
        std::vector<double> t = cuts[i];
        t.push_back(0.0), t.push_back(1.0);
        std::sort(t.begin(), t.end());
        const DxfSegment& s = segs[i];
        int prev = -1;
        for (double f : t) {
            const int n = merger.add({s.x1 + f * (s.x2 - s.x1), s.y1 + f * (s.y2 - s.y1)});
            if (prev >= 0 && n != prev) pieces.push_back({prev, n, s.layer});
            prev = n;
        }
    }

    // Number the nodes along the drawing's longer direction, across it within a line, so
    // the profile stays about as wide as the drawing is short.
    const bool alongX = maxX - minX >= maxY - minY;
    std::vector<int> byPlace(merger.points.size());
    for (std::size_t k = 0; k < byPlace.size(); ++k) byPlace[k] = static_cast<int>(k);
    auto placeKey = [&](int n) {
        const Point& p = merger.points[static_cast<std::size_t>(n)];
        const double along = alongX ? p.x : p.y, across = alongX ? p.y : p.x;
        // Points closer than the tolerance along the drawing belong to one line.
        const double lane = tol > 0.0 ? std::round(along / (10.0 * tol)) : along;
        return std::pair{lane, across};
    };
    std::sort(byPlace.begin(), byPlace.end(), [&](int a, int b) { return placeKey(a) < placeKey(b); });
    // Maps a merger index to its node number, which runs from 1 in sorted order.
    std::vector<int> numberOf(merger.points.size());
    for (std::size_t k = 0; k < byPlace.size(); ++k)
        numberOf[static_cast<std::size_t>(byPlace[k])] = static_cast<int>(k) + 1;

    // Layers to material sets: those the user named, the others in order of appearance.
    std::map<std::string, int> setOf = options.layerSets;
    std::set<int> used;
    for (const auto& [layer, set] : setOf) used.insert(set);
    int next = 1;
    std::vector<std::string> layerOrder;
    for (const DxfSegment& s : segs)
        if (std::find(layerOrder.begin(), layerOrder.end(), s.layer) == layerOrder.end()) layerOrder.push_back(s.layer);
    for (const std::string& layer : layerOrder)
        if (!setOf.contains(layer)) {
            while (used.contains(next)) ++next;
            setOf[layer] = next;
            used.insert(next);
        }

    DxfResult r;
    ProjectModel& m = r.model;
    m.name = options.name;
    m.lengthUnit = lengthUnit;
    // Nodes are pushed in sorted order, so model node k+1 is the point that numberOf gives k+1.
    for (std::size_t k = 0; k < byPlace.size(); ++k) {
        const Point& p = merger.points[static_cast<std::size_t>(byPlace[k])];
        m.nodes.push_back({static_cast<int>(k) + 1, p.x, p.y, {}});
    }
    std::set<std::pair<int, int>> seen;
    int duplicates = 0;
    std::map<int, int> elementsPerSet;
    for (const Piece& piece : pieces) {
        const int a = numberOf[static_cast<std::size_t>(piece.n1)], b = numberOf[static_cast<std::size_t>(piece.n2)];
        // A later piece joining the same two nodes, in either direction, is dropped, and the first
        // piece's layer wins.
        if (!seen.insert({std::min(a, b), std::max(a, b)}).second) {
            ++duplicates;
            continue;
        }
        const int set = setOf.at(piece.layer);
        ++elementsPerSet[set];
        m.elements.push_back({static_cast<int>(m.elements.size()) + 1, {a, b}, set, 0, 0});
    }
    // A stable sort by the smaller node number, followed by renumbering from 1, makes element
    // numbers follow the node order. Ties keep the order of the pieces.
    std::stable_sort(m.elements.begin(), m.elements.end(), [](const ElementData& x, const ElementData& y) {
        return std::min(x.nodes[0], x.nodes[1]) < std::min(y.nodes[0], y.nodes[1]);
    });
    for (std::size_t e = 0; e < m.elements.size(); ++e) m.elements[e].number = static_cast<int>(e) + 1;
    // The material count is the highest set number in use, including user-named sets with no
    // elements. Gaps in the numbering also get placeholder materials.
    const int sets = used.empty() ? 0 : *used.rbegin();
    for (int k = 1; k <= sets; ++k) m.materials.push_back({k});

    r.notes.push_back(std::to_string(m.nodes.size()) + " nodes and " + std::to_string(m.elements.size()) +
                      " elements from " + std::to_string(input.size()) + " lines (tolerance " + number(tol) + " " +
                      lengthUnit + ").");
    if (crossings) r.notes.push_back(std::to_string(crossings) + " crossings of lines became nodes.");
    if (merger.merged)
        r.notes.push_back(std::to_string(merger.merged) + " end points were merged with a node within the tolerance.");
    if (zeroLength) r.notes.push_back(std::to_string(zeroLength) + " zero-length lines were left out.");
    if (duplicates) r.notes.push_back(std::to_string(duplicates) + " lines lying over others were left out.");
    for (const auto& [layer, set] : setOf) {
        // A note is written for each set that has elements or that the user named.
        if (!elementsPerSet.contains(set) && !options.layerSets.contains(layer)) continue;
        r.notes.push_back(
            "Material set " + std::to_string(set) + " (layer \"" + layer + "\", " +
            std::to_string(elementsPerSet[set]) +
            " elements) is a placeholder with E, A, I, G and J = 0: enter its properties before solving.");
    }
    r.notes.push_back("No node is supported yet: enter the supports before solving.");
    return r;
}

DxfResult importDxf(const std::string& path, const DxfOptions& options)
{
    std::error_code ec;
    // A missing path fails here, before the reader runs.
    if (!std::filesystem::is_regular_file(path, ec)) throw Error("File not found: " + path, path);
    const DxfDrawing c = readDxfFile(path);
    const char* unit = unitOf(c.insUnits);
    // The model takes m when the header gives no known unit code.
    DxfResult r = gridFromSegments(c.segments, unit ? unit : "m", options);
    if (unit) r.notes.push_back(std::string("The length unit is ") + unit + ", from the drawing's header.");
    else r.notes.push_back("The drawing names no length unit: the project takes m. The force unit is kN.");
    if (c.arcs) r.notes.push_back(std::to_string(c.arcs) + " polyline arcs were taken as straight lines.");
    if (c.skippedEntities) r.notes.push_back(std::to_string(c.skippedEntities) + " arcs and circles were left out.");
    return r;
}

} // namespace vkr::exchange
