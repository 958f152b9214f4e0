#include "store/ModelCheck.h"

#include "common/Error.h"
#include "common/Numbers.h"

#include <cmath>
#include <set>

namespace vkr::store {

namespace {

std::string num(double v) { return common::shortestDecimal(v); }
std::string num(std::int64_t v) { return std::to_string(v); }

class Problems {
public:
    explicit Problems(std::vector<ModelProblem>& out) : m_out(out) {}
    void error(const std::string& item, const std::string& rest, ProblemKind kind = ProblemKind::General)
    {
        add(Severity::Error, kind, item, rest);
    }
    void warning(const std::string& item, const std::string& rest)
    {
        add(Severity::Warning, ProblemKind::General, item, rest);
    }

private:
    void add(Severity sev, ProblemKind kind, const std::string& item, const std::string& rest)
    {
        std::string sentence = item + " " + rest;
        if (!sentence.empty()) sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
        m_out.push_back({sev, kind, item, sentence});
    }
    std::vector<ModelProblem>& m_out;
};

bool usable(double v) { return std::isfinite(v) && std::fabs(v) <= AbsurdMagnitude; }
std::string unusable(double v)
{
    return std::isfinite(v) ? num(v) + ", beyond " + num(AbsurdMagnitude) + " in the project's units"
                            : std::string("a value that is not a finite number");
}

const char* dofName(int dof) { return dof == 1 ? "Z" : dof == 2 ? "rotation about X" : "rotation about Y"; }

// An element takes part in the analysis (stiffness and loads) when it names an existing
// set whose E is not 0.
bool active(const ModelArrays& m, std::int64_t e)
{
    const std::int32_t set = m.elems().materialSet(e);
    return set >= 1 && set <= m.materialSets && m.sets().value(set, ModulusE) != 0;
}

bool nodeInRange(const ModelArrays& m, std::int32_t n) { return n >= 1 && n <= m.nodes; }

// Zero when a node is out of range or a coordinate unusable (reported elsewhere).
double elementLength(const ModelArrays& m, std::int64_t e)
{
    const auto el = m.elems();
    const auto c = m.coords();
    const std::int32_t a = el.startNode(e), b = el.endNode(e);
    if (!nodeInRange(m, a) || !nodeInRange(m, b)) return 0.0;
    return std::hypot(c.x(b) - c.x(a), c.y(b) - c.y(a));
}

} // namespace

std::vector<ModelProblem> checkModel(const ModelArrays& m)
{
    std::vector<ModelProblem> out;
    Problems p(out);
    const auto coords = m.coords();
    const auto el = m.elems();
    const auto sets = m.sets();
    const auto codes = m.codes();
    auto node = [](std::int64_t k) { return "node " + num(k); };
    auto element = [](std::int64_t k) { return "element " + num(k); };

    if (m.nodes < 1) p.error("the model", "has no nodes.");
    if (m.elements < 1) p.error("the model", "has no elements.");
    if (m.materialSets < 1) p.error("the model", "has no material sets.");

    std::vector<bool> coordsOk(static_cast<std::size_t>(m.nodes) + 1, true);
    for (std::int64_t k = 1; k <= m.nodes; ++k)
        for (int c = 1; c <= CoordsPerNode; ++c)
            if (const double v = coords(k, c); !usable(v)) {
                p.error(node(k), std::string("has the coordinate ") + (c == 1 ? "X" : "Y") + " = " + unusable(v) + ".");
                coordsOk[static_cast<std::size_t>(k)] = false;
            }

    // Material sets: only the values a member uses matter.
    std::set<std::int32_t> usedSets;
    for (std::int64_t e = 1; e <= m.elements; ++e) usedSets.insert(el.materialSet(e));
    for (std::int32_t set = 1; set <= m.materialSets; ++set) {
        const std::string item = "material set " + num(std::int64_t{set});
        bool finite = true;
        for (int f = 1; f <= AnalysisMaterialValues; ++f)
            if (!usable(sets(set, f))) finite = false;
        if (!finite) {
            for (int f = 1; f <= AnalysisMaterialValues; ++f)
                if (const double v = sets(set, f); !usable(v)) {
                    static constexpr const char* Names[] = {"", "E", "A", "I", "G", "J"};
                    p.error(item, std::string("has ") + Names[f] + " = " + unusable(v) + ".");
                }
            continue;
        }
        if (!usedSets.count(set)) continue;
        const double E = sets.value(set, ModulusE);
        // E = 0, like set 0, is the described way to leave a member out of the analysis.
        if (E < 0) p.error(item, "has a negative modulus E = " + num(E) + ".");
        else if (E > 0) {
            static constexpr std::array<std::pair<MaterialField, const char*>, 4> Stiffness{
                {{Area, "area A"},
                 {Inertia, "moment of inertia I"},
                 {ModulusG, "shear modulus G"},
                 {TorsionJ, "torsion constant J"}}};
            for (const auto& [f, name] : Stiffness)
                if (const double v = sets.value(set, f); v <= 0)
                    p.error(item, std::string("has the ") + name + " = " + num(v) + ": it must be positive.");
        }
    }

    std::vector<int> members(static_cast<std::size_t>(m.nodes) + 1, 0);
    for (std::int64_t e = 1; e <= m.elements; ++e) {
        const std::string item = element(e);
        bool nodesOk = true;
        for (std::int32_t n : {el.startNode(e), el.endNode(e)})
            if (!nodeInRange(m, n)) {
                p.error(item, "refers to node " + num(std::int64_t{n}) + ", but the nodes are numbered 1 to " +
                                  num(std::int64_t{m.nodes}) + ".");
                nodesOk = false;
            }
        if (nodesOk)
            for (std::int32_t n : {el.startNode(e), el.endNode(e)}) ++members[static_cast<std::size_t>(n)];
        const std::int32_t set = el.materialSet(e);
        if (set < 0 || set > m.materialSets)
            p.error(item, "refers to material set " + num(std::int64_t{set}) +
                              ", but the material sets are numbered 1 to " + num(std::int64_t{m.materialSets}) + ".");
        if (const std::int32_t h = el.hinge(e); h < 0 || h > 3)
            p.error(item, "has the hinge code " + num(std::int64_t{h}) +
                              "; the codes are 0 (none), 1 (start node), 2 (end node) and 3 (both ends).");
        if (const std::int32_t n = el.sections(e); n < 0 || n > MaxAdditionalSections)
            p.error(item, "has " + num(std::int64_t{n}) + " additional sections; 0 to " +
                              num(std::int64_t{MaxAdditionalSections}) + " are possible.");
        if (nodesOk && coordsOk[static_cast<std::size_t>(el.startNode(e))] &&
            coordsOk[static_cast<std::size_t>(el.endNode(e))] && active(m, e) && elementLength(m, e) == 0.0)
            p.error(item,
                    el.startNode(e) == el.endNode(e)
                        ? "starts and ends at node " + num(std::int64_t{el.startNode(e)}) + ": it has no length."
                        : "has zero length: nodes " + num(std::int64_t{el.startNode(e)}) + " and " +
                              num(std::int64_t{el.endNode(e)}) + " have the same coordinates.",
                    ProblemKind::ZeroLength);
    }

    bool supportedInZ = false;
    for (std::int64_t k = 1; k <= m.nodes; ++k) {
        bool allLocked = true;
        for (int d = 1; d <= DofPerNode; ++d) {
            const std::int32_t code = codes(k, d);
            if (code != 0 && code != 1)
                p.error(node(k), "has the boundary code " + num(std::int64_t{code}) + " for " + dofName(d) +
                                     "; the codes are 0 (free) and 1 (locked).");
            if (code == 0) allLocked = false;
            if (d == 1 && code != 0) supportedInZ = true;
        }
        if (members[static_cast<std::size_t>(k)] == 0) {
            // A free dof of a node without members has no stiffness at all.
            if (allLocked) p.warning(node(k), "is connected to no element.");
            else p.error(node(k), "is connected to no element and is not locked: its free dofs have no stiffness.");
        }
    }
    if (m.nodes > 0 && !supportedInZ)
        p.error("the model", "has no node supported in Z: the whole grid would move along Z as a mechanism.");
    return out;
}

void checkCaseLoads(const ModelArrays& m, const CaseLoads& c, std::vector<ModelProblem>& out)
{
    Problems p(out);
    const std::string caseItem = "load case " + num(std::int64_t{c.number});
    if (!c.nodal.empty()) {
        const NodeDofView<const double> nodal(c.nodal.beforeFirst(), c.nodal.count() / DofPerNode);
        for (std::int64_t k = 1; k <= nodal.count(); ++k)
            for (int d = 1; d <= DofPerNode; ++d)
                if (!usable(nodal(k, d)))
                    p.error(caseItem + ", node " + num(k),
                            std::string("has for ") + dofName(d) + " the nodal value " + unusable(nodal(k, d)) + ".");
    }
    static constexpr const char* KindNames[] = {"point load", "uniform load", "volume load"};
    for (LoadKind kind : AllLoadKinds) {
        const auto& records = c.loads[static_cast<std::size_t>(kind)];
        for (std::size_t r = 0; r < records.size(); ++r) {
            const ElementLoad& load = records[r];
            const std::string item =
                caseItem + ", " + KindNames[static_cast<int>(kind)] + " " + num(static_cast<std::int64_t>(r + 1));
            if (load.element != AllElements && (load.element < 1 || load.element > m.elements)) {
                p.error(item, "names element " + num(std::int64_t{load.element}) +
                                  ", but the elements are numbered 1 to " + num(std::int64_t{m.elements}) + ".");
                continue;
            }
            if (!usable(load.value)) p.error(item, "has the value " + unusable(load.value) + ".");
            if (kind != LoadKind::Point) continue;
            if (!usable(load.distance)) {
                p.error(item, "has the distance " + unusable(load.distance) + ".");
                continue;
            }
            // A point load lies on its element: 0 <= d <= L (every element for an
            // all-elements record, the first one it misses named).
            const std::int64_t first = load.element == AllElements ? 1 : load.element;
            const std::int64_t last = load.element == AllElements ? m.elements : load.element;
            for (std::int64_t e = first; e <= last; ++e) {
                const double L = elementLength(m, e);
                if (L == 0.0) continue; // a zero-length element is reported on its own
                if (load.element == AllElements && !active(m, e)) continue;
                if (load.distance < 0 || load.distance > L) {
                    p.error(item, "lies at " + num(load.distance) + " from the start of element " + num(e) +
                                      ", outside its length 0 to " + num(L) + ".");
                    break;
                }
            }
        }
    }
}

std::vector<ModelProblem> checkProject(const AppState& s)
{
    std::vector<ModelProblem> out;
    Problems p(out);
    ModelArrays m;
    try {
        m = readModelArrays(s, ModelReading::Unchecked);
    } catch (const Error& e) {
        p.error(e.file().empty() ? std::string("the project") : e.file(),
                std::string("cannot be checked: ") + e.what());
        return out;
    }
    out = checkModel(m);
    for (int i = 1; i <= s.LoadCaseCount; ++i) {
        CaseLoads c;
        c.number = s.LoadCaseNumbers[static_cast<std::size_t>(i)];
        const std::string item = "load case " + num(std::int64_t{c.number});
        try {
            const std::string& name = s.loadCaseFile(c.number);
            if (name.empty()) {
                p.error(item, "has no load-case file in the master file.");
                continue;
            }
            const LoadCaseRecord record = readLoadCaseFile(s, name);
            c.nodal = readNodalValues(s, record.nodalFile(), m.nodes, ShortFile::Refuse);
            for (LoadKind kind : AllLoadKinds)
                c.loads[static_cast<std::size_t>(kind)] =
                    readElementLoads(s, record.loadFile(kind), kind, record.count(kind), 0);
        } catch (const Error& e) {
            p.error(item, std::string("cannot be read: ") + e.what());
            continue;
        }
        checkCaseLoads(m, c, out);
    }
    if (s.LoadCaseCount < 1) p.error("the project", "has no load case.");
    return out;
}

bool hasErrors(const std::vector<ModelProblem>& problems)
{
    for (const auto& q : problems)
        if (q.severity == Severity::Error) return true;
    return false;
}

std::string problemLines(const std::vector<ModelProblem>& problems)
{
    std::string out;
    for (Severity sev : {Severity::Error, Severity::Warning})
        for (const auto& q : problems)
            if (q.severity == sev) out += (sev == Severity::Error ? "Error: " : "Warning: ") + q.message + "\n";
    return out;
}

} // namespace vkr::store
