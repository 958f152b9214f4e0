#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Reading named fields of a JSON document with every problem collected under its JSON
// path ("materials[0].E: must be a number"), so one reading reports all of them.
namespace vkr::exchange {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

class JsonFields {
public:
    // Parses a whole document; a syntax error becomes a problem naming line and column.
    Json parse(const std::string& text);

    void problem(const std::string& path, const std::string& why);
    const std::vector<std::string>& problems() const { return m_problems; }

    // Problems for the keys of `o` that are not in `allowed` (a misspelt field would
    // otherwise be silently ignored), and for `o` not being an object.
    bool keys(const Json& o, const std::string& path, std::initializer_list<const char*> allowed);

    // The member `key` of object `o` at `path`; a problem when it is required and missing.
    const Json* member(const Json& o, const std::string& path, const char* key, bool required);
    // The member when it is an object (a problem when it is something else).
    const Json* object(const Json& o, const std::string& path, const char* key);

    std::optional<double> number(const Json& o, const std::string& path, const char* key, bool required);
    std::optional<int> integer(const Json& o, const std::string& path, const char* key, bool required);
    std::optional<std::string> text(const Json& o, const std::string& path, const char* key, bool required);
    std::optional<bool> boolean(const Json& o, const std::string& path, const char* key, bool required);

    std::optional<double> numberValue(const Json& v, const std::string& path);
    std::optional<int> integerValue(const Json& v, const std::string& path);

    // Calls f(item, "list[i]") for every item of a list.
    void forEach(const Json& list, const std::string& path,
                 const std::function<void(const Json&, const std::string&)>& f);

    static std::string join(const std::string& path, const char* key);

private:
    std::vector<std::string> m_problems;
};

} // namespace vkr::exchange
