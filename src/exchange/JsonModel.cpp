#include "exchange/JsonModel.h"
#include "common/Error.h"

#include "exchange/JsonFields.h"
#include "exchange/ModelCheck.h"
#include "exchange/ProjectTransfer.h"
#include "store/SectionProperties.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vkr::exchange {

using store::LoadKind;

MaterialData readMaterialJson(JsonFields& f, const Json& o, const std::string& p, bool numbered)
{
    MaterialData d;
    if (numbered) d.number = f.integer(o, p, "number", true).value_or(0);
    const std::string kind = f.text(o, p, "section", false).value_or("general");
    if (kind == "rectangular") {
        if (numbered) f.keys(o, p, {"number", "section", "E", "G", "B", "D", "torsion", "A", "I", "J"});
        else f.keys(o, p, {"section", "E", "G", "B", "D", "torsion", "A", "I", "J"});
        d.rectangular = true;
        d.E = f.number(o, p, "E", false).value_or(0.0);
        d.G = f.number(o, p, "G", false).value_or(0.0);
        d.B = f.number(o, p, "B", true).value_or(0.0);
        d.D = f.number(o, p, "D", true).value_or(0.0);
        const bool torsion = f.boolean(o, p, "torsion", false).value_or(true);
        const store::RectangleSection r = store::rectangleSection(d.B, d.D);
        // A, I or J given explicitly win: a set stored with other values keeps them.
        d.A = f.number(o, p, "A", false).value_or(r.A);
        d.I = f.number(o, p, "I", false).value_or(r.I);
        d.J = f.number(o, p, "J", false).value_or(torsion ? r.J : 0.0);
    } else {
        if (kind != "general") f.problem(p + ".section", "must be \"general\" or \"rectangular\"");
        if (numbered) f.keys(o, p, {"number", "section", "E", "A", "I", "G", "J"});
        else f.keys(o, p, {"section", "E", "A", "I", "G", "J"});
        d.E = f.number(o, p, "E", false).value_or(0.0);
        d.A = f.number(o, p, "A", false).value_or(0.0);
        d.I = f.number(o, p, "I", false).value_or(0.0);
        d.G = f.number(o, p, "G", false).value_or(0.0);
        d.J = f.number(o, p, "J", false).value_or(0.0);
    }
    return d;
}

namespace {

const char* const ForceNames[3] = {"Fz", "Mx", "My"};
const char* const DisplacementNames[3] = {"dz", "rx", "ry"};
const char* const SupportNames[3] = {"z", "rx", "ry"};
const char* const LoadListNames[3] = {"point_loads", "uniform_loads", "volume_loads"};
const char* const LoadValueNames[3] = {"Pz", "Wz", "Vz"};

void readNodes(JsonFields& f, const Json& list, ProjectModel& m)
{
    f.forEach(list, "nodes", [&](const Json& o, const std::string& p) {
        f.keys(o, p, {"number", "x", "y", "support"});
        NodeData n;
        n.number = f.integer(o, p, "number", true).value_or(0);
        n.x = f.number(o, p, "x", true).value_or(0.0);
        n.y = f.number(o, p, "y", true).value_or(0.0);
        if (const Json* s = f.object(o, p, "support")) {
            const std::string sp = p + ".support";
            f.keys(*s, sp, {"z", "rx", "ry"});
            for (std::size_t d = 0; d < 3; ++d) n.codes[d] = f.integer(*s, sp, SupportNames[d], false).value_or(0);
        }
        m.nodes.push_back(n);
    });
}

void readElements(JsonFields& f, const Json& list, ProjectModel& m)
{
    f.forEach(list, "elements", [&](const Json& o, const std::string& p) {
        f.keys(o, p, {"number", "nodes", "material", "hinge", "sections"});
        ElementData e;
        e.number = f.integer(o, p, "number", true).value_or(0);
        if (const Json* nodes = f.member(o, p, "nodes", true)) {
            if (!nodes->is_array() || nodes->size() != 2) f.problem(p + ".nodes", "must be a list of two node numbers");
            else
                for (std::size_t k = 0; k < 2; ++k)
                    e.nodes[k] = f.integerValue((*nodes)[k], p + ".nodes[" + std::to_string(k) + "]").value_or(0);
        }
        e.material = f.integer(o, p, "material", false).value_or(0);
        e.hinge = f.integer(o, p, "hinge", false).value_or(0);
        e.sections = f.integer(o, p, "sections", false).value_or(0);
        m.elements.push_back(e);
    });
}

void readMaterials(JsonFields& f, const Json& list, ProjectModel& m)
{
    f.forEach(list, "materials",
              [&](const Json& o, const std::string& p) { m.materials.push_back(readMaterialJson(f, o, p, true)); });
}

void readNodal(JsonFields& f, const Json& lc, const std::string& p, const char* key, const char* const names[3],
               std::vector<NodalData>& out)
{
    const Json* list = f.member(lc, p, key, false);
    if (!list) return;
    f.forEach(*list, p + "." + key, [&](const Json& o, const std::string& q) {
        f.keys(o, q, {"node", names[0], names[1], names[2]});
        NodalData v;
        v.node = f.integer(o, q, "node", true).value_or(0);
        for (std::size_t d = 0; d < 3; ++d) v.values[d] = f.number(o, q, names[d], false).value_or(0.0);
        out.push_back(v);
    });
}

void readElementLoads(JsonFields& f, const Json& lc, const std::string& p, LoadKind kind,
                      std::vector<ElementLoadData>& out)
{
    const auto k = static_cast<std::size_t>(kind);
    const Json* list = f.member(lc, p, LoadListNames[k], false);
    if (!list) return;
    f.forEach(*list, p + "." + LoadListNames[k], [&](const Json& o, const std::string& q) {
        if (kind == LoadKind::Point) f.keys(o, q, {"element", LoadValueNames[k], "distance"});
        else f.keys(o, q, {"element", LoadValueNames[k]});
        ElementLoadData r;
        if (const Json* e = f.member(o, q, "element", true)) {
            if (e->is_string() && e->get<std::string>() == "all") r.element = store::AllElements;
            else if (e->is_string()) f.problem(q + ".element", "must be an element number or \"all\"");
            else r.element = f.integerValue(*e, q + ".element").value_or(0);
        }
        r.value = f.number(o, q, LoadValueNames[k], true).value_or(0.0);
        if (kind == LoadKind::Point) r.distance = f.number(o, q, "distance", true).value_or(0.0);
        out.push_back(r);
    });
}

void readLoadCases(JsonFields& f, const Json& list, ProjectModel& m)
{
    f.forEach(list, "load_cases", [&](const Json& o, const std::string& p) {
        f.keys(o, p,
               {"number", "title", "factor", "nodal_forces", "prescribed_displacements", "point_loads", "uniform_loads",
                "volume_loads"});
        LoadCaseData lc;
        lc.number = f.integer(o, p, "number", true).value_or(0);
        lc.title = f.text(o, p, "title", false).value_or("");
        lc.factor = f.number(o, p, "factor", false).value_or(1.0);
        readNodal(f, o, p, "nodal_forces", ForceNames, lc.forces);
        readNodal(f, o, p, "prescribed_displacements", DisplacementNames, lc.displacements);
        for (LoadKind kind : store::AllLoadKinds) readElementLoads(f, o, p, kind, lc.of(kind));
        m.loadCases.push_back(std::move(lc));
    });
}

// Values written compactly, one record a line, so a large model stays readable.
void writeList(std::ostringstream& out, const char* key, const std::vector<OrderedJson>& items, bool last,
               const std::string& indent = "  ")
{
    out << indent << "\"" << key << "\": [";
    for (std::size_t i = 0; i < items.size(); ++i)
        out << (i ? ",\n" : "\n") << indent << "  " << items[i].dump(-1, ' ', false, Json::error_handler_t::replace);
    out << (items.empty() ? "]" : "\n" + indent + "]") << (last ? "\n" : ",\n");
}

OrderedJson materialJson(const MaterialData& d)
{
    OrderedJson o;
    o["number"] = d.number;
    if (d.rectangular) {
        o["section"] = "rectangular";
        o["E"] = d.E, o["G"] = d.G, o["B"] = d.B, o["D"] = d.D;
        const store::RectangleSection r = store::rectangleSection(d.B, d.D);
        const bool derived = d.A == r.A && d.I == r.I;
        if (derived && d.J == r.J) {
            o["torsion"] = true;
        } else if (derived && d.J == 0.0 && r.J != 0.0) {
            o["torsion"] = false;
        } else {
            o["A"] = d.A, o["I"] = d.I, o["J"] = d.J;
        }
    } else {
        o["section"] = "general";
        o["E"] = d.E, o["A"] = d.A, o["I"] = d.I, o["G"] = d.G, o["J"] = d.J;
    }
    return o;
}

} // namespace

ProjectModel parseModelJson(const std::string& text)
{
    JsonFields f;
    Json root = f.parse(text);
    ProjectModel m;
    if (!f.problems().empty()) throw ModelProblems(f.problems());
    if (!root.is_object()) throw ModelProblems({"(document): must be a JSON object"});
    f.keys(root, "",
           {"format",      "version",      "name",       "title",      "engineer",     "units",        "system_type",
            "nodes",       "elements",     "materials",  "load_cases", "combinations", "envelopes",    "springs",
            "end_springs", "member_loads", "area_loads", "vehicles",   "lanes",        "moving_loads", "bookkeeping"});
    if (auto format = f.text(root, "", "format", false); format && *format != JsonFormatName)
        f.problem("format", std::string("must be \"") + JsonFormatName + "\"");
    if (auto version = f.integer(root, "", "version", false); version && *version != JsonFormatVersion)
        f.problem("version", "this program reads version " + std::to_string(JsonFormatVersion));
    m.name = f.text(root, "", "name", false).value_or("");
    m.title = f.text(root, "", "title", false).value_or("");
    m.engineer = f.text(root, "", "engineer", false).value_or("");
    if (const Json* units = f.object(root, "", "units")) {
        f.keys(*units, "units", {"force", "length"});
        m.forceUnit = f.text(*units, "units", "force", false).value_or(m.forceUnit);
        m.lengthUnit = f.text(*units, "units", "length", false).value_or(m.lengthUnit);
    }
    m.systemType = f.integer(root, "", "system_type", false).value_or(1);
    // A list longer than a project can hold is told at once, before its items are read.
    auto list = [&](const char* key, int cap, const char* what) -> const Json* {
        const Json* l = f.member(root, "", key, false);
        if (l && l->is_array() && l->size() > static_cast<std::size_t>(cap)) {
            f.problem(key, capacityProblem(static_cast<long long>(l->size()), cap, what));
            return nullptr;
        }
        return l;
    };
    if (const Json* l = list("nodes", store::MaxNodes, "nodes")) readNodes(f, *l, m);
    if (const Json* l = list("elements", store::MaxElements, "elements")) readElements(f, *l, m);
    if (const Json* l = list("materials", store::MaxMaterialSets, "material sets")) readMaterials(f, *l, m);
    if (const Json* l = list("load_cases", store::MaxLoadCases, "load cases")) readLoadCases(f, *l, m);
    try {
        m.extensions = store::extensionsFromJson(root, "");
    } catch (const vkr::Error& e) {
        // "combinations[1].factors: ..." names its place the way every problem here does.
        const std::string what = e.what();
        const auto colon = what.find(": ");
        f.problem(what.substr(0, colon), colon == std::string::npos ? what : what.substr(colon + 2));
    }
    if (const Json* b = f.object(root, "", "bookkeeping")) {
        const std::string p = "bookkeeping";
        f.keys(*b, p, {"saved", "data_entry_date", "data_entry_start", "data_entry_end"});
        Bookkeeping k;
        k.saved = f.text(*b, p, "saved", true).value_or("");
        k.entryDate = f.text(*b, p, "data_entry_date", true).value_or("");
        k.entryStart = f.text(*b, p, "data_entry_start", true).value_or("");
        k.entryEnd = f.text(*b, p, "data_entry_end", true).value_or("");
        m.bookkeeping = k;
    }
    if (!f.problems().empty()) throw ModelProblems(f.problems());
    return m;
}

std::string modelToJson(const ProjectModel& m)
{
    std::ostringstream out;
    auto field = [&](const char* key, const OrderedJson& v) {
        out << "  \"" << key << "\": " << v.dump(-1, ' ', false, Json::error_handler_t::replace) << ",\n";
    };
    out << "{\n";
    field("format", JsonFormatName);
    field("version", JsonFormatVersion);
    if (!m.name.empty()) field("name", m.name);
    field("title", m.title);
    field("engineer", m.engineer);
    OrderedJson units;
    units["force"] = m.forceUnit, units["length"] = m.lengthUnit;
    field("units", units);
    field("system_type", m.systemType);

    std::vector<OrderedJson> nodes;
    for (const NodeData& n : m.nodes) {
        OrderedJson o;
        o["number"] = n.number, o["x"] = n.x, o["y"] = n.y;
        if (n.codes != std::array<int, 3>{}) {
            OrderedJson s;
            for (std::size_t d = 0; d < 3; ++d)
                if (n.codes[d] != 0) s[SupportNames[d]] = n.codes[d];
            o["support"] = s;
        }
        nodes.push_back(o);
    }
    writeList(out, "nodes", nodes, false);

    std::vector<OrderedJson> elements;
    for (const ElementData& e : m.elements) {
        OrderedJson o;
        o["number"] = e.number, o["nodes"] = {e.nodes[0], e.nodes[1]}, o["material"] = e.material;
        if (e.hinge != 0) o["hinge"] = e.hinge;
        if (e.sections != 0) o["sections"] = e.sections;
        elements.push_back(o);
    }
    writeList(out, "elements", elements, false);

    std::vector<OrderedJson> materials;
    for (const MaterialData& d : m.materials) materials.push_back(materialJson(d));
    writeList(out, "materials", materials, false);

    out << "  \"load_cases\": [";
    for (std::size_t i = 0; i < m.loadCases.size(); ++i) {
        const LoadCaseData& lc = m.loadCases[i];
        out << (i ? ",\n" : "\n") << "    {\n";
        auto caseField = [&](const char* key, const OrderedJson& v) {
            out << "      \"" << key << "\": " << v.dump(-1, ' ', false, Json::error_handler_t::replace);
        };
        caseField("number", lc.number);
        out << ",\n";
        caseField("title", lc.title);
        out << ",\n";
        caseField("factor", lc.factor);
        std::vector<std::pair<const char*, std::vector<OrderedJson>>> lists;
        for (int which = 0; which < 2; ++which) {
            const auto& values = which == 0 ? lc.forces : lc.displacements;
            const char* const* names = which == 0 ? ForceNames : DisplacementNames;
            std::vector<OrderedJson> items;
            for (const NodalData& v : values) {
                OrderedJson o;
                o["node"] = v.node;
                for (std::size_t d = 0; d < 3; ++d)
                    if (v.values[d] != 0.0) o[names[d]] = v.values[d];
                items.push_back(o);
            }
            if (!items.empty()) lists.emplace_back(which == 0 ? "nodal_forces" : "prescribed_displacements", items);
        }
        for (LoadKind kind : store::AllLoadKinds) {
            const auto k = static_cast<std::size_t>(kind);
            std::vector<OrderedJson> items;
            for (const ElementLoadData& r : lc.of(kind)) {
                OrderedJson o;
                if (r.element == store::AllElements) o["element"] = "all";
                else o["element"] = r.element;
                o[LoadValueNames[k]] = r.value;
                if (kind == LoadKind::Point) o["distance"] = r.distance;
                items.push_back(o);
            }
            if (!items.empty()) lists.emplace_back(LoadListNames[k], items);
        }
        out << (lists.empty() ? "\n" : ",\n");
        for (std::size_t l = 0; l < lists.size(); ++l)
            writeList(out, lists[l].first, lists[l].second, l + 1 == lists.size(), "      ");
        out << "    }";
    }
    out << (m.loadCases.empty() ? "]" : "\n  ]");
    // What follows the load cases, each on a line of its own.
    std::vector<std::pair<const char*, std::string>> tail;
    OrderedJson extensions = OrderedJson::object();
    store::extensionsToJson(m.extensions, extensions);
    for (const char* key : {"combinations", "envelopes", "springs", "end_springs", "member_loads", "area_loads",
                            "vehicles", "lanes", "moving_loads"})
        if (extensions.contains(key))
            tail.emplace_back(key, extensions[key].dump(-1, ' ', false, Json::error_handler_t::replace));
    if (m.bookkeeping) {
        OrderedJson b;
        b["saved"] = m.bookkeeping->saved;
        b["data_entry_date"] = m.bookkeeping->entryDate;
        b["data_entry_start"] = m.bookkeeping->entryStart;
        b["data_entry_end"] = m.bookkeeping->entryEnd;
        tail.emplace_back("bookkeeping", b.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    for (const auto& [key, text] : tail) out << ",\n  \"" << key << "\": " << text;
    out << "\n";
    out << "}\n";
    return out.str();
}

} // namespace vkr::exchange
