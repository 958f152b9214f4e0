#include "app/CommandTable.h"

#include "app/cli/Options.h"
#include "common/Version.h"

#include <algorithm>
#include <ostream>

namespace vkr::app {

namespace {

bool has(const Args& args, std::string_view option)
{
    return std::find(args.begin(), args.end(), option) != args.end();
}

} // namespace

const std::vector<CommandSpec>& commandTable()
{
    static const std::vector<CommandSpec> table = {
        {"info",
         "what a project holds: title, units, counts, load cases and results",
         cli::InfoUsage,
         {},
         runInfo,
         nullptr,
         true},
        {"check",
         "the model rules: every error and warning of a project",
         cli::CheckUsage,
         {},
         cli::checkCommand,
         nullptr,
         true},
        {"solve",
         "the complete solution (or the stresses only) with its equilibrium residuals",
         cli::SolveUsage,
         {"--stress-only", "--work-limit"},
         cli::solveCommand,
         nullptr,
         true},
        {"moving",
         "the worst moment and shear at every station under a vehicle walked along a lane",
         cli::MovingUsage,
         {"--vehicle", "--lane", "--step", "--refine", "--csv"},
         cli::movingCommand,
         nullptr,
         true},
        {"influence",
         "the value of one station force or node displacement for a unit load at each node",
         cli::InfluenceUsage,
         {"--element", "--station", "--force", "--node", "--dof", "--reaction", "--csv", "--png"},
         runInfluence,
         [](const Args& a) { return has(a, "--png"); },
         true},
        {"report",
         "the displacement, stress, reaction, volume or input tables as text, CSV or PDF",
         cli::ReportUsage,
         {"--case", "--combination", "--combo", "--envelope", "--list", "--set", "--unit-weight", "--txt", "--csv",
          "--pdf"},
         runReport,
         [](const Args& a) { return has(a, "--pdf"); },
         true},
        {"design",
         "a rectangular beam section by working stresses or by strength, or every station of a solved grid",
         cli::DesignUsage,
         {"--method",      "--fy",
          "--code",        "--fc",
          "--factor",      "--fs",
          "--b",           "--d",
          "--dpi",         "--m",
          "--v",           "--t",
          "--stirrup",     "--double-stirrups",
          "--min-spacing", "--given-spacing",
          "--use-min-ast", "--top",
          "--ast-bar",     "--asc-bar",
          "--png",         "--all-sections",
          "--case",        "--combination",
          "--combo",       "--envelope",
          "--elements",    "--csv"},
         runDesign,
         [](const Args& a) { return has(a, "--png"); },
         false},
        {"plot",
         "the geometry, deflected shape or a force diagram as a PNG picture",
         cli::PlotUsage,
         {"--show", "--case", "--combination", "--combo", "--envelope", "--rotate-x", "--rotate-y", "--enlarge",
          "--labels", "--zoom", "--png"},
         runPlot,
         [](const Args&) { return true; },
         true},
        {"export", "the model as a documented JSON file", cli::ExportUsage, {}, cli::exportCommand, nullptr, true},
        {"import",
         "a project from a JSON model, checked by the model rules",
         cli::ImportUsage,
         {"--name", "--force"},
         cli::importCommand,
         nullptr,
         false},
        {"generate",
         "a skewed multi-span grillage from a few parameters",
         cli::GenerateUsage,
         {"--name", "--force", "--spans", "--girder-spacings", "--skew", "--transverse-per-span",
          "--transverse-spacing", "--girder", "--edge-girder", "--transverse", "--supports", "--force-unit",
          "--length-unit", "--title"},
         cli::generateCommand,
         nullptr,
         false},
        {"import-dxf",
         "a project from the lines of a DXF drawing",
         cli::DxfUsage,
         {"--name", "--force", "--tolerance", "--layer-sets"},
         cli::importDxfCommand,
         nullptr,
         false},
    };
    return table;
}

const CommandSpec* findCommand(std::string_view name)
{
    for (const CommandSpec& c : commandTable())
        if (name == c.name) return &c;
    return nullptr;
}

std::string nearestName(std::string_view word, const std::vector<std::string>& names)
{
    // Edit distance with adjacent swaps: "solv", "sovle" and "--cse" are each one slip away.
    auto distance = [](std::string_view a, std::string_view b) {
        std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
        for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
        for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i)
            for (std::size_t j = 1; j <= b.size(); ++j) {
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        return d[a.size()][b.size()];
    };
    std::string best;
    std::size_t bestDistance = 3; // more than two slips is another word
    for (const std::string& n : names) {
        const std::size_t k = distance(word, n);
        // A prefix ("gen" for "generate") is as good as a slip.
        const bool prefix = word.size() >= 3 && n.rfind(word, 0) == 0;
        const std::size_t score = prefix ? 1 : k;
        if (score < bestDistance && score < std::max<std::size_t>(n.size(), 2)) bestDistance = score, best = n;
    }
    return best;
}

std::string versionText() { return "vkrq5 " + common::versionText(); }

void printProgramHelp(std::ostream& out)
{
    out << "usage: vkrq5 [PATH/NAME.dirc]          the windows, with a project open\n"
           "       vkrq5 COMMAND [ARGUMENTS]       a command without windows\n"
           "       vkrq5 COMMAND --help            the command's arguments\n"
           "       vkrq5 --version\n\n"
           "commands:\n";
    for (const CommandSpec& c : commandTable()) {
        std::string name = c.name;
        name.resize(12, ' ');
        out << "  " << name << c.summary << "\n";
    }
}

namespace {

// Text as roff prints it: backslashes and hyphens escaped, no line taken for a request.
std::string roff(std::string_view text)
{
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
        lineStart = c == '\n';
    }
    return out;
}

} // namespace

std::string manPage()
{
    std::string m = ".TH VKRQ5 1 \"\" \"" + roff(versionText()) + "\" \"User Commands\"\n";
    m += ".SH NAME\nvkrq5 \\- linear static analysis of plane grids and working-stress design of "
         "rectangular reinforced-concrete beams\n";
    m += ".SH SYNOPSIS\n.B vkrq5\n[\\fIPATH/NAME.dirc\\fR]\n.br\n.B vkrq5\n\\fICOMMAND\\fR "
         "[\\fIARGUMENTS\\fR]\n.br\n.B vkrq5\n\\fICOMMAND\\fR \\-\\-help\n.br\n.B vkrq5\n\\-\\-version\n";
    m += ".SH DESCRIPTION\nWithout a command, \\fBvkrq5\\fR opens its windows (with the project named, when one "
         "is). A project is a set of files named after its master file \\fINAME.dirc\\fR in one directory. The "
         "commands work without windows or a display, except \\fBplot\\fR, \\fBreport \\-\\-pdf\\fR and "
         "\\fBdesign \\-\\-png\\fR, which draw with the windows' program \\fBvkrq5\\-gui\\fR installed beside "
         "\\fBvkrq5\\fR.\n";
    m += ".SH COMMANDS\n";
    for (const CommandSpec& c : commandTable()) {
        m += ".TP\n.B " + roff(c.name) + "\n" + roff(c.summary) + ".\n.nf\n" + roff(c.usage) + ".fi\n";
    }
    m += ".SH ENVIRONMENT\n.TP\n.B VKRQ5_HOME\nThe program directory (directory memory, design criteria); "
         "default \\fI~/.config/vkr\\-q5/\\fR.\n.TP\n.B VKRQ5_WORK_LIMIT\nThe solver's work limit in store cells.\n"
         ".TP\n.B VKRQ5_PRINT_PDF_DIR\nPrintouts of the windows go to PDF files in this directory.\n";
    m += ".SH EXIT STATUS\n0 done; 1 a failure, explained on the standard error; 2 a command line that is not "
         "understood.\n";
    m += ".SH SEE ALSO\nThe user guide and the model format in the program's documentation directory.\n";
    return m;
}

} // namespace vkr::app
