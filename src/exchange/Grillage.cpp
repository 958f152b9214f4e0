/*
 * Builds a grillage deck model from parameters: girders run along x at cumulative spacings in y,
 * cross beams stand at stations along each span, supports sit on the lines between spans, and load
 * cases are placed on girders and nodes. grillageFromJson, or parseGrillageJson from text, reads
 * and checks the JSON fields into GrillageParameters and gathers every problem before throwing
 * ModelProblems; parseSupportLines reads the compact support text of the command line.
 * generateGrillage checks ranges and references with parameterProblems, lays out stations and
 * offsets with layoutOf, and numbers nodes and elements through Layout so that node n is stored at
 * m.nodes[n - 1].
 */
#include "exchange/Grillage.h"

#include "exchange/JsonFields.h"
#include "exchange/JsonModel.h"
#include "exchange/ModelCheck.h"
#include "exchange/ProjectTransfer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

namespace vkr::exchange {

namespace {

// "spans", 2 gives "spans[2]"; nested calls build paths such as
// "load_cases[0].line_loads[1].girders[3]".
std::string at(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Stations run from x = 0 to the deck's length, and the station at a span's end is shared by both
// spans it joins.
struct Layout {
    std::vector<double> station; // distance along the girders of each node line
    std::vector<int> spanStart;  // station index where span s (0-based) begins; one more at the end
    std::vector<double> offset;  // y of each girder
    bool acrossFirst = true;     // number the nodes of one transverse line together
    int stations() const { return static_cast<int>(station.size()); }
    int girders() const { return static_cast<int>(offset.size()); }
    // Numbers fill 1 to stations × girders with no gaps. With 3 girders and 5 stations the
    // numbering goes across first, so node(2, 1) = 2 × 3 + 1 + 1 = 8; with more girders than
    // stations it runs along each girder instead.
    int node(int k, int j) const { return acrossFirst ? k * girders() + j + 1 : j * stations() + k + 1; }
};

std::vector<std::string> parameterProblems(const GrillageParameters& p)
{
    // Every problem is collected, not just the first. Tests written as !(x > 0) refuse NaN as
    // well.
    std::vector<std::string> out;
    auto add = [&](const std::string& path, const std::string& why) { out.push_back(path + ": " + why); };
    if (p.spans.empty()) add("spans", "give at least one span");
    for (std::size_t i = 0; i < p.spans.size(); ++i)
        if (!(p.spans[i] > 0.0)) add(at("spans", i), "must be a positive length");
    for (std::size_t i = 0; i < p.spacings.size(); ++i)
        if (!(p.spacings[i] > 0.0)) add(at("girder_spacings", i), "must be a positive length");
    // NaN fails here too, and the bound keeps the tangent used for the skew shift finite.
    if (!(std::fabs(p.skewDegrees) < 80.0)) add("skew", "must lie between -80 and 80 degrees");
    // Zero means no spacing is given, and the per-span count decides.
    if (p.transverseSpacing < 0.0) add("transverse_spacing", "must be a positive length");
    if (p.transversePerSpan < 0 || p.transversePerSpan > 1000)
        add("transverse_per_span", "must be a whole number from 0 to 1000");
    // There are spans + 1 support lines, so two spans have three.
    const std::size_t lines = p.spans.size() + 1;
    if (p.supports.size() != 1 && p.supports.size() != lines)
        add("supports", "give one support for every line, or one per support line (" + std::to_string(lines) + ")");
    const int girders = static_cast<int>(p.spacings.size()) + 1;
    for (std::size_t c = 0; c < p.cases.size(); ++c) {
        const GrillageCase& lc = p.cases[c];
        const std::string cp = at("load_cases", c);
        for (std::size_t l = 0; l < lc.lineLoads.size(); ++l)
            for (std::size_t g = 0; g < lc.lineLoads[l].girders.size(); ++g) {
                const int girder = lc.lineLoads[l].girders[g];
                if (girder < 1 || girder > girders)
                    add(at(at(cp + ".line_loads", l) + ".girders", g), "girder " + std::to_string(girder) +
                                                                           " does not exist (the deck has " +
                                                                           std::to_string(girders) + " girders)");
            }
        for (std::size_t n = 0; n < lc.nodalLoads.size(); ++n) {
            const GrillageNodalLoad& q = lc.nodalLoads[n];
            const std::string np = at(cp + ".nodal_loads", n);
            if (q.span < 1 || q.span > static_cast<int>(p.spans.size()))
                add(np + ".span", "span " + std::to_string(q.span) + " does not exist (the deck has " +
                                      std::to_string(p.spans.size()) + " spans)");
            if (q.girder < 1 || q.girder > girders)
                add(np + ".girder", "girder " + std::to_string(q.girder) + " does not exist (the deck has " +
                                        std::to_string(girders) + " girders)");
            if (!(q.position >= 0.0 && q.position <= 1.0))
                add(np + ".position", "must be a fraction of the span from 0 to 1");
        }
    }
    return out;
}

Layout layoutOf(const GrillageParameters& p)
{
    Layout l;
    // Spans {20, 30} with one cross beam per span give two segments each: stations 0, 10, 20, 35,
    // 50 and spanStart {0, 2, 4}, which are the support lines.
    double x = 0.0;
    l.station.push_back(0.0);
    for (double span : p.spans) {
        // A span begins at the last station pushed, which is also where the previous span ends.
        l.spanStart.push_back(l.stations() - 1);
        int segments = p.transversePerSpan + 1;
        if (p.transverseSpacing > 0.0)
            segments = std::max(1, static_cast<int>(std::ceil(span / p.transverseSpacing - 1e-9)));
        // The last station is set to x + span exactly, so rounding in span * k / segments cannot
        // shift the next span's start.
        for (int k = 1; k <= segments; ++k) l.station.push_back(k == segments ? x + span : x + span * k / segments);
        x += span;
    }
    l.spanStart.push_back(l.stations() - 1);
    double y = 0.0;
    l.offset.push_back(0.0);
    // Offsets add up the spacings: {2.5, 3} gives y = 0, 2.5, 5.5, and no spacings leaves one
    // girder at y = 0.
    for (double s : p.spacings) l.offset.push_back(y += s);
    // The profile is as wide as the nodes of one line in the numbering's inner direction.
    l.acrossFirst = l.girders() <= l.stations();
    return l;
}

} // namespace

ProjectModel generateGrillage(const GrillageParameters& p)
{
    // Parameters are checked before anything is built, so the steps below index by girder and span
    // numbers without further checks.
    if (auto problems = parameterProblems(p); !problems.empty()) throw ModelProblems(std::move(problems));
    const Layout l = layoutOf(p);
    ProjectModel m;
    m.name = p.name, m.title = p.title, m.engineer = p.engineer;
    m.forceUnit = p.forceUnit, m.lengthUnit = p.lengthUnit;

    // Each node moves along x by y × tan(skew), so girders stay parallel to x and the transverse
    // lines lean: at 30°, a node at y = 5 moves by about 2.89.
    const double shift = std::tan(p.skewDegrees * std::numbers::pi / 180.0);
    m.nodes.resize(static_cast<std::size_t>(l.stations() * l.girders()));
    std::map<int, int> supportLine; // station index -> support line
    // The keys are the spanStart stations, so only nodes on support lines get codes; a single
    // given support applies to all of them, otherwise line s takes supports[s].
    for (std::size_t s = 0; s < l.spanStart.size(); ++s) supportLine[l.spanStart[s]] = static_cast<int>(s);
    for (int k = 0; k < l.stations(); ++k)
        for (int j = 0; j < l.girders(); ++j) {
            // node(k, j) - 1 is a valid index because node numbers fill 1 to stations × girders,
            // the size given to m.nodes.
            NodeData& n = m.nodes[static_cast<std::size_t>(l.node(k, j) - 1)];
            n.number = l.node(k, j);
            n.x = l.station[static_cast<std::size_t>(k)] + l.offset[static_cast<std::size_t>(j)] * shift;
            n.y = l.offset[static_cast<std::size_t>(j)];
            if (auto line = supportLine.find(k); line != supportLine.end())
                n.codes = p.supports[p.supports.size() == 1 ? 0 : static_cast<std::size_t>(line->second)];
        }

    // Sets: 1 the girders, then the edge girders when they differ, then the transverse members.
    MaterialData girder = p.girder, transverse = p.transverse;
    girder.number = 1;
    m.materials.push_back(girder);
    // With no edge girder material, the edge girders use set 1 like the rest, and the transverse
    // set becomes 2 instead of 3.
    int edgeSet = 1;
    if (p.edgeGirder) {
        MaterialData edge = *p.edgeGirder;
        edge.number = edgeSet = 2;
        m.materials.push_back(edge);
    }
    // The transverse set is added even for a single girder, where no element uses it.
    transverse.number = static_cast<int>(m.materials.size()) + 1;
    m.materials.push_back(transverse);

    // Elements girder by girder, then the transverse lines: a girder's elements are one run.
    std::vector<std::vector<int>> girderElements(static_cast<std::size_t>(l.girders()));
    for (int j = 0; j < l.girders(); ++j) {
        // A deck of one girder has no edge girders; otherwise the first and last girders are the
        // edges.
        const bool edge = l.girders() > 1 && (j == 0 || j == l.girders() - 1);
        // Element numbers run consecutively along each girder, and girderElements keeps them for
        // the line loads.
        for (int k = 0; k + 1 < l.stations(); ++k) {
            const int number = static_cast<int>(m.elements.size()) + 1;
            m.elements.push_back({number, {l.node(k, j), l.node(k + 1, j)}, edge ? edgeSet : 1, 0, 0});
            girderElements[static_cast<std::size_t>(j)].push_back(number);
        }
    }
    // Transverse elements come after all girder elements, one between each pair of neighbouring
    // girders at every station, support lines included.
    for (int k = 0; k < l.stations(); ++k)
        for (int j = 0; j + 1 < l.girders(); ++j) {
            const int number = static_cast<int>(m.elements.size()) + 1;
            m.elements.push_back({number, {l.node(k, j), l.node(k, j + 1)}, transverse.number, 0, 0});
        }

    std::vector<std::string> problems;
    for (std::size_t c = 0; c < p.cases.size(); ++c) {
        const GrillageCase& g = p.cases[c];
        LoadCaseData lc;
        lc.number = g.number, lc.title = g.title, lc.factor = g.factor;
        // Self weight becomes a single Volume load on AllElements.
        if (g.selfWeight) lc.of(store::LoadKind::Volume).push_back({store::AllElements, *g.selfWeight, 0.0});
        // For example, Wz of -5 and -3 both on girder 2 give -8 on each of its elements; the map
        // also emits the loads in element order.
        std::map<int, double> uniform; // element -> Wz, several line loads on one girder add up
        for (const GrillageLineLoad& line : g.lineLoads)
            for (int girderNo : line.girders)
                for (int e : girderElements[static_cast<std::size_t>(girderNo - 1)]) uniform[e] += line.Wz;
        for (const auto& [e, w] : uniform) lc.of(store::LoadKind::Uniform).push_back({e, w, 0.0});
        std::map<int, std::array<double, 3>> nodal;
        for (std::size_t n = 0; n < g.nodalLoads.size(); ++n) {
            const GrillageNodalLoad& q = g.nodalLoads[n];
            // A span's stations run from spanStart[span - 1] to spanStart[span], and the load's x
            // is the span's start plus the fraction of its length.
            const int first = l.spanStart[static_cast<std::size_t>(q.span - 1)];
            const int last = l.spanStart[static_cast<std::size_t>(q.span)];
            const double x =
                l.station[static_cast<std::size_t>(first)] + q.position * p.spans[static_cast<std::size_t>(q.span - 1)];
            int hit = -1;
            // The point must fall on a station within 1e-9 of the span length: a span of 20 in 4
            // segments has stations every 5, so position 0.25 hits and 0.3 does not. Positions 0
            // and 1 land on the support line shared with the neighbouring span.
            for (int k = first; k <= last; ++k)
                if (std::fabs(l.station[static_cast<std::size_t>(k)] - x) <=
                    1e-9 * p.spans[static_cast<std::size_t>(q.span - 1)])
                    hit = k;
            // A miss is recorded and the load skipped, so the remaining loads and cases are still
            // checked and all misses are reported together.
            if (hit < 0) {
                problems.push_back(at(at("load_cases", c) + ".nodal_loads", n) +
                                   ".position: no transverse line lies at that point of span " +
                                   std::to_string(q.span) + " (it has " + std::to_string(last - first) +
                                   " equal segments)");
                continue;
            }
            // Loads on one node add up, component by component (Fz, Mx, My).
            auto& v = nodal[l.node(hit, q.girder - 1)];
            for (std::size_t d = 0; d < 3; ++d) v[d] += q.values[d];
        }
        for (const auto& [node, v] : nodal) lc.forces.push_back({node, v});
        m.loadCases.push_back(std::move(lc));
    }
    // Any miss refuses the whole model.
    if (!problems.empty()) throw ModelProblems(std::move(problems));
    return m;
}

namespace {

std::vector<double> numberList(JsonFields& f, const Json& o, const char* key, bool required)
{
    // A required key that is missing yields an empty list; an entry that does not read as a number
    // adds 0, so later entries keep their indices.
    std::vector<double> out;
    const Json* v = f.member(o, "", key, required);
    if (!v) return out;
    f.forEach(*v, key, [&](const Json& x, const std::string& p) { out.push_back(f.numberValue(x, p).value_or(0.0)); });
    return out;
}

std::array<int, 3> supportCodes(JsonFields& f, const Json& o, const std::string& p)
{
    // Only the keys z, rx and ry are allowed; an absent one is 0 (free), and any value other than
    // 0 or 1 is a problem.
    std::array<int, 3> codes{};
    f.keys(o, p, {"z", "rx", "ry"});
    const char* names[3] = {"z", "rx", "ry"};
    for (std::size_t d = 0; d < 3; ++d) {
        codes[d] = f.integer(o, p, names[d], false).value_or(0);
        if (codes[d] != 0 && codes[d] != 1) f.problem(p + "." + names[d], "must be 0 (free) or 1 (locked)");
    }
    return codes;
}

} // namespace

std::vector<std::array<int, 3>> parseSupportLines(const std::string& text, std::string& why)
{
    // Lines are split at ';' and dofs at ',', with spaces around each dof trimmed: "z,rx;z" gives
    // {1,1,0} and {1,0,0}. Any error sets why and returns an empty list, so callers test why
    // rather than the list; an empty item, as in "z,,rx", is refused as an unknown dof.
    std::vector<std::array<int, 3>> lines;
    std::stringstream perLine(text);
    std::string line;
    while (std::getline(perLine, line, ';')) {
        std::array<int, 3> codes{};
        std::stringstream in(line);
        std::string dof;
        bool any = false;
        while (std::getline(in, dof, ',')) {
            dof.erase(0, dof.find_first_not_of(' '));
            dof.erase(dof.find_last_not_of(' ') + 1);
            const int d = dof == "z" ? 0 : dof == "rx" ? 1 : dof == "ry" ? 2 : -1;
            if (d < 0) {
                why = "give the locked dofs among z, rx and ry, such as z,rx, or one such list per support line "
                      "apart by \";\", such as z,rx;z;z,rx";
                return {};
            }
            // A dof named twice is simply set again.
            codes[static_cast<std::size_t>(d)] = 1, any = true;
        }
        if (!any) {
            why = "each support line locks at least one of z, rx and ry";
            return {};
        }
        lines.push_back(codes);
    }
    // Only empty text gets here with no lines, since an empty line between ';' is refused above.
    if (lines.empty()) why = "give the locked dofs, such as z,rx";
    return lines;
}

GrillageParameters parseGrillageJson(const std::string& text)
{
    // Syntax problems are thrown before any field is read.
    JsonFields f;
    const Json root = f.parse(text);
    if (!f.problems().empty()) throw ModelProblems(f.problems());
    return grillageFromJson(root);
}

GrillageParameters grillageFromJson(const Json& root)
{
    // An unknown top-level key stops reading at once; all other problems are gathered from the
    // whole document and thrown together at the end.
    JsonFields f;
    GrillageParameters p;
    if (!f.keys(root, "",
                {"name", "title", "engineer", "units", "spans", "girder_spacings", "skew", "transverse_per_span",
                 "transverse_spacing", "materials", "supports", "load_cases"}))
        throw ModelProblems(f.problems());
    p.name = f.text(root, "", "name", false).value_or("");
    p.title = f.text(root, "", "title", false).value_or("");
    p.engineer = f.text(root, "", "engineer", false).value_or("");
    if (const Json* units = f.object(root, "", "units")) {
        f.keys(*units, "units", {"force", "length"});
        // Missing unit fields keep the values GrillageParameters starts with.
        p.forceUnit = f.text(*units, "units", "force", false).value_or(p.forceUnit);
        p.lengthUnit = f.text(*units, "units", "length", false).value_or(p.lengthUnit);
    }
    p.spans = numberList(f, root, "spans", true);
    // girder_spacings is read before materials because the transverse material is required only
    // when there are two or more girders.
    p.spacings = numberList(f, root, "girder_spacings", false);
    p.skewDegrees = f.number(root, "", "skew", false).value_or(0.0);
    p.transversePerSpan = f.integer(root, "", "transverse_per_span", false).value_or(0);
    p.transverseSpacing = f.number(root, "", "transverse_spacing", false).value_or(0.0);
    // Having both keys is a problem even when each would be valid on its own.
    if (root.contains("transverse_per_span") && root.contains("transverse_spacing"))
        f.problem("transverse_spacing", "give transverse_per_span or transverse_spacing, not both");
    if (const Json* mats = f.member(root, "", "materials", true)) {
        f.keys(*mats, "materials", {"girder", "edge_girder", "transverse"});
        if (const Json* g = f.member(*mats, "materials", "girder", true))
            p.girder = readMaterialJson(f, *g, "materials.girder", false);
        if (const Json* g = f.member(*mats, "materials", "edge_girder", false))
            p.edgeGirder = readMaterialJson(f, *g, "materials.edge_girder", false);
        if (const Json* g = f.member(*mats, "materials", "transverse", p.spacings.size() > 0))
            p.transverse = readMaterialJson(f, *g, "materials.transverse", false);
    }
    if (const Json* s = f.member(root, "", "supports", false)) {
        // A given supports replaces the starting list: an array gives one entry per support line,
        // and a single object gives one entry for all lines.
        p.supports.clear();
        if (s->is_array())
            f.forEach(*s, "supports",
                      [&](const Json& o, const std::string& q) { p.supports.push_back(supportCodes(f, o, q)); });
        else p.supports.push_back(supportCodes(f, *s, "supports"));
    }
    if (const Json* cases = f.member(root, "", "load_cases", false))
        f.forEach(*cases, "load_cases", [&](const Json& o, const std::string& cp) {
            f.keys(o, cp, {"number", "title", "factor", "self_weight", "line_loads", "nodal_loads"});
            GrillageCase g;
            g.number = f.integer(o, cp, "number", true).value_or(0);
            g.title = f.text(o, cp, "title", false).value_or("");
            // factor defaults to 1, and an absent self_weight stays empty, so no volume load is
            // made.
            g.factor = f.number(o, cp, "factor", false).value_or(1.0);
            g.selfWeight = f.number(o, cp, "self_weight", false);
            if (const Json* lines = f.member(o, cp, "line_loads", false))
                f.forEach(*lines, cp + ".line_loads", [&](const Json& lo, const std::string& lp) {
                    f.keys(lo, lp, {"girders", "Wz"});
                    GrillageLineLoad line;
                    if (const Json* gs = f.member(lo, lp, "girders", true))
                        f.forEach(*gs, lp + ".girders", [&](const Json& x, const std::string& xp) {
                            // A girder entry that does not read as an integer becomes 0, which
                            // generateGrillage later refuses as a girder that does not exist.
                            line.girders.push_back(f.integerValue(x, xp).value_or(0));
                        });
                    line.Wz = f.number(lo, lp, "Wz", true).value_or(0.0);
                    g.lineLoads.push_back(line);
                });
            if (const Json* points = f.member(o, cp, "nodal_loads", false))
                f.forEach(*points, cp + ".nodal_loads", [&](const Json& po, const std::string& pp) {
                    f.keys(po, pp, {"span", "position", "girder", "Fz", "Mx", "My"});
                    GrillageNodalLoad q;
                    q.span = f.integer(po, pp, "span", true).value_or(0);
                    q.position = f.number(po, pp, "position", true).value_or(0.0);
                    q.girder = f.integer(po, pp, "girder", true).value_or(0);
                    // Fz, Mx and My each default to 0.
                    q.values = {f.number(po, pp, "Fz", false).value_or(0.0),
                                f.number(po, pp, "Mx", false).value_or(0.0),
                                f.number(po, pp, "My", false).value_or(0.0)};
                    g.nodalLoads.push_back(q);
                });
            p.cases.push_back(std::move(g));
        });
    if (!f.problems().empty()) throw ModelProblems(f.problems());
    return p;
}

} // namespace vkr::exchange
