#include "exchange/JsonFields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vkr::exchange {

namespace {

// Deeper than this no model or parameter file goes; the library would recurse on it.
constexpr int MaxJsonDepth = 64;

// What the library would let through silently or could not survive: nesting beyond reason,
// and a number that reads as 0 or infinity though it is neither (1e-999, 1e999). Read
// outside strings, with the line for the message; "" when the text is fine.
std::string scanProblem(const std::string& text)
{
    int depth = 0, line = 1;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > MaxJsonDepth)
                return "(document): nested deeper than " + std::to_string(MaxJsonDepth) + " levels at line " +
                       std::to_string(line);
        } else if (c == ']' || c == '}') --depth;
        else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() && std::strchr("+-.0123456789eE", text[end])) ++end;
            const std::string token = text.substr(i, end - i);
            errno = 0;
            const double v = std::strtod(token.c_str(), nullptr);
            if (errno == ERANGE)
                return "(document): the number " + token.substr(0, 40) + " at line " + std::to_string(line) + " is " +
                       (v == 0.0 ? "too small to be told from 0" : "too large to be a number the program holds");
            i = end - 1;
        }
    }
    return {};
}

} // namespace

Json JsonFields::parse(const std::string& text)
{
    if (std::string why = scanProblem(text); !why.empty()) {
        m_problems.push_back(why);
        return Json();
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // A syntax error, or a number too large for a double (1e999).
        // The library's message begins with its own code in brackets; the user needs the rest.
        std::string why = e.what();
        if (auto k = why.find("] "); why.rfind("[json.exception", 0) == 0 && k != std::string::npos)
            why = why.substr(k + 2);
        m_problems.push_back("(document): not valid JSON: " + why);
        return Json();
    }
}

void JsonFields::problem(const std::string& path, const std::string& why)
{
    m_problems.push_back((path.empty() ? std::string("(document)") : path) + ": " + why);
}

std::string JsonFields::join(const std::string& path, const char* key)
{
    return path.empty() ? std::string(key) : path + "." + key;
}

bool JsonFields::keys(const Json& o, const std::string& path, std::initializer_list<const char*> allowed)
{
    if (!o.is_object()) {
        problem(path, "must be an object");
        return false;
    }
    for (const auto& item : o.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || item.key() == a;
        if (!known) problem(join(path, item.key().c_str()), "unknown field");
    }
    return true;
}

const Json* JsonFields::member(const Json& o, const std::string& path, const char* key, bool required)
{
    if (!o.is_object()) return nullptr;
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) {
        if (required) problem(join(path, key), "is missing");
        return nullptr;
    }
    return &*it;
}

const Json* JsonFields::object(const Json& o, const std::string& path, const char* key)
{
    const Json* v = member(o, path, key, false);
    if (v && !v->is_object()) {
        problem(join(path, key), "must be an object");
        return nullptr;
    }
    return v;
}

std::optional<double> JsonFields::numberValue(const Json& v, const std::string& path)
{
    if (!v.is_number()) {
        problem(path, "must be a number");
        return std::nullopt;
    }
    const double x = v.get<double>();
    if (!std::isfinite(x)) {
        problem(path, "must be a finite number");
        return std::nullopt;
    }
    return x;
}

std::optional<int> JsonFields::integerValue(const Json& v, const std::string& path)
{
    if (!v.is_number()) {
        problem(path, "must be a whole number");
        return std::nullopt;
    }
    const double x = v.get<double>();
    if (!std::isfinite(x) || x != std::floor(x) || std::fabs(x) > std::numeric_limits<int>::max()) {
        problem(path, "must be a whole number");
        return std::nullopt;
    }
    if (v.is_number_integer()) return static_cast<int>(v.get<long long>());
    return static_cast<int>(x);
}

std::optional<double> JsonFields::number(const Json& o, const std::string& path, const char* key, bool required)
{
    const Json* v = member(o, path, key, required);
    return v ? numberValue(*v, join(path, key)) : std::nullopt;
}

std::optional<int> JsonFields::integer(const Json& o, const std::string& path, const char* key, bool required)
{
    const Json* v = member(o, path, key, required);
    return v ? integerValue(*v, join(path, key)) : std::nullopt;
}

std::optional<std::string> JsonFields::text(const Json& o, const std::string& path, const char* key, bool required)
{
    const Json* v = member(o, path, key, required);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        problem(join(path, key), "must be a text");
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::optional<bool> JsonFields::boolean(const Json& o, const std::string& path, const char* key, bool required)
{
    const Json* v = member(o, path, key, required);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        problem(join(path, key), "must be true or false");
        return std::nullopt;
    }
    return v->get<bool>();
}

void JsonFields::forEach(const Json& list, const std::string& path,
                         const std::function<void(const Json&, const std::string&)>& f)
{
    if (!list.is_array()) {
        problem(path, "must be a list");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) f(list[i], path + "[" + std::to_string(i) + "]");
}

} // namespace vkr::exchange
