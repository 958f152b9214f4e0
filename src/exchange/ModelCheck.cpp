#include "exchange/ModelCheck.h"

#include "common/FileNames.h"
#include "exchange/ProjectTransfer.h"
#include "store/AppState.h"
#include "store/AreaLoads.h"
#include "store/ModelCheck.h"
#include "store/TextRecords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>

namespace vkr::exchange {

using store::LoadKind;

namespace {

// The units a project can name, as the new-project window offers them.
constexpr std::array<const char*, 6> ForceUnits{"kg", "ton", "N", "kN", "lb", "kip"};
constexpr std::array<const char*, 5> LengthUnits{"m", "cm", "mm", "ft", "in"};

template <std::size_t N>
bool oneOf(const std::string& unit, const std::array<const char*, N>& list)
{
    for (const char* u : list)
        if (common::equalsIgnoreCase(unit, u)) return true;
    return false;
}

template <std::size_t N>
std::string listed(const std::array<const char*, N>& list)
{
    std::string out;
    for (std::size_t k = 0; k < N; ++k) out += (k == 0 ? "" : k + 1 == N ? " or " : ", ") + std::string(list[k]);
    return out;
}

std::string at(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

class Checker {
public:
    Checker(const ProjectModel& m, bool incompleteAllowed) : m_m(m), m_incompleteAllowed(incompleteAllowed) {}

    std::vector<std::string> run()
    {
        texts();
        bool numbered = numbering("nodes", "node", m_m.nodes, store::MaxNodes, m_nodeIndex);
        numbered = numbering("elements", "element", m_m.elements, store::MaxElements, m_elementIndex) && numbered;
        numbered =
            numbering("materials", "material set", m_m.materials, store::MaxMaterialSets, m_materialIndex) && numbered;
        materials();
        loadCases();
        // The model's own rules are the store's, the same the check and the solution
        // apply; they need the records where their numbers put them.
        if (numbered) modelRules();
        extensions();
        return std::move(m_problems);
    }
    // Warnings of the model rules, after run(): they do not stop an import.
    std::vector<std::string> takeWarnings() { return std::move(m_warnings); }

private:
    void add(const std::string& path, const std::string& why) { m_problems.push_back(path + ": " + why); }

    void text(const std::string& path, const std::string& t)
    {
        if (auto why = textProblem(t); !why.empty()) add(path, why);
    }

    // The named combinations and envelopes against the model's load cases: the store's
    // rules, on a state that holds just the load-case table.
    void extensions()
    {
        if (m_m.extensions.empty()) return;
        store::AppState s;
        for (const LoadCaseData& lc : m_m.loadCases) {
            if (s.Control.LoadCaseCount >= store::MaxLoadCases) break;
            ++s.Control.LoadCaseCount;
            s.Cases.LoadCaseNumbers[static_cast<std::size_t>(s.Control.LoadCaseCount)] =
                static_cast<std::int16_t>(lc.number);
        }
        store::ProjectExtensions named = m_m.extensions;
        named.springs.clear(); // checked against the model's own codes below
        named.endSprings.clear();
        named.memberLoads.clear();
        named.areaLoads.clear();
        named.vehicles.clear();
        named.lanes.clear();
        for (const std::string& p : store::movingLoadProblems(m_m.extensions)) add(store::movingLoadProblemField(p), p);
        for (const std::string& p : store::extensionProblems(s, named))
            add(p.rfind("The envelope", 0) == 0 || p.rfind("An envelope", 0) == 0 ? "envelopes" : "combinations", p);
        if (!m_m.extensions.changesTheModel()) return;
        const store::ModelArrays a = modelArrays(m_m);
        for (const std::string& p : store::springProblems(m_m.extensions.springs, a.nodes, a.boundary.vector()))
            add("springs", p);
        const std::vector<std::int32_t>& records = a.elementRecords.vector();
        for (const std::string& p : store::endSpringProblems(
                 m_m.extensions.endSprings, a.elements, std::vector<std::int32_t>(records.begin() + 1, records.end())))
            add("end_springs", p);
        if (m_m.extensions.hasLoads()) {
            std::vector<int> numbers;
            for (const LoadCaseData& lc : m_m.loadCases) numbers.push_back(lc.number);
            for (const std::string& p : store::extraLoadProblems(m_m.extensions, store::gridPlan(a), numbers))
                add(p.rfind("Area", 0) == 0 ? "area_loads" : "member_loads", p);
        }
    }

    void texts()
    {
        if (!m_m.name.empty())
            if (auto why = projectNameProblem(m_m.name); !why.empty()) add("name", why);
        text("title", m_m.title);
        text("engineer", m_m.engineer);
        text("units.force", m_m.forceUnit);
        text("units.length", m_m.lengthUnit);
        if (!oneOf(m_m.forceUnit, ForceUnits))
            add("units.force", "\"" + m_m.forceUnit + "\" is not a force unit: give " + listed(ForceUnits));
        if (!oneOf(m_m.lengthUnit, LengthUnits))
            add("units.length", "\"" + m_m.lengthUnit + "\" is not a length unit: give " + listed(LengthUnits));
        if (m_m.systemType < 1 || m_m.systemType > 3) add("system_type", "must be 1, 2 or 3");
    }

    // Numbers must run from 1 to the count without a gap or a repeat: the files address a
    // record by its number.
    template <class T>
    bool numbering(const std::string& list, const std::string& what, const std::vector<T>& items, int capacity,
                   std::map<int, std::size_t>& index)
    {
        const auto n = static_cast<long long>(items.size());
        if (n > capacity) {
            add(list, capacityProblem(n, capacity, what + "s"));
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int k = items[i].number;
            if (k < 1 || k > n) {
                add(at(list, i) + ".number", what + " " + std::to_string(k) + " is out of range: the " + what +
                                                 "s must be numbered 1 to " + std::to_string(n));
                ok = false;
            } else if (auto [it, fresh] = index.emplace(k, i); !fresh) {
                add(at(list, i) + ".number",
                    what + " " + std::to_string(k) + " is given twice (first at " + at(list, it->second) + ")");
                ok = false;
            }
        }
        return ok;
    }

    // A rectangle is given by its sides, from which A, I and J follow; the values
    // themselves are the model rules' to judge.
    void materials()
    {
        for (std::size_t i = 0; i < m_m.materials.size(); ++i) {
            const MaterialData& s = m_m.materials[i];
            if (!s.rectangular) continue;
            for (auto [f, v] : {std::pair{"B", s.B}, std::pair{"D", s.D}})
                if (!(v > 0.0)) {
                    add(at("materials", i) + "." + f, "must be a positive number");
                    m_badRectangles.insert(s.number);
                }
        }
    }

    void nodal(const std::string& list, const std::vector<NodalData>& values, bool prescribed)
    {
        static const char* forceNames[3] = {"Fz", "Mx", "My"};
        static const char* displacementNames[3] = {"dz", "rx", "ry"};
        std::map<int, std::size_t> seen;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const NodalData& v = values[i];
            const std::string p = at(list, i);
            auto node = m_nodeIndex.find(v.node);
            if (node == m_nodeIndex.end()) {
                add(p + ".node", "node " + std::to_string(v.node) + " does not exist (the model has " +
                                     std::to_string(m_m.nodes.size()) + " nodes)");
                continue;
            }
            if (auto [it, fresh] = seen.emplace(v.node, i); !fresh)
                add(p + ".node",
                    "node " + std::to_string(v.node) + " is given twice (first at " + at(list, it->second) + ")");
            const auto& codes = m_m.nodes[node->second].codes;
            for (std::size_t d = 0; d < 3; ++d) {
                if (v.values[d] == 0.0) continue;
                const bool locked = codes[d] != 0;
                if (prescribed && !locked)
                    add(p + "." + displacementNames[d],
                        "node " + std::to_string(v.node) +
                            " is free in this direction: a prescribed displacement needs a locked support");
                if (!prescribed && locked)
                    add(p + "." + forceNames[d], "node " + std::to_string(v.node) +
                                                     " is locked in this direction: give a prescribed "
                                                     "displacement instead");
            }
        }
    }

    void elementLoads(const std::string& list, LoadKind kind, const std::vector<ElementLoadData>& loads)
    {
        if (static_cast<long long>(loads.size()) * store::loadRecordSize(kind) > store::StoreTop)
            add(list, "too many records (" + withThousands(static_cast<long long>(loads.size())) + ")");
        for (std::size_t i = 0; i < loads.size(); ++i)
            if (loads[i].element == store::AllElements && i != 0)
                add(at(list, i) + ".element",
                    "the all-elements record must be the first of its list, and the only one");
    }

    void loadCases()
    {
        if (m_m.loadCases.size() > static_cast<std::size_t>(store::MaxLoadCases))
            add("load_cases",
                capacityProblem(static_cast<long long>(m_m.loadCases.size()), store::MaxLoadCases, "load cases"));
        std::map<int, std::size_t> seen;
        for (std::size_t i = 0; i < m_m.loadCases.size(); ++i) {
            const LoadCaseData& lc = m_m.loadCases[i];
            const std::string p = at("load_cases", i);
            if (lc.number < 1 || lc.number > store::LoadCaseSlots)
                add(p + ".number", "load case numbers run from 1 to " + std::to_string(store::LoadCaseSlots));
            else if (auto [it, fresh] = seen.emplace(lc.number, i); !fresh)
                add(p + ".number", "load case " + std::to_string(lc.number) + " is given twice (first at " +
                                       at("load_cases", it->second) + ")");
            text(p + ".title", lc.title);
            nodal(p + ".nodal_forces", lc.forces, false);
            nodal(p + ".prescribed_displacements", lc.displacements, true);
            elementLoads(p + ".point_loads", LoadKind::Point, lc.of(LoadKind::Point));
            elementLoads(p + ".uniform_loads", LoadKind::Uniform, lc.of(LoadKind::Uniform));
            elementLoads(p + ".volume_loads", LoadKind::Volume, lc.of(LoadKind::Volume));
            // The load-case table only holds a case that has a load file.
            auto nonZero = [](const NodalData& v) {
                return std::any_of(v.values.begin(), v.values.end(), [](double x) { return x != 0.0; });
            };
            const bool any = std::any_of(lc.forces.begin(), lc.forces.end(), nonZero) ||
                             std::any_of(lc.displacements.begin(), lc.displacements.end(), nonZero) ||
                             std::any_of(lc.loads.begin(), lc.loads.end(), [](const auto& l) { return !l.empty(); }) ||
                             m_m.extensions.loadsCase(lc.number);
            if (!any) add(p, "a load case needs at least one load");
        }
    }

    store::CaseLoads caseLoads(const LoadCaseData& lc) const
    {
        store::CaseLoads c;
        c.number = lc.number;
        c.factor = lc.factor;
        c.nodal = nodalValues(m_m, lc);
        for (LoadKind kind : store::AllLoadKinds)
            for (const ElementLoadData& r : lc.of(kind))
                c.loads[static_cast<std::size_t>(kind)].push_back({r.element, r.value, r.distance});
        return c;
    }

    void modelRules()
    {
        const store::ModelArrays a = modelArrays(m_m);
        std::vector<store::ModelProblem> problems =
            store::checkModel(a, store::springStiffness(m_m.extensions, a.nodes));
        for (const LoadCaseData& lc : m_m.loadCases) store::checkCaseLoads(a, caseLoads(lc), problems);
        for (const store::ModelProblem& q : problems) {
            if (q.kind == store::ProblemKind::Incomplete && m_incompleteAllowed) continue;
            // A rectangle without its sides has no section values: told once, above.
            if (q.place == store::Place::MaterialSet && m_badRectangles.contains(q.number)) continue;
            if (q.severity == store::Severity::Error) add(pathOf(q), q.message);
            else if (q.severity == store::Severity::Warning) m_warnings.push_back(pathOf(q) + ": " + q.message);
        }
    }

    // Where the JSON document holds what a problem of the model rules is about.
    std::string pathOf(const store::ModelProblem& q) const
    {
        using store::Place;
        auto index = [](const std::map<int, std::size_t>& idx, int number) {
            auto it = idx.find(number);
            return it == idx.end() ? std::size_t{0} : it->second;
        };
        static const char* supportNames[3] = {"z", "rx", "ry"};
        switch (q.place) {
        case Place::Node: {
            std::string p = at("nodes", index(m_nodeIndex, q.number));
            if (q.field == "support" && q.dof >= 1 && q.dof <= 3) return p + ".support." + supportNames[q.dof - 1];
            return q.field.empty() ? p : p + "." + q.field;
        }
        case Place::Element: {
            std::string p = at("elements", index(m_elementIndex, q.number));
            if (q.field == "length") return p + ".nodes";
            return q.field.empty() ? p : p + "." + q.field;
        }
        case Place::MaterialSet: {
            const std::size_t i = index(m_materialIndex, q.number);
            const MaterialData& d = m_m.materials[i];
            std::string p = at("materials", i);
            // A rectangle's A, I and J follow from B and D.
            if (d.rectangular && (q.field == "A" || q.field == "I")) return p + ".B";
            return q.field.empty() ? p : p + "." + q.field;
        }
        case Place::LoadCase: return q.field.empty() ? casePath(q.loadCase) : casePath(q.loadCase) + "." + q.field;
        case Place::NodalValue: {
            const LoadCaseData* lc = loadCase(q.loadCase);
            if (!lc || q.dof < 1 || q.dof > 3) return casePath(q.loadCase);
            static const char* forceNames[3] = {"Fz", "Mx", "My"};
            static const char* displacementNames[3] = {"dz", "rx", "ry"};
            for (int list = 0; list < 2; ++list) {
                const auto& values = list == 0 ? lc->forces : lc->displacements;
                for (std::size_t j = 0; j < values.size(); ++j)
                    if (values[j].node == q.number && values[j].values[static_cast<std::size_t>(q.dof - 1)] != 0.0)
                        return at(casePath(q.loadCase) + (list == 0 ? ".nodal_forces" : ".prescribed_displacements"),
                                  j) +
                               "." + (list == 0 ? forceNames : displacementNames)[q.dof - 1];
            }
            return casePath(q.loadCase);
        }
        case Place::LoadRecord: {
            static const char* listNames[3] = {".point_loads", ".uniform_loads", ".volume_loads"};
            std::string p = at(casePath(q.loadCase) + listNames[static_cast<int>(q.loadKind)],
                               static_cast<std::size_t>(std::max<std::int64_t>(q.record - 1, 0)));
            return q.field.empty() ? p : p + "." + q.field;
        }
        case Place::Model:
        case Place::File: break;
        }
        return q.field.empty() ? std::string("model") : q.field;
    }

    const LoadCaseData* loadCase(int number) const
    {
        for (const LoadCaseData& lc : m_m.loadCases)
            if (lc.number == number) return &lc;
        return nullptr;
    }
    std::string casePath(int number) const
    {
        for (std::size_t i = 0; i < m_m.loadCases.size(); ++i)
            if (m_m.loadCases[i].number == number) return at("load_cases", i);
        return "load_cases";
    }

    const ProjectModel& m_m;
    bool m_incompleteAllowed = false;
    std::set<int> m_badRectangles;
    std::vector<std::string> m_warnings;
    std::map<int, std::size_t> m_nodeIndex, m_elementIndex, m_materialIndex;
    std::vector<std::string> m_problems;
};

} // namespace

std::string textProblem(std::string_view text)
{
    const char* why = store::unstorableTextReason(text);
    if (!why) return {};
    // The store's message without its "Please remove it." line, in the lower case of a
    // problem that follows its place.
    std::string first(why, std::strcspn(why, "\n"));
    if (!first.empty()) first[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(first[0])));
    if (!first.empty() && first.back() == '.') first.pop_back();
    return first;
}

std::string capacityProblem(long long count, long long capacity, const std::string& things)
{
    return withThousands(count) + " " + things + " are more than the " + withThousands(capacity) +
           " a project can hold";
}

std::string projectNameProblem(std::string_view name)
{
    if (name.empty()) return "the project needs a name";
    if (name.size() > MaxProjectNameLength)
        return "a project name has at most " + std::to_string(MaxProjectNameLength) + " characters, not " +
               std::to_string(name.size());
    if (auto why = textProblem(name); !why.empty()) return why;
    if (!common::isBareFileName(name) || name.find('.') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return "\"" + std::string(name) + "\" cannot be a project name: it may hold no dot and no directory";
    return {};
}

std::vector<std::string> checkModel(const ProjectModel& m, bool incompleteAllowed)
{
    return Checker(m, incompleteAllowed).run();
}

ModelCheckResult checkModelWithWarnings(const ProjectModel& m, bool incompleteAllowed)
{
    Checker c(m, incompleteAllowed);
    ModelCheckResult r;
    r.errors = c.run();
    r.warnings = c.takeWarnings();
    return r;
}

} // namespace vkr::exchange
