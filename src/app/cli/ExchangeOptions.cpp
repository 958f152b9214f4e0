#include "app/cli/OptionValues.h"
#include "app/cli/Options.h"

#include "exchange/ModelCheck.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace vkr::cli {

namespace {

struct Common {
    std::vector<std::string> positional;
    std::optional<std::string> name; // --name, when given
    bool force = false;
    std::vector<std::pair<std::string, std::string>> options; // the command's own, in order
};

// Splits the arguments: --name and --force for every command, `valued` options of the
// command with their values, anything else starting with "--" a usage error.
Common parseArgs(const Args& args, std::initializer_list<const char*> valued)
{
    Common c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i], value;
        bool hasValue = false;
        if (a.rfind("--", 0) == 0) {
            if (auto eq = a.find('='); eq != std::string::npos) {
                value = a.substr(eq + 1), a = a.substr(0, eq), hasValue = true;
            }
        }
        auto take = [&]() -> std::string {
            if (hasValue) return value;
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value.");
            return args[++i];
        };
        if (a == "--force") c.force = true;
        else if (a == "--name") {
            c.name = take();
            if (auto why = exchange::projectNameProblem(*c.name); !why.empty())
                throw UsageError("--name: " + why + ".");
        } else if (a.rfind("--", 0) == 0) {
            bool known = false;
            for (const char* v : valued) known = known || a == v;
            if (!known) throw UsageError("unknown option \"" + a + "\".");
            c.options.emplace_back(a, take());
        } else c.positional.push_back(a);
    }
    return c;
}

void dxfOption(const std::string& option, const std::string& value, exchange::DxfOptions& options)
{
    if (option == "--tolerance") {
        double t = 0;
        if (!finiteNumber(value, t) || t < 0)
            throw UsageError("--tolerance needs a distance of 0 or more, not \"" + value + "\".");
        options.tolerance = t;
        return;
    }
    std::stringstream in(value);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto eq = item.rfind('=');
        const std::string set = eq == std::string::npos ? "" : item.substr(eq + 1);
        char* end = nullptr;
        const long n = std::strtol(set.c_str(), &end, 10);
        if (eq == std::string::npos || set.empty() || *end != '\0' || n < 1 || n > 999)
            throw UsageError("--layer-sets takes LAYER=SET pairs with sets 1 to 999, not \"" + item + "\".");
        options.layerSets[item.substr(0, eq)] = static_cast<int>(n);
    }
}

} // namespace

exchange::ExportCommand parseExportCommand(const Args& args)
{
    const Common c = parseArgs(args, {});
    if (c.positional.size() != 2 || c.force || c.name) throw UsageError("");
    return {c.positional[0], c.positional[1]};
}

exchange::ImportCommand parseImportCommand(const Args& args)
{
    const Common c = parseArgs(args, {});
    if (c.positional.size() != 2) throw UsageError("");
    return {c.positional[0], c.positional[1], c.name, c.force};
}

exchange::GenerateCommand parseGenerateCommand(const Args& args)
{
    Common c = parseArgs(args, {"--spans", "--girder-spacings", "--skew", "--transverse-per-span",
                                "--transverse-spacing", "--girder", "--edge-girder", "--transverse", "--supports",
                                "--force-unit", "--length-unit", "--title"});
    if (c.positional.empty() || c.positional.size() > 2) throw UsageError("");
    exchange::GenerateCommand g;
    if (c.positional.size() == 2) g.parameterFile = c.positional[0];
    g.directory = c.positional.back();
    g.name = c.name;
    g.force = c.force;
    g.options = std::move(c.options);
    return g;
}

exchange::DxfCommand parseDxfCommand(const Args& args)
{
    const Common c = parseArgs(args, {"--tolerance", "--layer-sets"});
    if (c.positional.size() != 2) throw UsageError("");
    exchange::DxfCommand d;
    d.drawing = c.positional[0];
    d.directory = c.positional[1];
    d.name = c.name;
    d.force = c.force;
    for (const auto& [option, value] : c.options) dxfOption(option, value, d.options);
    return d;
}

int exportCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    return withUsage(
        "export", ExportUsage, err, [&] { return parseExportCommand(args); },
        [&](const exchange::ExportCommand& c) { return exchange::exportCommand(c, out, err); });
}

int importCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    return withUsage(
        "import", ImportUsage, err, [&] { return parseImportCommand(args); },
        [&](const exchange::ImportCommand& c) { return exchange::importCommand(c, out, err); });
}

int generateCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    return withUsage(
        "generate", GenerateUsage, err, [&] { return parseGenerateCommand(args); },
        [&](const exchange::GenerateCommand& c) { return exchange::generateCommand(c, out, err); });
}

int importDxfCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    return withUsage(
        "import-dxf", DxfUsage, err, [&] { return parseDxfCommand(args); },
        [&](const exchange::DxfCommand& c) { return exchange::importDxfCommand(c, out, err); });
}

} // namespace vkr::cli
