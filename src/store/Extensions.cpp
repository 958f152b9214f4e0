#include "store/Extensions.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "common/Numbers.h"
#include "store/AreaLoads.h"
#include "store/LoadCases.h"
#include "store/ModelFiles.h"
#include "store/ProjectFiles.h"
#include "store/VehiclePresets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

namespace vkr::store {

namespace {

using Json = nlohmann::json;

// A sidecar is a few kilobytes; anything near this is not one.
constexpr std::uintmax_t MaxExtensionsBytes = 4u << 20;

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

std::string memberText(const std::variant<std::string, int>& m)
{
    return std::holds_alternative<int>(m) ? "load case " + std::to_string(std::get<int>(m))
                                          : "combination " + quoted(std::get<std::string>(m));
}

} // namespace

const NamedCombination* ProjectExtensions::combination(std::string_view name) const
{
    for (const auto& c : combinations)
        if (c.name == name) return &c;
    return nullptr;
}

const Envelope* ProjectExtensions::envelope(std::string_view name) const
{
    for (const auto& e : envelopes)
        if (e.name == name) return &e;
    return nullptr;
}

const Vehicle* ProjectExtensions::vehicle(std::string_view name) const
{
    for (const auto& v : vehicles)
        if (v.name == name) return &v;
    return nullptr;
}

const Lane* ProjectExtensions::lane(std::string_view name) const
{
    for (const auto& l : lanes)
        if (l.name == name) return &l;
    return nullptr;
}

const MovingLoad* ProjectExtensions::movingLoad(std::string_view name) const
{
    for (const auto& m : movingLoads)
        if (m.name == name) return &m;
    return nullptr;
}

bool ProjectExtensions::loadsCase(int number) const
{
    return std::any_of(memberLoads.begin(), memberLoads.end(), [&](const auto& l) { return l.loadCase == number; }) ||
           std::any_of(areaLoads.begin(), areaLoads.end(), [&](const auto& l) { return l.loadCase == number; });
}

std::string extensionsFileName(const AppState& s) { return s.fileName(".ext.json"); }

void extensionsToJson(const ProjectExtensions& x, nlohmann::ordered_json& object)
{
    using Ordered = nlohmann::ordered_json;
    if (!x.combinations.empty()) {
        Ordered list = Ordered::array();
        for (const auto& c : x.combinations) {
            Ordered factors = Ordered::object();
            for (const auto& [number, factor] : c.factors) factors[std::to_string(number)] = factor;
            Ordered item;
            item["name"] = c.name;
            item["factors"] = factors;
            if (c.isMoving()) {
                Ordered moving = Ordered::object();
                for (const auto& [load, factor] : c.moving) moving[load] = factor;
                item["moving"] = moving;
            }
            list.push_back(item);
        }
        object["combinations"] = list;
    }
    if (!x.envelopes.empty()) {
        Ordered list = Ordered::array();
        for (const auto& e : x.envelopes) {
            Ordered of = Ordered::array();
            for (const auto& m : e.of) {
                if (std::holds_alternative<int>(m)) of.push_back(std::get<int>(m));
                else of.push_back(std::get<std::string>(m));
            }
            Ordered item;
            item["name"] = e.name;
            item["of"] = of;
            list.push_back(item);
        }
        object["envelopes"] = list;
    }
    if (!x.springs.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& k : x.springs) {
            nlohmann::ordered_json item;
            item["node"] = k.node;
            item["kz"] = k.kz;
            item["krx"] = k.krx;
            item["kry"] = k.kry;
            list.push_back(item);
        }
        object["springs"] = list;
    }
    if (!x.endSprings.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& k : x.endSprings) {
            nlohmann::ordered_json item;
            item["element"] = k.element;
            if (k.start) item["start"] = *k.start;
            if (k.end) item["end"] = *k.end;
            if (k.startTorsion) item["start_torsion"] = *k.startTorsion;
            if (k.endTorsion) item["end_torsion"] = *k.endTorsion;
            list.push_back(item);
        }
        object["end_springs"] = list;
    }
    if (!x.memberLoads.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& l : x.memberLoads) {
            nlohmann::ordered_json item;
            item["case"] = l.loadCase;
            item["element"] = l.element;
            item["start"] = l.start;
            item["end"] = l.end;
            item["w_start"] = l.wStart;
            item["w_end"] = l.wEnd;
            list.push_back(item);
        }
        object["member_loads"] = list;
    }
    if (!x.areaLoads.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& l : x.areaLoads) {
            nlohmann::ordered_json item, polygon = nlohmann::ordered_json::array();
            for (const auto& [px, py] : l.polygon) polygon.push_back({px, py});
            item["case"] = l.loadCase;
            item["polygon"] = polygon;
            item["q"] = l.q;
            item["rule"] = std::string(areaRuleName(l.rule));
            list.push_back(item);
        }
        object["area_loads"] = list;
    }
    if (!x.vehicles.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& v : x.vehicles) {
            nlohmann::ordered_json item, axles = nlohmann::ordered_json::array();
            for (const Axle& a : v.axles) {
                nlohmann::ordered_json axle;
                axle["load"] = a.load;
                axle["distance"] = a.distance;
                axles.push_back(axle);
            }
            item["name"] = v.name;
            item["axles"] = axles;
            item["wheel_spacing"] = v.wheelSpacing;
            // Only a vehicle with a lane load has the keys: files without them stay as they were.
            if (v.laneLoad != 0 || v.laneWidth != 0) {
                item["lane_load"] = v.laneLoad;
                item["lane_width"] = v.laneWidth;
            }
            list.push_back(item);
        }
        object["vehicles"] = list;
    }
    if (!x.lanes.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& l : x.lanes) {
            nlohmann::ordered_json item, points = nlohmann::ordered_json::array();
            for (const auto& [px, py] : l.points) points.push_back({px, py});
            item["name"] = l.name;
            item["points"] = points;
            item["step"] = l.step;
            list.push_back(item);
        }
        object["lanes"] = list;
    }
    if (!x.movingLoads.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& m : x.movingLoads) {
            nlohmann::ordered_json item;
            item["name"] = m.name;
            item["vehicle"] = m.vehicle;
            item["lane"] = m.lane;
            if (m.step) item["step"] = *m.step;
            item["impact"] = m.impact;
            list.push_back(item);
        }
        object["moving_loads"] = list;
    }
}

ProjectExtensions extensionsFromJson(const Json& object, const std::string& where)
{
    ProjectExtensions x;
    auto fail = [](const std::string& place, const std::string& why) { throw Error(place + ": " + why); };
    auto name = [&](const Json& item, const std::string& place) {
        if (!item.is_object()) fail(place, "must be an object with a name.");
        if (!item.contains("name") || !item["name"].is_string()) fail(place + ".name", "must be a text.");
        return item["name"].get<std::string>();
    };
    if (object.contains("combinations")) {
        const Json& list = object["combinations"];
        if (!list.is_array()) fail(where + "combinations", "must be a list.");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string place = where + "combinations[" + std::to_string(i) + "]";
            NamedCombination c;
            c.name = name(list[i], place);
            const Json& factors = list[i].contains("factors") ? list[i]["factors"] : Json();
            if (!factors.is_object())
                fail(place + ".factors", "must map load-case numbers to factors, as {\"1\": 1.4, \"2\": 1.7}.");
            for (const auto& [key, value] : factors.items()) {
                int number = 0;
                if (key.empty() || key.size() > 2 || key.find_first_not_of("0123456789") != std::string::npos ||
                    (number = std::stoi(key)) < 1 || number > LoadCaseSlots)
                    fail(place + ".factors", "\"" + key + "\" is not a load-case number from 1 to 20.");
                if (!value.is_number()) fail(place + ".factors." + key, "must be a number.");
                c.factors[number] = value.get<double>();
            }
            if (list[i].contains("moving")) {
                const Json& moving = list[i]["moving"];
                if (!moving.is_object())
                    fail(place + ".moving", "must map moving loads' names to factors, as {\"TRUCK1\": 1.75}.");
                for (const auto& [key, value] : moving.items()) {
                    if (!value.is_number()) fail(place + ".moving." + key, "must be a number.");
                    c.moving[key] = value.get<double>();
                }
            }
            x.combinations.push_back(std::move(c));
        }
    }
    if (object.contains("envelopes")) {
        const Json& list = object["envelopes"];
        if (!list.is_array()) fail(where + "envelopes", "must be a list.");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string place = where + "envelopes[" + std::to_string(i) + "]";
            Envelope e;
            e.name = name(list[i], place);
            const Json& of = list[i].contains("of") ? list[i]["of"] : Json();
            if (!of.is_array()) fail(place + ".of", "must list combination names and load-case numbers.");
            for (const Json& m : of) {
                if (m.is_string()) e.of.emplace_back(m.get<std::string>());
                else if (m.is_number_integer()) e.of.emplace_back(m.get<int>());
                else fail(place + ".of", "holds something that is neither a combination's name nor a load case.");
            }
            x.envelopes.push_back(std::move(e));
        }
    }
    if (object.contains("springs")) {
        const Json& list = object["springs"];
        if (!list.is_array()) fail(where + "springs", "must be a list.");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string place = where + "springs[" + std::to_string(i) + "]";
            const Json& item = list[i];
            if (!item.is_object() || !item.contains("node") || !item["node"].is_number_integer())
                fail(place + ".node", "must be a node number.");
            NodalSpring k;
            const auto node = item["node"].get<long long>();
            k.node = node < 0 || node > MaxNodes ? -1 : static_cast<int>(node);
            for (const auto& [key, field] : {std::pair{"kz", &k.kz}, {"krx", &k.krx}, {"kry", &k.kry}}) {
                if (!item.contains(key)) continue;
                if (!item[key].is_number()) fail(place + "." + key, "must be a number.");
                *field = item[key].get<double>();
            }
            x.springs.push_back(k);
        }
    }
    if (object.contains("end_springs")) {
        const Json& list = object["end_springs"];
        if (!list.is_array()) fail(where + "end_springs", "must be a list.");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string place = where + "end_springs[" + std::to_string(i) + "]";
            const Json& item = list[i];
            if (!item.is_object() || !item.contains("element") || !item["element"].is_number_integer())
                fail(place + ".element", "must be an element number.");
            EndSpring k;
            const auto element = item["element"].get<long long>();
            k.element = element < 0 || element > MaxElements ? -1 : static_cast<int>(element);
            for (const auto& [key, field] : {std::pair{"start", &k.start},
                                             {"end", &k.end},
                                             {"start_torsion", &k.startTorsion},
                                             {"end_torsion", &k.endTorsion}}) {
                if (!item.contains(key)) continue;
                if (!item[key].is_number()) fail(place + "." + key, "must be a number.");
                *field = item[key].get<double>();
            }
            x.endSprings.push_back(k);
        }
    }
    auto integer = [&](const Json& item, const char* key, const std::string& place, long long limit) {
        if (!item.is_object() || !item.contains(key) || !item[key].is_number_integer())
            fail(place + "." + key,
                 std::string("must be ") + (key[0] == 'c' ? "a load-case number." : "an element number."));
        const auto v = item[key].get<long long>();
        return v < 0 || v > limit ? -1 : static_cast<int>(v);
    };
    auto real = [&](const Json& item, const char* key, const std::string& place) {
        if (!item.contains(key) || !item[key].is_number()) fail(place + "." + key, "must be a number.");
        return item[key].get<double>();
    };
    if (object.contains("member_loads")) {
        const Json& list = object["member_loads"];
        if (!list.is_array()) fail(where + "member_loads", "must be a list.");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string place = where + "member_loads[" + std::to_string(i) + "]";
            MemberLoad l;
            l.loadCase = integer(list[i], "case", place, LoadCaseSlots);
            l.element = integer(list[i], "element", place, MaxElements);
            l.start = real(list[i], "start", place);
            l.end = real(list[i], "end", place);
            l.wStart = real(list[i], "w_start", place);
            l.wEnd = real(list[i], "w_end", place);
            x.memberLoads.push_back(l);
        }
    }
    if (object.contains("area_loads")) {
        const Json& list = object["area_loads"];
        if (!list.is_array()) fail(where + "area_loads", "must be a list.");
        // An outline is a few dozen points; this many can only be damage.
        constexpr std::size_t MaxVertices = 10000;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string place = where + "area_loads[" + std::to_string(i) + "]";
            AreaLoad l;
            l.loadCase = integer(list[i], "case", place, LoadCaseSlots);
            const Json& polygon = list[i].contains("polygon") ? list[i]["polygon"] : Json();
            if (!polygon.is_array() || polygon.size() > MaxVertices)
                fail(place + ".polygon", "must list the outline's vertices as [x, y] pairs.");
            for (std::size_t v = 0; v < polygon.size(); ++v) {
                const Json& pt = polygon[v];
                if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number())
                    fail(place + ".polygon[" + std::to_string(v) + "]", "must be a point [x, y].");
                l.polygon.push_back({pt[0].get<double>(), pt[1].get<double>()});
            }
            l.q = real(list[i], "q", place);
            if (list[i].contains("rule")) {
                const Json& rule = list[i]["rule"];
                const auto r = rule.is_string() ? areaRuleFromName(rule.get<std::string>()) : std::nullopt;
                if (!r) fail(place + ".rule", "must be \"two-way\", \"one-way-x\", \"one-way-y\" or \"nodes\".");
                l.rule = *r;
            }
            x.areaLoads.push_back(std::move(l));
        }
    }
    // A vehicle has a few axles and a lane a few vertices; this many can only be damage.
    constexpr std::size_t MaxListItems = 10000;
    if (object.contains("vehicles")) {
        const Json& list = object["vehicles"];
        if (!list.is_array()) fail(where + "vehicles", "must be a list.");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string place = where + "vehicles[" + std::to_string(i) + "]";
            Vehicle v;
            v.name = name(list[i], place);
            const Json& axles = list[i].contains("axles") ? list[i]["axles"] : Json();
            if (!axles.is_array() || axles.size() > MaxListItems)
                fail(place + ".axles", "must list the axles as {\"load\": 100, \"distance\": 0}.");
            for (std::size_t a = 0; a < axles.size(); ++a) {
                const std::string at = place + ".axles[" + std::to_string(a) + "]";
                if (!axles[a].is_object()) fail(at, "must be an axle {\"load\": 100, \"distance\": 0}.");
                v.axles.push_back({real(axles[a], "load", at), real(axles[a], "distance", at)});
            }
            if (list[i].contains("wheel_spacing")) v.wheelSpacing = real(list[i], "wheel_spacing", place);
            if (list[i].contains("lane_load")) v.laneLoad = real(list[i], "lane_load", place);
            if (list[i].contains("lane_width")) v.laneWidth = real(list[i], "lane_width", place);
            x.vehicles.push_back(std::move(v));
        }
    }
    if (object.contains("lanes")) {
        const Json& list = object["lanes"];
        if (!list.is_array()) fail(where + "lanes", "must be a list.");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string place = where + "lanes[" + std::to_string(i) + "]";
            Lane l;
            l.name = name(list[i], place);
            const Json& points = list[i].contains("points") ? list[i]["points"] : Json();
            if (!points.is_array() || points.size() > MaxListItems)
                fail(place + ".points", "must list the lane's points as [x, y] pairs.");
            for (std::size_t v = 0; v < points.size(); ++v) {
                const Json& pt = points[v];
                if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number())
                    fail(place + ".points[" + std::to_string(v) + "]", "must be a point [x, y].");
                l.points.push_back({pt[0].get<double>(), pt[1].get<double>()});
            }
            l.step = real(list[i], "step", place);
            x.lanes.push_back(std::move(l));
        }
    }
    if (object.contains("moving_loads")) {
        const Json& list = object["moving_loads"];
        if (!list.is_array()) fail(where + "moving_loads", "must be a list.");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string place = where + "moving_loads[" + std::to_string(i) + "]";
            MovingLoad m;
            m.name = name(list[i], place);
            for (const auto& [key, into] : {std::pair{"vehicle", &m.vehicle}, {"lane", &m.lane}}) {
                if (!list[i].contains(key) || !list[i][key].is_string()) fail(place + "." + key, "must be a name.");
                *into = list[i][key].get<std::string>();
            }
            if (list[i].contains("step")) m.step = real(list[i], "step", place);
            if (list[i].contains("impact")) m.impact = real(list[i], "impact", place);
            x.movingLoads.push_back(std::move(m));
        }
    }
    return x;
}

ProjectExtensions readExtensions(const AppState& s)
{
    const std::string name = extensionsFileName(s);
    const std::string path = s.pathOf(name);
    if (!std::filesystem::exists(path)) return {};
    const std::string text = common::readWholeFile(path, MaxExtensionsBytes);
    Json object;
    try {
        object = Json::parse(text);
    } catch (const Json::exception&) {
        throw Error("The file " + name + " is damaged: it is not a JSON document.", path);
    }
    if (!object.is_object() || !object.contains("version") || !object["version"].is_number_integer())
        throw Error("The file " + name + " is damaged: it has no version.", path);
    if (object["version"].get<long long>() > ExtensionsVersion)
        throw Error("The file " + name + " was written by a newer version of this program (format " +
                        std::to_string(object["version"].get<long long>()) + ").",
                    path);
    try {
        return extensionsFromJson(object, "");
    } catch (const Error& e) {
        throw Error("The file " + name + " is damaged: " + e.what(), path);
    }
}

std::vector<std::string> springProblems(const std::vector<NodalSpring>& springs, int nodes,
                                        const std::vector<std::int32_t>& codes)
{
    std::vector<std::string> problems;
    static const char* const names[] = {"", "kz", "krx", "kry"};
    static const char* const dofs[] = {"", "Z", "X rotation", "Y rotation"};
    std::set<int> seen;
    for (const NodalSpring& k : springs) {
        const std::string at = "The spring at node " + std::to_string(k.node);
        if (k.node < 1 || k.node > nodes) {
            problems.push_back(at + " names a node the project does not have (it has " + std::to_string(nodes) + ").");
            continue;
        }
        if (!seen.insert(k.node).second) problems.push_back("Node " + std::to_string(k.node) + " has two springs.");
        for (int dof = 1; dof <= DofPerNode; ++dof) {
            const double v = k.k(dof);
            const auto item = static_cast<std::size_t>(dofItem(k.node, dof));
            if (!std::isfinite(v) || v < 0 || v > 1e15)
                problems.push_back(at + " has " + names[dof] + " = " + common::shortestDecimal(v, 17) +
                                   "; a stiffness is a number from 0 to 1E+15.");
            else if (v != 0 && item < codes.size() && codes[item] != 0)
                problems.push_back(at + " acts along a locked dof (" + dofs[dof] +
                                   "): free the dof or remove the spring's " + names[dof] + ".");
        }
    }
    return problems;
}

ProjectExtensions readExtensionsOrEmpty(const AppState& s) noexcept
{
    try {
        return readExtensions(s);
    } catch (...) {
        return {};
    }
}

void writeExtensions(const AppState& s, const ProjectExtensions& x)
{
    const std::string path = s.pathOf(extensionsFileName(s));
    if (x.empty()) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return;
    }
    nlohmann::ordered_json object;
    object["format"] = "VKR-Q5 project extensions";
    object["version"] = ExtensionsVersion;
    extensionsToJson(x, object);
    common::writeFileAtomically(path, object.dump(2) + "\n");
}

std::vector<std::string> extensionProblems(const AppState& s, const ProjectExtensions& x)
{
    std::vector<std::string> problems;
    std::set<std::string> names;
    auto checkName = [&](const std::string& what, const std::string& n) {
        if (n.empty()) problems.push_back((what == "envelope" ? "An " : "A ") + what + " has no name.");
        else if (n.size() > MaxExtensionNameLength)
            problems.push_back("The " + what + " name " + quoted(n) + " is longer than " +
                               std::to_string(MaxExtensionNameLength) + " characters.");
        else if (n.find_first_not_of("0123456789 ") == std::string::npos)
            problems.push_back("The " + what + " name " + quoted(n) +
                               " would read as a load case's number; give it a name with a letter.");
        else if (!names.insert(n).second)
            problems.push_back("The name " + quoted(n) +
                               " is used twice; every combination and envelope needs its "
                               "own.");
    };
    for (const auto& c : x.combinations) {
        checkName("combination", c.name);
        if (c.factors.empty() && c.moving.empty())
            problems.push_back("The combination " + quoted(c.name) + " has no factor.");
        for (const auto& [load, factor] : c.moving) {
            if (!x.movingLoad(load))
                problems.push_back("The combination " + quoted(c.name) + " names the moving load " + quoted(load) +
                                   ", which the project does not have.");
            if (!std::isfinite(factor) || std::fabs(factor) > 1e15)
                problems.push_back("The combination " + quoted(c.name) + " has the factor " +
                                   common::shortestDecimal(factor, 17) + " for the moving load " + quoted(load) +
                                   ", which is not a usable number.");
        }
        for (const auto& [number, factor] : c.factors) {
            if (loadCaseIndex(s, number) == 0)
                problems.push_back("The combination " + quoted(c.name) + " names load case " + std::to_string(number) +
                                   ", which the project does not have.");
            if (!std::isfinite(factor) || std::fabs(factor) > 1e15)
                problems.push_back("The combination " + quoted(c.name) + " has the factor " +
                                   common::shortestDecimal(factor, 17) + " for load case " + std::to_string(number) +
                                   ", which is not a usable number.");
        }
    }
    for (const auto& e : x.envelopes) {
        checkName("envelope", e.name);
        if (e.of.empty()) problems.push_back("The envelope " + quoted(e.name) + " is empty.");
        for (const auto& m : e.of) {
            const bool known = std::holds_alternative<int>(m) ? loadCaseIndex(s, std::get<int>(m)) != 0
                                                              : x.combination(std::get<std::string>(m)) != nullptr ||
                                                                    x.movingLoad(std::get<std::string>(m)) != nullptr;
            if (!known)
                problems.push_back("The envelope " + quoted(e.name) + " names " + memberText(m) +
                                   ", which the project does not have.");
        }
    }
    if (!x.springs.empty()) {
        // The boundary codes as stored; a project whose files cannot be read has its own
        // problems named by the model check.
        std::vector<std::int32_t> codes;
        try {
            codes = readModelArrays(s, ModelReading::Unchecked).boundary.release();
        } catch (const Error&) {
        }
        for (std::string& p : springProblems(x.springs, s.Control.NodeCount, codes)) problems.push_back(std::move(p));
    }
    if (!x.endSprings.empty()) {
        std::vector<std::int32_t> records;
        try {
            records = readModelArrays(s, ModelReading::Unchecked).elementRecords.release();
            records.erase(records.begin()); // the element records from position 1
        } catch (const Error&) {
        }
        for (std::string& p : endSpringProblems(x.endSprings, s.Control.ElementCount, records))
            problems.push_back(std::move(p));
    }
    if (x.hasLoads()) {
        ModelArrays m;
        try {
            m = readModelArrays(s, ModelReading::Unchecked);
        } catch (const Error&) {
        }
        const std::vector<int> numbers = loadCaseNumbers(s);
        for (std::string& p : extraLoadProblems(x, gridPlan(m), numbers)) problems.push_back(std::move(p));
    }
    return problems;
}

std::vector<std::string> movingLoadProblems(const ProjectExtensions& x)
{
    std::vector<std::string> problems;
    auto checkNames = [&](const char* what, const auto& items) {
        std::set<std::string> names;
        for (const auto& item : items) {
            const std::string& n = item.name;
            if (n.empty()) problems.push_back(std::string("A ") + what + " has no name.");
            else if (n.size() > MaxExtensionNameLength)
                problems.push_back(std::string("The ") + what + " name " + quoted(n) + " is longer than " +
                                   std::to_string(MaxExtensionNameLength) + " characters.");
            else if (!names.insert(n).second)
                problems.push_back(std::string("The ") + what + " name " + quoted(n) + " is used twice; every " + what +
                                   " needs its own.");
        }
    };
    auto number = [](double v) { return common::shortestDecimal(v, 17); };
    checkNames("vehicle", x.vehicles);
    for (const Vehicle& v : x.vehicles) {
        const std::string at = "The vehicle " + quoted(v.name);
        if (v.axles.empty()) problems.push_back(at + " has no axle.");
        for (std::size_t a = 0; a < v.axles.size(); ++a) {
            const Axle& axle = v.axles[a];
            const std::string which = at + ", axle " + std::to_string(a + 1);
            if (!std::isfinite(axle.load) || axle.load <= 0 || axle.load > 1e15)
                problems.push_back(which + ", has the load " + number(axle.load) +
                                   "; an axle load is a positive number (it acts downward).");
            if (!std::isfinite(axle.distance) || axle.distance > 1e15)
                problems.push_back(which + ", has the distance " + number(axle.distance) +
                                   ", which is not a usable number.");
            else if (a == 0 && axle.distance != 0)
                problems.push_back(which + ", is at " + number(axle.distance) +
                                   "; the first axle is at distance 0 and the others are measured from it.");
            else if (a > 0 && axle.distance < v.axles[a - 1].distance)
                problems.push_back(which + ", is at " + number(axle.distance) + ", ahead of the axle before it (" +
                                   number(v.axles[a - 1].distance) + "); list the axles from the first backward.");
        }
        if (!std::isfinite(v.wheelSpacing) || v.wheelSpacing < 0 || v.wheelSpacing > 1e15)
            problems.push_back(at + " has the wheel spacing " + number(v.wheelSpacing) +
                               "; it is a distance of 0 or more.");
        if (!std::isfinite(v.laneLoad) || v.laneLoad < 0 || v.laneLoad > 1e15)
            problems.push_back(at + " has the lane load " + number(v.laneLoad) +
                               "; it is a force per length of lane of 0 or more (it acts downward).");
        if (!std::isfinite(v.laneWidth) || v.laneWidth < 0 || v.laneWidth > 1e15)
            problems.push_back(at + " has the lane width " + number(v.laneWidth) + "; it is a distance of 0 or more.");
    }
    checkNames("lane", x.lanes);
    for (const Lane& l : x.lanes) {
        const std::string at = "The lane " + quoted(l.name);
        if (l.points.size() < 2) problems.push_back(at + " has fewer than two points.");
        bool finite = true;
        for (const auto& [px, py] : l.points) finite = finite && std::isfinite(px) && std::isfinite(py);
        if (!finite) problems.push_back(at + " has a point that is not a usable number.");
        else
            for (std::size_t i = 1; i < l.points.size(); ++i)
                if (l.points[i] == l.points[i - 1]) {
                    problems.push_back(at + " has points " + std::to_string(i) + " and " + std::to_string(i + 1) +
                                       " at the same place.");
                    break;
                }
        if (!std::isfinite(l.step) || l.step <= 0 || l.step > 1e15)
            problems.push_back(at + " has the step " + number(l.step) + "; a step is a positive distance.");
    }
    // Named moving loads are chosen from the list of combinations and envelopes, so they
    // share its names.
    std::set<std::string> names;
    for (const auto& c : x.combinations) names.insert(c.name);
    for (const auto& e : x.envelopes) names.insert(e.name);
    std::set<std::string> own;
    for (const MovingLoad& m : x.movingLoads) {
        const std::string at = "The moving load " + quoted(m.name);
        if (m.name.empty()) problems.push_back("A moving load has no name.");
        else if (m.name.size() > MaxExtensionNameLength)
            problems.push_back("The moving load name " + quoted(m.name) + " is longer than " +
                               std::to_string(MaxExtensionNameLength) + " characters.");
        else if (m.name.find_first_not_of("0123456789 ") == std::string::npos)
            problems.push_back("The moving load name " + quoted(m.name) +
                               " would read as a load case's number; give it a name with a letter.");
        else if (!own.insert(m.name).second)
            problems.push_back("The moving load name " + quoted(m.name) +
                               " is used twice; every moving load needs its own.");
        else if (names.count(m.name))
            problems.push_back("The moving load name " + quoted(m.name) +
                               " is also a combination's or an envelope's; every combination, envelope and moving "
                               "load needs its own.");
        if (!x.vehicle(m.vehicle) && !vehiclePreset(m.vehicle))
            problems.push_back(at + " names the vehicle " + quoted(m.vehicle) +
                               ", which is neither the project's nor a published one.");
        if (!x.lane(m.lane))
            problems.push_back(at + " names the lane " + quoted(m.lane) + ", which the project does not have.");
        if (m.step && (!std::isfinite(*m.step) || *m.step <= 0 || *m.step > 1e15))
            problems.push_back(at + " has the step " + number(*m.step) + "; a step is a positive distance.");
        if (!std::isfinite(m.impact) || m.impact < 0 || m.impact > 1)
            problems.push_back(at + " has the impact factor " + number(m.impact) +
                               "; it is a fraction from 0 to 1 (0.33 adds 33 % to the vehicle's effect).");
    }
    return problems;
}

bool isLaneProblem(const std::string& problem)
{
    return problem.rfind("The lane", 0) == 0 || problem.rfind("A lane", 0) == 0;
}

bool isMovingLoadProblem(const std::string& problem)
{
    return problem.rfind("The moving load", 0) == 0 || problem.rfind("A moving load", 0) == 0;
}

std::string movingLoadProblemField(const std::string& problem)
{
    return isLaneProblem(problem) ? "lanes" : isMovingLoadProblem(problem) ? "moving_loads" : "vehicles";
}

std::vector<std::string> endSpringProblems(const std::vector<EndSpring>& springs, int elements,
                                           const std::vector<std::int32_t>& records)
{
    std::vector<std::string> problems;
    std::set<int> seen;
    for (const EndSpring& k : springs) {
        const std::string at = "The end springs of element " + std::to_string(k.element);
        if (k.element < 1 || k.element > elements) {
            problems.push_back(at + " name an element the project does not have (it has " + std::to_string(elements) +
                               ").");
            continue;
        }
        if (!seen.insert(k.element).second)
            problems.push_back("Element " + std::to_string(k.element) + " has its end springs given twice.");
        const auto hingeAt = static_cast<std::size_t>(k.element - 1) * IntsPerElement + (HingeCode - 1);
        const int hinge = hingeAt < records.size() ? records[hingeAt] : 0;
        const std::pair<const char*, const std::optional<double>*> ends[] = {
            {"start", &k.start}, {"end", &k.end}, {"start_torsion", &k.startTorsion}, {"end_torsion", &k.endTorsion}};
        for (const auto& [name, value] : ends) {
            if (!*value) continue;
            const double v = **value;
            if (!std::isfinite(v) || v < 0 || v > 1e15)
                problems.push_back(at + ": " + name + " = " + common::shortestDecimal(v, 17) +
                                   "; a stiffness is a number from 0 to 1E+15.");
            const bool atStart = name[0] == 's';
            if ((atStart && (hinge == 1 || hinge == 3)) || (!atStart && (hinge == 2 || hinge == 3)))
                problems.push_back(at + ": its " + (atStart ? "start" : "end") +
                                   " is a hinge (hinge code), so a spring there would not act.");
        }
    }
    return problems;
}

std::vector<double> springStiffness(const ProjectExtensions& x, int nodes)
{
    std::vector<double> k(static_cast<std::size_t>(std::max(nodes, 0)) * DofPerNode + 1, 0.0);
    for (const NodalSpring& spring : x.springs)
        if (spring.node >= 1 && spring.node <= nodes)
            for (int dof = 1; dof <= DofPerNode; ++dof)
                k[static_cast<std::size_t>(dofItem(spring.node, dof))] += spring.k(dof);
    return k;
}

std::string factorsText(const std::vector<std::pair<int, double>>& factors)
{
    std::string text;
    for (const auto& [number, factor] : factors)
        text += (text.empty() ? "" : " + ") + common::shortestDecimal(factor) + " x LC" + std::to_string(number);
    return text;
}

std::string factorsText(const NamedCombination& combination)
{
    std::string text =
        factorsText(std::vector<std::pair<int, double>>(combination.factors.begin(), combination.factors.end()));
    for (const auto& [load, factor] : combination.moving)
        text += (text.empty() ? "" : " + ") + common::shortestDecimal(factor) + " x " + load;
    return text;
}

std::vector<std::pair<int, double>> tableOrderFactors(const AppState& s, const NamedCombination& c)
{
    std::vector<std::pair<int, double>> out;
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
        const int number = s.Cases.LoadCaseNumbers[static_cast<std::size_t>(i)];
        if (auto it = c.factors.find(number); it != c.factors.end()) out.emplace_back(number, it->second);
    }
    return out;
}

} // namespace vkr::store
