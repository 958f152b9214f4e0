/*
 * Runs the headless export, import, generate and import-dxf commands and turns what they throw
 * into exit codes and messages. Each command body runs inside guarded, which lets a UsageError
 * rise to the command line, prints ModelProblems as a list under a refusal heading and any other
 * Error as one line, returning 1 for both. The import and generate commands share write, which
 * hands the model to writeProject and then reports the counts and notes. grillageParameters merges
 * a parameter file's JSON with the command's options and, when that is refused, renames problem
 * paths after the option that gave them.
 */
#include "exchange/ExchangeCommands.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "exchange/DxfImport.h"
#include "exchange/Grillage.h"
#include "exchange/JsonFields.h"
#include "exchange/JsonModel.h"
#include "exchange/ModelCheck.h"
#include "exchange/ProjectTransfer.h"
#include "store/ModelCheck.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

namespace vkr::exchange {

namespace fs = std::filesystem;

namespace {

// A JSON model or parameter file is text of a few megabytes at most.
constexpr std::uintmax_t MaxJsonBytes = 16u << 20;

// The heading counts the problems, saying "problem" or "problems" to match; at most
// store::ProblemsShown are listed and one line counts the rest, so with a limit of 10, twelve
// problems print ten lines and then "... and 2 more."
void printProblems(std::ostream& err, const std::string& what, const std::vector<std::string>& problems)
{
    err << what << " (" << problems.size() << (problems.size() == 1 ? " problem" : " problems")
        << "); nothing was written:\n";
    for (std::size_t k = 0; k < problems.size() && k < store::ProblemsShown; ++k) err << "  " << problems[k] << "\n";
    if (problems.size() > store::ProblemsShown)
        err << "  ... and " << problems.size() - store::ProblemsShown << " more.\n";
}

// The size is checked first so a large file is refused with its byte count in the message; if
// file_size fails, the check is skipped and readWholeFile, given the same limit, handles the path.
std::string readText(const std::string& path)
{
    std::error_code ec;
    // MaxJsonBytes >> 20 prints the limit in megabytes, 16.
    if (const auto size = fs::file_size(path, ec); !ec && size > MaxJsonBytes)
        throw Error("The document " + path + " has " + withThousands(static_cast<long long>(size)) +
                        " bytes, more than the " + std::to_string(MaxJsonBytes >> 20) +
                        " MB a model or parameter file may have.",
                    path);
    return common::readWholeFile(path, MaxJsonBytes);
}

// The project name: given, else the one the model carries, else the file's own name.
std::string projectName(const std::optional<std::string>& given, const std::string& carried, const std::string& file)
{
    if (given) return *given;
    if (!carried.empty()) return carried;
    // The file's name is cut at its first dot: "deck.v2.json" gives "deck", and a name with no
    // dot, such as "GRILLAGE", stays whole.
    std::string stem = fs::path(file).filename().string();
    return stem.substr(0, stem.find('.'));
}

// Passes force and incompleteAllowed on to writeProject, then prints the master file written with
// the model's counts, the caller's notes and then the writer's own; returns 0 once writeProject
// has returned.
int write(const ProjectModel& m, const std::string& dir, const std::string& name, bool force, std::ostream& out,
          std::ostream& err, const std::vector<std::string>& notes, bool incompleteAllowed = false)
{
    WriteOptions options;
    options.force = force;
    options.incompleteAllowed = incompleteAllowed;
    const WriteResult r = writeProject(m, dir, name, options);
    out << "Wrote " << r.master.string() << ": " << modelCounts(m) << ".\n";
    for (const std::string& n : notes) out << n << "\n";
    for (const std::string& n : r.notes) out << n << "\n";
    (void)err;
    return 0;
}

// A usage error (a parameter option's value) goes on to the command line, which shows the
// usage with it.
template <class F>
int guarded(const char* refused, std::ostream& err, F&& f)
{
    // UsageError is rethrown untouched so the command line can print the usage; ModelProblems and
    // any other Error become exit code 1 with their text on err.
    try {
        return f();
    } catch (const UsageError&) {
        throw;
    } catch (const ModelProblems& p) {
        printProblems(err, refused, p.problems());
        return 1;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

// "E=3e7,G=1.2e7,B=0.4,D=1.2" as the JSON object of a material set.
Json materialOption(const std::string& option, const std::string& text)
{
    // Items are split at commas and each at its first '='; the whole rest must read as a finite
    // number. "E=3e7,B=0.4" gives {"E":3e7,"B":0.4,"section":"rectangular"}. A repeated name keeps
    // its last value, and empty text gives an empty object.
    Json o = Json::object();
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) throw UsageError(option + " takes NAME=VALUE pairs, such as E=3e7,A=0.5.");
        const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        if (value.empty() || *end != '\0' || !std::isfinite(v))
            throw UsageError(option + ": \"" + value + "\" is not a number.");
        o[key] = v;
    }
    // Giving a width B or a depth D marks the set as a rectangular section.
    if (o.contains("B") || o.contains("D")) o["section"] = "rectangular";
    return o;
}

Json numberListOption(const std::string& option, const std::string& text)
{
    // "30,40.5,30" gives [30, 40.5, 30]. strtod skips leading blanks, but its end must reach the
    // item's end, so "30 " and the empty item in "30,,40" are refused; a trailing comma adds no
    // item.
    Json list = Json::array();
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        // errno is cleared so that an ERANGE seen after strtod comes from this item; it marks a
        // value too large, or too small to tell from 0.
        errno = 0;
        const double v = std::strtod(item.c_str(), &end);
        if (item.empty() || *end != '\0' || !std::isfinite(v) || errno == ERANGE)
            throw UsageError(option + ": \"" + item + "\" is not a number" +
                             (errno == ERANGE ? " that can be told from 0 or infinity." : "."));
        list.push_back(v);
    }
    // Only empty text yields no items, and it is refused here.
    if (list.empty()) throw UsageError(option + " needs a number.");
    return list;
}

} // namespace

GrillageParameters grillageParameters(const std::optional<std::string>& fileText,
                                      const std::vector<std::pair<std::string, std::string>>& options)
{
    // With no file, the options alone must supply every required field.
    Json params = Json::object();
    if (fileText) {
        JsonFields f;
        // Parse problems and a top level that is not an object belong to the file, so they are
        // thrown as ModelProblems, not UsageError.
        params = f.parse(*fileText);
        if (!f.problems().empty()) throw ModelProblems(f.problems());
        if (!params.is_object()) throw ModelProblems({"the parameter file must hold a JSON object"});
    }
    // An option fills a member of an object the file may already have: one that is not an
    // object is the file's fault, told as such.
    auto objectAt = [&](const char* key) -> Json& {
        // params[key] adds the member as null when it is absent, and a null member becomes an
        // empty object for the option to fill.
        Json& member = params[key];
        if (member.is_null()) member = Json::object();
        if (!member.is_object()) throw ModelProblems({std::string(key) + ": must be an object"});
        return member;
    };
    // Options stand for the fields of the parameter file and win over them.
    for (const auto& [option, value] : options) {
        // Options are applied in the order given, so a later repeat of an option replaces the
        // earlier value.
        if (option == "--spans") params["spans"] = numberListOption(option, value);
        else if (option == "--girder-spacings") params["girder_spacings"] = numberListOption(option, value);
        else if (option == "--skew") params["skew"] = numberListOption(option, value).at(0);
        else if (option == "--transverse-per-span") {
            const double n = numberListOption(option, value).at(0).get<double>();
            // This range only bounds the value before it becomes an integer; the limit of 1000 is
            // checked later by generateGrillage.
            if (n != std::floor(n) || n < 0 || n > 10000)
                throw UsageError(option + " needs a whole number of cross beams per span, not \"" + value + "\".");
            // Each transverse option erases the other's field, so the last one given wins, even
            // over the file, and grillageFromJson never sees both from the options.
            params.erase("transverse_spacing");
            params["transverse_per_span"] = static_cast<long long>(n);
        } else if (option == "--transverse-spacing") {
            params.erase("transverse_per_span");
            params["transverse_spacing"] = numberListOption(option, value).at(0);
        } else if (option == "--girder") objectAt("materials")["girder"] = materialOption(option, value);
        else if (option == "--edge-girder") objectAt("materials")["edge_girder"] = materialOption(option, value);
        else if (option == "--transverse") objectAt("materials")["transverse"] = materialOption(option, value);
        else if (option == "--supports") {
            std::string why;
            const auto lines = parseSupportLines(value, why);
            if (!why.empty()) throw UsageError("--supports: " + why + ".");
            Json list = Json::array();
            static const char* const dofs[] = {"z", "rx", "ry"};
            for (const auto& codes : lines) {
                Json s = Json::object();
                for (std::size_t d = 0; d < 3; ++d)
                    if (codes[d]) s[dofs[d]] = 1;
                list.push_back(s);
            }
            // "z,rx;z" gives [{"z":1,"rx":1},{"z":1}]; a single line is written as one object,
            // which then applies to every support line.
            params["supports"] = list.size() == 1 ? list[0] : list;
        } else if (option == "--force-unit") objectAt("units")["force"] = value;
        else if (option == "--length-unit") objectAt("units")["length"] = value;
        else if (option == "--title") params["title"] = value;
    }
    try {
        // Only problems thrown while reading these parameters are renamed; those that
        // generateGrillage raises later keep their JSON paths.
        return grillageFromJson(params);
    } catch (const ModelProblems& problems) {
        // Say it in the words the user gave: an option's name for what came from (or was
        // missing among) the options, the file's path for what came from the file.
        static const std::pair<const char*, const char*> optionOf[] = {
            {"spans", "--spans"},
            {"girder_spacings", "--girder-spacings"},
            {"skew", "--skew"},
            {"transverse_per_span", "--transverse-per-span"},
            {"transverse_spacing", "--transverse-spacing"},
            {"materials.girder", "--girder"},
            {"materials.edge_girder", "--edge-girder"},
            {"materials.transverse", "--transverse"},
            {"supports", "--supports"},
            {"units.force", "--force-unit"},
            {"units.length", "--length-unit"},
            {"title", "--title"},
        };
        std::vector<std::string> told;
        // A problem whose path names no option, or that came from the file, passes through
        // unchanged.
        for (std::string p : problems.problems()) {
            for (const auto& entry : optionOf) {
                const char* path = entry.first;
                const char* option = entry.second;
                const std::string key(path);
                const bool given =
                    std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == option; });
                // A path matches only when the table key is followed by ':', '.' or '[', and only
                // if the option was given or there is no file: "spans[1]: must be a positive
                // length" becomes "--spans (spans[1]): must be a positive length", and "spans:
                // give at least one span" becomes "--spans: give at least one span".
                if (p.rfind(key, 0) == 0 && p.size() > key.size() && std::strchr(":.[", p[key.size()]) &&
                    (given || !fileText)) {
                    p = std::string(option) + (p[key.size()] == ':' ? "" : " (" + p.substr(0, p.find(':')) + ")") +
                        p.substr(p.find(':'));
                    break;
                }
            }
            told.push_back(p);
        }
        throw ModelProblems(told);
    }
}

int exportCommand(const ExportCommand& c, std::ostream& out, std::ostream& err)
{
    return guarded("The project cannot be exported", err, [&] {
        const ProjectModel m = readProject(c.project);
        common::writeFileAtomically(c.jsonPath, modelToJson(m));
        out << "Wrote " << c.jsonPath << ": " << modelCounts(m) << ".\n";
        return 0;
    });
}

int importCommand(const ImportCommand& c, std::ostream& out, std::ostream& err)
{
    return guarded("The model cannot be imported", err, [&] {
        // Without --name, the project takes the name stored in the model, else the JSON file's
        // name.
        const ProjectModel m = parseModelJson(readText(c.jsonPath));
        return write(m, c.directory, projectName(c.name, m.name, c.jsonPath), c.force, out, err, {});
    });
}

int generateCommand(const GenerateCommand& c, std::ostream& out, std::ostream& err)
{
    return guarded("The grillage cannot be generated", err, [&] {
        const GrillageParameters p = grillageParameters(
            c.parameterFile ? std::optional<std::string>(readText(*c.parameterFile)) : std::nullopt, c.options);
        const ProjectModel m = generateGrillage(p);
        return write(m, c.directory, projectName(c.name, m.name, c.parameterFile.value_or("GRILLAGE")), c.force, out,
                     err, {});
    });
}

int importDxfCommand(const DxfCommand& c, std::ostream& out, std::ostream& err)
{
    return guarded("The drawing cannot be imported", err, [&] {
        DxfOptions options = c.options;
        // No name is carried from the drawing, so the project takes --name or the drawing file's
        // name; it is set in the options before importDxf runs and is reused for the write.
        options.name = projectName(c.name, "", c.drawing);
        const DxfResult r = importDxf(c.drawing, options);
        // This is the one write here that sets incompleteAllowed.
        return write(r.model, c.directory, options.name, c.force, out, err, r.notes, true);
    });
}

} // namespace vkr::exchange
