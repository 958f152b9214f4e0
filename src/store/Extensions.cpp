#include "store/Extensions.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "common/Numbers.h"
#include "store/LoadCases.h"
#include "store/ProjectFiles.h"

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
        if (c.factors.empty()) problems.push_back("The combination " + quoted(c.name) + " has no factor.");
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
                                                              : x.combination(std::get<std::string>(m)) != nullptr;
            if (!known)
                problems.push_back("The envelope " + quoted(e.name) + " names " + memberText(m) +
                                   ", which the project does not have.");
        }
    }
    return problems;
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
    return factorsText(std::vector<std::pair<int, double>>(combination.factors.begin(), combination.factors.end()));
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
