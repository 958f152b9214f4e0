#include "exchange/ModelCheck.h"

#include "common/FileNames.h"
#include "store/AppState.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vkr::exchange {

using store::LoadKind;

namespace {

std::string at(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

class Checker {
public:
    explicit Checker(const ProjectModel& m) : m_m(m) {}

    std::vector<std::string> run()
    {
        texts();
        const bool nodesOk = numbering("nodes", "node", m_m.nodes, store::MaxNodes, m_nodeIndex);
        numbering("elements", "element", m_m.elements, store::MaxElements, m_elementIndex);
        numbering("materials", "material set", m_m.materials, store::MaxMaterialSets, m_materialIndex);
        supports();
        materials();
        elements(nodesOk);
        loadCases();
        return std::move(m_problems);
    }

private:
    void add(const std::string& path, const std::string& why) { m_problems.push_back(path + ": " + why); }

    void text(const std::string& path, const std::string& t)
    {
        if (auto why = textProblem(t); !why.empty()) add(path, why);
    }

    void texts()
    {
        if (!m_m.name.empty())
            if (auto why = projectNameProblem(m_m.name); !why.empty()) add("name", why);
        text("title", m_m.title);
        text("engineer", m_m.engineer);
        text("units.force", m_m.forceUnit);
        text("units.length", m_m.lengthUnit);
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
            add(list, withThousands(n) + " " + what + "s are more than the " + withThousands(capacity) +
                          " a project can hold");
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

    void supports()
    {
        static const char* names[3] = {"z", "rx", "ry"};
        for (std::size_t i = 0; i < m_m.nodes.size(); ++i)
            for (int d = 0; d < 3; ++d) {
                const int c = m_m.nodes[i].codes[static_cast<std::size_t>(d)];
                if (c != 0 && c != 1) add(at("nodes", i) + ".support." + names[d], "must be 0 (free) or 1 (locked)");
            }
    }

    void materials()
    {
        for (std::size_t i = 0; i < m_m.materials.size(); ++i) {
            const MaterialData& s = m_m.materials[i];
            const std::string p = at("materials", i);
            if (!s.entered() && !s.rectangular) continue; // a set not entered yet: its elements are left out
            auto positive = [&](const char* f, double v) {
                if (!(v > 0.0)) add(p + "." + f, "must be a positive number");
            };
            auto notNegative = [&](const char* f, double v) {
                if (!(v >= 0.0)) add(p + "." + f, "must be zero or a positive number");
            };
            positive("E", s.E);
            positive("G", s.G);
            if (s.rectangular) {
                positive("B", s.B);
                positive("D", s.D);
            }
            notNegative("A", s.A);
            positive("I", s.I);
            notNegative("J", s.J);
        }
    }

    double length(const ElementData& e) const
    {
        const NodeData& a = m_m.nodes[m_nodeIndex.at(e.nodes[0])];
        const NodeData& b = m_m.nodes[m_nodeIndex.at(e.nodes[1])];
        const double dx = b.x - a.x, dy = b.y - a.y;
        return std::sqrt(dx * dx + dy * dy);
    }

    void elements(bool nodesOk)
    {
        const std::string nodeCount = " (the model has " + std::to_string(m_m.nodes.size()) + " nodes)";
        for (std::size_t i = 0; i < m_m.elements.size(); ++i) {
            const ElementData& e = m_m.elements[i];
            const std::string p = at("elements", i);
            bool known = true;
            for (std::size_t k = 0; k < 2; ++k)
                if (!m_nodeIndex.contains(e.nodes[k])) {
                    add(at(p + ".nodes", k), "node " + std::to_string(e.nodes[k]) + " does not exist" + nodeCount);
                    known = false;
                }
            if (known && e.nodes[0] == e.nodes[1])
                add(p + ".nodes", "an element cannot join node " + std::to_string(e.nodes[0]) + " to itself");
            else if (known && nodesOk && length(e) == 0.0)
                add(p + ".nodes", "zero-length element: nodes " + std::to_string(e.nodes[0]) + " and " +
                                      std::to_string(e.nodes[1]) + " have the same coordinates");
            if (e.material < 0 || e.material > static_cast<int>(m_m.materials.size()))
                add(p + ".material", "material set " + std::to_string(e.material) + " does not exist (the model has " +
                                         std::to_string(m_m.materials.size()) + " material sets)");
            if (e.hinge < 0 || e.hinge > 3) add(p + ".hinge", "must be 0 (none), 1 (start), 2 (end) or 3 (both ends)");
            if (e.sections < 0 || e.sections > store::MaxAdditionalSections)
                add(p + ".sections",
                    "must be a whole number from 0 to " + std::to_string(store::MaxAdditionalSections));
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
        for (std::size_t i = 0; i < loads.size(); ++i) {
            const ElementLoadData& r = loads[i];
            const std::string p = at(list, i);
            double shortest = 0.0;
            if (r.element == store::AllElements) {
                if (i != 0)
                    add(p + ".element", "the all-elements record must be the first of its list, and the only one");
                bool first = true;
                for (const auto& e : m_m.elements)
                    if (m_nodeIndex.contains(e.nodes[0]) && m_nodeIndex.contains(e.nodes[1])) {
                        shortest = first ? length(e) : std::min(shortest, length(e));
                        first = false;
                    }
            } else {
                auto e = m_elementIndex.find(r.element);
                if (e == m_elementIndex.end()) {
                    add(p + ".element", "element " + std::to_string(r.element) + " does not exist (the model has " +
                                            std::to_string(m_m.elements.size()) + " elements)");
                    continue;
                }
                const ElementData& el = m_m.elements[e->second];
                if (m_nodeIndex.contains(el.nodes[0]) && m_nodeIndex.contains(el.nodes[1])) shortest = length(el);
            }
            if (kind == LoadKind::Point && (r.distance < 0.0 || r.distance > shortest))
                add(p + ".distance", "must lie on the element, from 0 to its length " + shortText(shortest));
        }
    }

    static std::string shortText(double v)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        return buf;
    }

    void loadCases()
    {
        if (m_m.loadCases.size() > static_cast<std::size_t>(store::MaxLoadCases))
            add("load_cases", std::to_string(m_m.loadCases.size()) + " load cases are more than the " +
                                  std::to_string(store::MaxLoadCases) + " a project can hold");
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
                             std::any_of(lc.loads.begin(), lc.loads.end(), [](const auto& l) { return !l.empty(); });
            if (!any) add(p, "a load case needs at least one load");
        }
    }

    const ProjectModel& m_m;
    std::map<int, std::size_t> m_nodeIndex, m_elementIndex, m_materialIndex;
    std::vector<std::string> m_problems;
};

} // namespace

std::string withThousands(long long n)
{
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

std::string textProblem(std::string_view text)
{
    for (unsigned char c : text) {
        if (c == '"') return "a double quote (\") cannot be stored in the project files";
        if (c < 0x20 || c == 0x7f)
            return "a line break or other control character cannot be stored in the project files";
    }
    return {};
}

std::string projectNameProblem(std::string_view name)
{
    if (name.empty()) return "the project needs a name";
    if (auto why = textProblem(name); !why.empty()) return why;
    if (!common::isBareFileName(name) || name.find('.') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return "\"" + std::string(name) + "\" cannot be a project name: it may hold no dot and no directory";
    return {};
}

std::vector<std::string> checkModel(const ProjectModel& m) { return Checker(m).run(); }

} // namespace vkr::exchange
