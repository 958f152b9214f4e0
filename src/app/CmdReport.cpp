#include "app/Commands.h"
#include "app/HeadlessApp.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "reports/DisplacementReport.h"
#include "reports/InputListings.h"
#include "reports/OutputList.h"
#include "reports/PrintPipeline.h"
#include "reports/ReactionReport.h"
#include "reports/SaveToText.h"
#include "reports/StressReport.h"
#include "reports/VolumeReport.h"
#include "store/LoadCases.h"
#include "store/ProjectFiles.h"
#include "ui/ScriptedDialogs.h"
#include "ui/qt/QtPrintDevice.h"


#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>

namespace vkr::app {

namespace {

constexpr const char* Usage =
    "usage: vkrq5 report PATH/NAME.dirc KIND [--case N | --combination] [--list TEXT] [--set N]\n"
    "                    [--unit-weight W] [--txt FILE] [--pdf FILE]\n"
    "  KIND: displacements, stresses, reactions, volumes or input\n";

enum class Kind { Displacements, Stresses, Reactions, Volumes, Input };

struct Options {
    std::string project;
    Kind kind = Kind::Displacements;
    std::optional<int> loadCase;
    bool combination = false;
    std::optional<std::string> list, unitWeight, txt, pdf;
    std::optional<int> set;
};

bool wholeNumber(const std::string& text, int& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return false;
    value = std::atoi(text.c_str());
    return true;
}

// Returns an explanation when the arguments are not usable.
std::optional<std::string> parse(const Args& args, Options& o)
{
    if (args.size() < 2) return "a project and a kind of report are needed";
    o.project = args[0];
    const std::string& kind = args[1];
    if (kind == "displacements") o.kind = Kind::Displacements;
    else if (kind == "stresses") o.kind = Kind::Stresses;
    else if (kind == "reactions") o.kind = Kind::Reactions;
    else if (kind == "volumes") o.kind = Kind::Volumes;
    else if (kind == "input") o.kind = Kind::Input;
    else return "unknown kind of report: " + kind;

    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        std::optional<std::string> v;
        if (a == "--combination") {
            o.combination = true;
            continue;
        }
        if (a != "--case" && a != "--list" && a != "--set" && a != "--unit-weight" && a != "--txt" && a != "--pdf")
            return "unknown option: " + a;
        if (!(v = value())) return a + " needs a value";
        int n = 0;
        if (a == "--case") {
            if (!wholeNumber(*v, n)) return "--case needs a load-case number";
            o.loadCase = n;
        } else if (a == "--set") {
            if (!wholeNumber(*v, n)) return "--set needs a material-set number";
            o.set = n;
        } else if (a == "--list") o.list = *v;
        else if (a == "--unit-weight") o.unitWeight = *v;
        else if (a == "--txt") o.txt = *v;
        else o.pdf = *v;
    }
    const bool caseKinds = o.kind == Kind::Displacements || o.kind == Kind::Stresses || o.kind == Kind::Reactions;
    if (o.loadCase && o.combination) return "--case and --combination exclude each other";
    if ((o.loadCase || o.combination) && !caseKinds) return "--case and --combination apply to displacements, stresses and reactions";
    if (o.list && o.kind != Kind::Displacements && o.kind != Kind::Stresses) return "--list applies to displacements and stresses";
    if (o.set && o.kind != Kind::Stresses) return "--set applies to stresses";
    if (o.unitWeight && o.kind != Kind::Volumes) return "--unit-weight applies to volumes";
    return std::nullopt;
}

// What a report shows, prints and saves, whatever its kind.
struct Report {
    std::vector<std::string> shown;      // heading, table and summary lines for stdout
    std::vector<std::string> savedLines; // the saved text file
    std::vector<std::string> printHead, printBody;
};

Report fromTable(const reports::ResultTable& t)
{
    Report r;
    r.shown = t.heading;
    r.shown.insert(r.shown.end(), t.printBody.begin(), t.printBody.end());
    r.savedLines = t.savedLines;
    r.printHead = t.printHead;
    r.printBody = t.printBody;
    return r;
}

// The list box's items for `count` items; an unusable list is reported like the window's box.
std::optional<std::vector<int>> outputItems(const Options& o, int count, reports::ListKind kind, std::ostream& err)
{
    const reports::OutputList l = reports::parseOutputList(o.list.value_or("ALL"), count);
    if (l.state == reports::OutputList::State::Typing) {
        err << "vkrq5 report: the list \"" << *o.list << "\" must be ALL or items first/last/step ending in a number.\n";
        return std::nullopt;
    }
    if (l.invalid) {
        err << reports::invalidListItemMessage(kind, *l.invalid, count) << "\n";
        return std::nullopt;
    }
    return l.items;
}

} // namespace

int runReport(const Args& args, std::ostream& out, std::ostream& err)
{
    Options o;
    if (auto why = parse(args, o)) {
        err << "vkrq5 report: " << *why << "\n" << Usage;
        return 2;
    }
    try {
        store::AppState s;
        store::openProject(s, o.project);
        const reports::LoadSelection sel =
            o.loadCase ? reports::LoadSelection::loadCase(*o.loadCase) : reports::LoadSelection::combinationOfCases();

        Report r;
        switch (o.kind) {
        case Kind::Displacements: {
            reports::requireLoadCases(s);
            auto nodes = outputItems(o, s.NodeCount, reports::ListKind::Nodes, err);
            if (!nodes) return 1;
            r = fromTable(reports::displacementReport(s, sel, *nodes));
            break;
        }
        case Kind::Stresses: {
            reports::requireLoadCases(s, reports::StressLoadDataNotComplete);
            auto elements = outputItems(o, s.ElementCount, reports::ListKind::Elements, err);
            if (!elements) return 1;
            const auto records = reports::readElementRecords(s);
            if (o.set) {
                if (*o.set < 1 || *o.set > s.MaterialSetCount) {
                    err << "vkrq5 report: the project has material sets 1 to " << s.MaterialSetCount << ".\n";
                    return 1;
                }
                if (!elements->empty()) *elements = reports::filterByMaterialSet(*elements, records, *o.set);
            }
            r = fromTable(reports::stressReport(s, sel, *elements, records));
            break;
        }
        case Kind::Reactions: r = fromTable(reports::reactionReport(s, sel)); break;
        case Kind::Volumes: r = fromTable(reports::volumeReport(s, o.unitWeight.value_or("1.0"))); break;
        case Kind::Input: {
            const reports::Listing l = reports::allDataView(s);
            r.shown = l.heading;
            r.shown.insert(r.shown.end(), l.lines.begin(), l.lines.end());
            r.savedLines = l.lines;
            break;
        }
        }

        for (const auto& line : r.shown) out << line << "\n";
        if (o.txt) reports::writeTextLines(*o.txt, r.savedLines);
        if (o.pdf) {
            auto app = headlessApplication();
            ui::qt::QtPrintDevice printer(*o.pdf);
            ui::ScriptedDialogs confirm; // the command line has already asked for the printout
            const bool ok = o.kind == Kind::Input
                                ? reports::printAllData(s, printer, confirm)
                                : reports::printTextReport(s, printer, confirm, r.printHead, r.printBody);
            if (!ok) {
                err << "vkrq5 report: " << (printer.lastError().empty() ? "nothing was printed." : printer.lastError()) << "\n";
                return 1;
            }
        }
        return 0;
    } catch (const Error& e) {
        err << "vkrq5 report: " << e.what() << "\n";
        if (!e.file().empty()) err << "(" << e.file() << ")\n";
        return 1;
    }
}

} // namespace vkr::app
