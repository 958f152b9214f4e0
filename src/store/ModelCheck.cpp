#include "store/ModelCheck.h"

#include "store/AreaLoads.h"
#include "store/Extensions.h"
#include "store/LoadCases.h"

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
    // The problem about to be added: where it is.
    Problems& at(Place place, std::int32_t number = 0, std::string field = {})
    {
        m_next = ModelProblem{};
        m_next.place = place;
        m_next.number = number;
        m_next.field = std::move(field);
        return *this;
    }
    Problems& dof(int d)
    {
        m_next.dof = d;
        return *this;
    }
    Problems& load(std::int32_t loadCase, LoadKind kind = LoadKind::Point, std::int64_t record = 0)
    {
        m_next.loadCase = loadCase;
        m_next.loadKind = kind;
        m_next.record = record;
        return *this;
    }
    void error(const std::string& item, const std::string& rest, ProblemKind kind = ProblemKind::General)
    {
        add(Severity::Error, kind, item, rest);
    }
    void warning(const std::string& item, const std::string& rest)
    {
        add(Severity::Warning, ProblemKind::General, item, rest);
    }
    void information(const std::string& item, const std::string& rest)
    {
        add(Severity::Information, ProblemKind::General, item, rest);
    }

private:
    void add(Severity sev, ProblemKind kind, const std::string& item, const std::string& rest)
    {
        std::string sentence = item + " " + rest;
        if (!sentence.empty()) sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
        ModelProblem q = std::move(m_next);
        m_next = ModelProblem{};
        q.severity = sev;
        q.kind = kind;
        q.item = item;
        q.message = sentence;
        m_out.push_back(std::move(q));
    }
    std::vector<ModelProblem>& m_out;
    ModelProblem m_next;
};

bool usable(double v) { return std::isfinite(v) && std::fabs(v) <= AbsurdMagnitude; }
std::string unusable(double v)
{
    return std::isfinite(v) ? num(v) + ", beyond " + num(AbsurdMagnitude) + " in the project's units"
                            : std::string("a value that is not a finite number");
}

// Lists of elements in one message stop here.
constexpr std::size_t MaxListedItems = 10;

// "3, 7, 12" or "1, 2, ..., 10 and 5 more": the items a message names.
std::string listed(const std::vector<std::int64_t>& items)
{
    std::string list;
    for (std::size_t i = 0; i < items.size() && i < MaxListedItems; ++i) list += (i ? ", " : "") + num(items[i]);
    if (items.size() > MaxListedItems)
        list += " and " + num(static_cast<std::int64_t>(items.size() - MaxListedItems)) + " more";
    return list;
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

std::vector<ModelProblem> checkModel(const ModelArrays& m, const std::vector<double>& springs)
{
    auto spring = [&](std::int64_t node, int dof) {
        const auto item = static_cast<std::size_t>(dofItem(node, dof));
        return item < springs.size() && springs[item] > 0;
    };
    std::vector<ModelProblem> out;
    Problems p(out);
    const auto coords = m.coords();
    const auto el = m.elems();
    const auto sets = m.sets();
    const auto codes = m.codes();
    auto node = [](std::int64_t k) { return "node " + num(k); };
    auto element = [](std::int64_t k) { return "element " + num(k); };

    if (m.nodes < 1) p.at(Place::Model, 0, "nodes").error("the model", "has no nodes.", ProblemKind::Incomplete);
    if (m.elements < 1)
        p.at(Place::Model, 0, "elements").error("the model", "has no elements.", ProblemKind::Incomplete);
    if (m.materialSets < 1)
        p.at(Place::Model, 0, "materials").error("the model", "has no material sets.", ProblemKind::Incomplete);

    std::vector<bool> coordsOk(static_cast<std::size_t>(m.nodes) + 1, true);
    for (std::int64_t k = 1; k <= m.nodes; ++k)
        for (int c = 1; c <= CoordsPerNode; ++c)
            if (const double v = coords(k, c); !usable(v)) {
                p.at(Place::Node, static_cast<std::int32_t>(k), c == 1 ? "x" : "y")
                    .error(node(k),
                           std::string("has the coordinate ") + (c == 1 ? "X" : "Y") + " = " + unusable(v) + ".");
                coordsOk[static_cast<std::size_t>(k)] = false;
            }

    // Material sets: only the values a member uses matter. The rules: E < 0, I <= 0 where
    // E > 0, A < 0, G < 0 and J < 0 are errors. E = 0 (like set 0) leaves the member out
    // of the analysis; G = 0 or J = 0 neglects torsion (the material editor's default for
    // a rectangle, and the usual model of a cracked concrete grid); A = 0 has no volume.
    static constexpr const char* FieldNames[] = {"", "E", "A", "I", "G", "J"};
    std::vector<std::int64_t> membersOfSet(static_cast<std::size_t>(std::max(m.materialSets, 0)) + 1, 0);
    std::vector<std::int64_t> withoutSet;
    for (std::int64_t e = 1; e <= m.elements; ++e) {
        const std::int32_t set = el.materialSet(e);
        if (set == 0) withoutSet.push_back(e);
        else if (set >= 1 && set <= m.materialSets) ++membersOfSet[static_cast<std::size_t>(set)];
    }
    for (std::int32_t set = 1; set <= m.materialSets; ++set) {
        const std::string item = "material set " + num(std::int64_t{set});
        bool finite = true;
        for (int f = 1; f <= AnalysisMaterialValues; ++f)
            if (!usable(sets(set, f))) finite = false;
        if (!finite) {
            for (int f = 1; f <= AnalysisMaterialValues; ++f)
                if (const double v = sets(set, f); !usable(v))
                    p.at(Place::MaterialSet, set, FieldNames[f])
                        .error(item, std::string("has ") + FieldNames[f] + " = " + unusable(v) + ".");
            continue;
        }
        const std::int64_t members = membersOfSet[static_cast<std::size_t>(set)];
        if (members == 0) continue;
        const double E = sets.value(set, ModulusE);
        if (E < 0) p.at(Place::MaterialSet, set, "E").error(item, "has a negative modulus E = " + num(E) + ".");
        else if (E == 0)
            p.at(Place::MaterialSet, set, "E")
                .information(item, "has E = 0: its " + num(members) +
                                       (members == 1 ? " element takes" : " elements take") +
                                       " no part in the analysis.");
        else if (const double I = sets.value(set, Inertia); I <= 0)
            p.at(Place::MaterialSet, set, "I")
                .error(item, "has the moment of inertia I = " + num(I) + ": it must be positive where E is not 0.");
        static constexpr std::array<std::pair<MaterialField, const char*>, 3> NotNegative{
            {{Area, "area A"}, {ModulusG, "shear modulus G"}, {TorsionJ, "torsion constant J"}}};
        for (const auto& [f, name] : NotNegative)
            if (const double v = sets.value(set, f); v < 0)
                p.at(Place::MaterialSet, set, FieldNames[f])
                    .error(item, std::string("has the ") + name + " = " + num(v) + ": it must not be negative.");
    }
    if (!withoutSet.empty()) {
        const std::string list = listed(withoutSet);
        p.at(Place::Element, static_cast<std::int32_t>(withoutSet.front()), "material")
            .information(withoutSet.size() == 1 ? "element " + list : "elements " + list,
                         std::string(withoutSet.size() == 1 ? "has" : "have") +
                             " no material set (set 0) and take no part in the analysis.");
    }

    std::vector<int> members(static_cast<std::size_t>(m.nodes) + 1, 0);
    for (std::int64_t e = 1; e <= m.elements; ++e) {
        const std::string item = element(e);
        const auto number = static_cast<std::int32_t>(e);
        bool nodesOk = true;
        for (std::int32_t n : {el.startNode(e), el.endNode(e)})
            if (!nodeInRange(m, n)) {
                p.at(Place::Element, number, "nodes")
                    .error(item, "refers to node " + num(std::int64_t{n}) + ", but the nodes are numbered 1 to " +
                                     num(std::int64_t{m.nodes}) + ".");
                nodesOk = false;
            }
        if (nodesOk)
            for (std::int32_t n : {el.startNode(e), el.endNode(e)}) ++members[static_cast<std::size_t>(n)];
        const std::int32_t set = el.materialSet(e);
        if (set < 0 || set > m.materialSets)
            p.at(Place::Element, number, "material")
                .error(item, "refers to material set " + num(std::int64_t{set}) +
                                 ", but the material sets are numbered 1 to " + num(std::int64_t{m.materialSets}) +
                                 ".");
        if (const std::int32_t h = el.hinge(e); h < 0 || h > 3)
            p.at(Place::Element, number, "hinge")
                .error(item, "has the hinge code " + num(std::int64_t{h}) +
                                 "; the codes are 0 (none), 1 (start node), 2 (end node) and 3 (both ends).");
        if (const std::int32_t n = el.sections(e); n < 0 || n > MaxAdditionalSections)
            p.at(Place::Element, number, "sections")
                .error(item, "has " + num(std::int64_t{n}) + " additional sections; 0 to " +
                                 num(std::int64_t{MaxAdditionalSections}) + " are possible.");
        if (nodesOk && coordsOk[static_cast<std::size_t>(el.startNode(e))] &&
            coordsOk[static_cast<std::size_t>(el.endNode(e))] && active(m, e) && elementLength(m, e) == 0.0)
            p.at(Place::Element, number, "length")
                .error(item,
                       el.startNode(e) == el.endNode(e)
                           ? "starts and ends at node " + num(std::int64_t{el.startNode(e)}) + ": it has no length."
                           : "has zero length: nodes " + num(std::int64_t{el.startNode(e)}) + " and " +
                                 num(std::int64_t{el.endNode(e)}) + " have the same coordinates.",
                       ProblemKind::ZeroLength);
    }

    bool supportedInZ = false;
    for (std::int64_t k = 1; k <= m.nodes; ++k) {
        bool allLocked = true, allHeld = true;
        for (int d = 1; d <= DofPerNode; ++d) {
            const std::int32_t code = codes(k, d);
            if (code == 0 && !spring(k, d)) allHeld = false;
            if (d == 1 && spring(k, d)) supportedInZ = true;
            if (code != 0 && code != 1)
                p.at(Place::Node, static_cast<std::int32_t>(k), "support")
                    .dof(d)
                    .error(node(k), "has the boundary code " + num(std::int64_t{code}) + " for " + dofName(d) +
                                        "; the codes are 0 (free) and 1 (locked).");
            if (code == 0) allLocked = false;
            if (d == 1 && code != 0) supportedInZ = true;
        }
        if (members[static_cast<std::size_t>(k)] == 0) {
            // A free dof of a node without members has no stiffness at all.
            p.at(Place::Node, static_cast<std::int32_t>(k));
            if (allLocked) p.warning(node(k), "is connected to no element.");
            else if (allHeld) p.warning(node(k), "is connected to no element; springs hold its free dofs.");
            else p.error(node(k), "is connected to no element and is not locked: its free dofs have no stiffness.");
        }
    }
    if (m.nodes > 0 && !supportedInZ)
        p.at(Place::Model, 0, "nodes")
            .error("the model",
                   "has no node supported in Z (locked or on a spring): the whole grid would move along Z as a "
                   "mechanism.",
                   ProblemKind::Incomplete);
    return out;
}

void checkCaseLoads(const ModelArrays& m, const CaseLoads& c, std::vector<ModelProblem>& out)
{
    Problems p(out);
    const std::string caseItem = "load case " + num(std::int64_t{c.number});
    // The factor multiplies every result of the case in the combination.
    if (!usable(c.factor))
        p.at(Place::LoadCase, 0, "factor")
            .load(c.number)
            .error(caseItem, "has the load factor " + unusable(c.factor) + ".");
    if (!c.nodal.empty()) {
        const NodeDofView<const double> nodal(c.nodal.beforeFirst(), c.nodal.count() / DofPerNode);
        for (std::int64_t k = 1; k <= nodal.count(); ++k)
            for (int d = 1; d <= DofPerNode; ++d)
                if (!usable(nodal(k, d)))
                    p.at(Place::NodalValue, static_cast<std::int32_t>(k))
                        .dof(d)
                        .load(c.number)
                        .error(caseItem + ", node " + num(k), std::string("has for ") + dofName(d) +
                                                                  " the nodal value " + unusable(nodal(k, d)) + ".");
    }
    static constexpr const char* KindNames[] = {"point load", "uniform load", "volume load"};
    const auto sets = m.sets();
    auto setOf = [&](std::int64_t e) { return m.elems().materialSet(e); };
    for (LoadKind kind : AllLoadKinds) {
        const auto& records = c.loads[static_cast<std::size_t>(kind)];
        for (std::size_t r = 0; r < records.size(); ++r) {
            const ElementLoad& load = records[r];
            const auto record = static_cast<std::int64_t>(r + 1);
            const std::string item = caseItem + ", " + KindNames[static_cast<int>(kind)] + " " + num(record);
            auto at = [&](const char* field) -> Problems& {
                return p.at(Place::LoadRecord, load.element, field).load(c.number, kind, record);
            };
            if (load.element != AllElements && (load.element < 1 || load.element > m.elements)) {
                at("element").error(item, "names element " + num(std::int64_t{load.element}) +
                                              ", but the elements are numbered 1 to " + num(std::int64_t{m.elements}) +
                                              ".");
                continue;
            }
            if (!usable(load.value)) at("value").error(item, "has the value " + unusable(load.value) + ".");
            const std::int64_t first = load.element == AllElements ? 1 : load.element;
            const std::int64_t last = load.element == AllElements ? m.elements : load.element;
            // A load on a member that takes no part in the analysis goes nowhere: the
            // engineer should know rather than find reactions that do not add up.
            if (load.element != AllElements && load.value != 0 && !active(m, load.element)) {
                const std::int32_t set = setOf(load.element);
                at("element").warning(item,
                                      "acts on element " + num(std::int64_t{load.element}) +
                                          (set == 0 ? ", which has no material set"
                                                    : ", whose material set " + num(std::int64_t{set}) + " has E = 0") +
                                          ": the element takes no part in the analysis and the load is lost.");
            }
            if (kind == LoadKind::Volume && load.value != 0) {
                std::vector<std::int64_t> noArea;
                for (std::int64_t e = first; e <= last; ++e) {
                    const std::int32_t set = setOf(e);
                    if (active(m, e) && set >= 1 && set <= m.materialSets && sets.value(set, Area) == 0.0)
                        noArea.push_back(e);
                }
                if (!noArea.empty()) {
                    const std::string list = listed(noArea);
                    at("element").warning(item, std::string("acts on ") +
                                                    (noArea.size() == 1 ? "element " : "elements ") + list +
                                                    " with the area A = 0: no load results there.");
                }
            }
            if (kind != LoadKind::Point) continue;
            if (!usable(load.distance)) {
                at("distance").error(item, "has the distance " + unusable(load.distance) + ".");
                continue;
            }
            // A point load lies on its element: 0 <= d <= L (every element for an
            // all-elements record, the first one it misses named).
            for (std::int64_t e = first; e <= last; ++e) {
                const double L = elementLength(m, e);
                if (L == 0.0) continue; // a zero-length element is reported on its own
                if (load.element == AllElements && !active(m, e)) continue;
                if (load.distance < 0 || load.distance > L) {
                    at("distance")
                        .error(item, "lies at " + num(load.distance) + " from the start of element " + num(e) +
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
        p.at(Place::File)
            .error(e.file().empty() ? std::string("the project") : e.file(),
                   std::string("cannot be checked: ") + e.what());
        return out;
    }
    ProjectExtensions extensions;
    try {
        extensions = readExtensions(s);
    } catch (const Error& e) {
        p.at(Place::File).error(extensionsFileName(s), std::string("cannot be read: ") + e.what());
    }
    std::vector<ModelProblem> modelProblems = checkModel(m, springStiffness(extensions, m.nodes));
    out.insert(out.begin(), modelProblems.begin(), modelProblems.end());
    std::vector<std::string> springTexts = springProblems(extensions.springs, m.nodes, m.boundary.vector());
    const std::vector<std::int32_t>& records = m.elementRecords.vector();
    for (std::string& t : endSpringProblems(extensions.endSprings, m.elements,
                                            std::vector<std::int32_t>(records.begin() + 1, records.end())))
        springTexts.push_back(std::move(t));
    for (const std::string& problem : springTexts) {
        ModelProblem q;
        q.item = "the springs";
        q.message = problem;
        q.field = "springs";
        out.push_back(std::move(q));
    }
    for (std::string& problem : movingLoadProblems(extensions)) {
        ModelProblem q;
        q.field = movingLoadProblemField(problem);
        q.item = q.field == "lanes" ? "the lanes" : q.field == "moving_loads" ? "the moving loads" : "the vehicles";
        q.message = std::move(problem);
        out.push_back(std::move(q));
    }
    if (extensions.hasLoads()) {
        const std::vector<int> numbers = loadCaseNumbers(s);
        for (std::string& problem : extraLoadProblems(extensions, gridPlan(m), numbers)) {
            ModelProblem q;
            q.item = problem.rfind("Area", 0) == 0 ? "the area loads" : "the member loads";
            q.field = problem.rfind("Area", 0) == 0 ? "area_loads" : "member_loads";
            q.message = std::move(problem);
            out.push_back(std::move(q));
        }
    }
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
        CaseLoads c;
        c.number = s.Cases.LoadCaseNumbers[static_cast<std::size_t>(i)];
        c.factor = s.Cases.LoadFactors[static_cast<std::size_t>(i)];
        const std::string item = "load case " + num(std::int64_t{c.number});
        try {
            const std::string& name = s.loadCaseFile(c.number);
            if (name.empty()) {
                p.at(Place::LoadCase).load(c.number).error(item, "has no load-case file in the master file.");
                continue;
            }
            const LoadCaseRecord record = readLoadCaseFile(s, name);
            c.nodal = readNodalValues(s, record.nodalFile(), m.nodes, ShortFile::Refuse);
            for (LoadKind kind : AllLoadKinds)
                c.loads[static_cast<std::size_t>(kind)] =
                    readElementLoads(s, record.loadFile(kind), kind, record.count(kind), 0);
        } catch (const Error& e) {
            p.at(Place::LoadCase).load(c.number).error(item, std::string("cannot be read: ") + e.what());
            continue;
        }
        checkCaseLoads(m, c, out);
    }
    if (s.Control.LoadCaseCount < 1)
        p.at(Place::Model, 0, "load_cases").error("the project", "has no load case.", ProblemKind::Incomplete);
    return out;
}

bool hasErrors(const std::vector<ModelProblem>& problems)
{
    for (const auto& q : problems)
        if (q.severity == Severity::Error) return true;
    return false;
}

std::string problemLines(const std::vector<ModelProblem>& problems, std::size_t limit)
{
    std::string out;
    std::size_t shown = 0;
    for (Severity sev : {Severity::Error, Severity::Warning, Severity::Information})
        for (const auto& q : problems)
            if (q.severity == sev && (limit == 0 || shown < limit)) {
                out += (sev == Severity::Error     ? "Error: "
                        : sev == Severity::Warning ? "Warning: "
                                                   : "Information: ") +
                       q.message + "\n";
                ++shown;
            }
    if (shown < problems.size()) out += "... and " + std::to_string(problems.size() - shown) + " more.\n";
    return out;
}

std::vector<ModelProblem> ofSeverity(const std::vector<ModelProblem>& problems, Severity severity)
{
    std::vector<ModelProblem> out;
    for (const auto& q : problems)
        if (q.severity == severity) out.push_back(q);
    return out;
}

} // namespace vkr::store
