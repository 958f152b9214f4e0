#include "reports/ReportCommand.h"

#include "common/FileNames.h"
#include "reports/DisplacementReport.h"
#include "reports/Envelope.h"
#include "reports/InputCsv.h"
#include "reports/InputListings.h"
#include "reports/OutputList.h"
#include "reports/PrintPipeline.h"
#include "reports/ReactionReport.h"
#include "reports/ReportCommon.h"
#include "reports/SaveToText.h"
#include "reports/StressReport.h"
#include "reports/VolumeReport.h"
#include "store/ProjectFiles.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace vkr::reports {

namespace {

ReportLines fromTable(const ResultTable& t)
{
    ReportLines r;
    r.shown = t.heading;
    r.shown.insert(r.shown.end(), t.printBody.begin(), t.printBody.end());
    r.savedLines = t.savedLines;
    r.printHead = t.printHead;
    r.printBody = t.printBody;
    r.csv = t.csv;
    return r;
}

// The list box's items for `count` items; an unusable list is reported like the window's box.
std::optional<std::vector<int>> outputItems(const ReportCommand& c, int count, ListKind kind, std::ostream& err)
{
    const OutputList l = parseOutputList(c.list.value_or("ALL"), count);
    if (l.state == OutputList::State::Typing) {
        err << "vkrq5 report: the list \"" << *c.list
            << "\" must be ALL or items first/last/step ending in a number.\n";
        return std::nullopt;
    }
    if (l.invalid) {
        err << invalidListItemMessage(kind, *l.invalid, count) << "\n";
        return std::nullopt;
    }
    return l.items;
}

// The report of an opened project; nothing once `err` has the reason.
std::optional<ReportLines> buildReport(const ReportCommand& c, store::AppState& s, std::ostream& err)
{
    const LoadSelection sel = c.selection.value_or(LoadSelection::combinationOfCases());
    // A combination with a moving load is extremes, reported as an envelope is.
    std::optional<std::string> envelope = c.envelope;
    if (!envelope && sel.isNamed() && isMovingSelection(s, sel.name)) envelope = sel.name;
    switch (c.kind) {
    case ReportKind::Displacements: {
        requireLoadCases(s);
        if (envelope) {
            auto nodes = outputItems(c, s.Control.NodeCount, ListKind::Nodes, err);
            if (!nodes) return std::nullopt;
            return fromTable(envelopeReport(s, *envelope, EnvelopeKind::Displacements, *nodes, {}));
        }
        const auto nodes = outputItems(c, s.Control.NodeCount, ListKind::Nodes, err);
        if (!nodes) return std::nullopt;
        return fromTable(displacementReport(s, sel, *nodes));
    }
    case ReportKind::Stresses: {
        requireLoadCases(s, StressLoadDataNotComplete);
        auto elements = outputItems(c, s.Control.ElementCount, ListKind::Elements, err);
        if (!elements) return std::nullopt;
        const auto records = readElementRecords(s);
        if (c.materialSet) {
            if (*c.materialSet < 1 || *c.materialSet > s.Control.MaterialSetCount) {
                err << "vkrq5 report: the project has material sets 1 to " << s.Control.MaterialSetCount << ".\n";
                return std::nullopt;
            }
            if (!elements->empty()) *elements = filterByMaterialSet(*elements, records, *c.materialSet);
        }
        if (envelope) return fromTable(envelopeReport(s, *envelope, EnvelopeKind::Stresses, *elements, records));
        return fromTable(stressReport(s, sel, *elements, records));
    }
    case ReportKind::Reactions:
        if (envelope) return fromTable(envelopeReport(s, *envelope, EnvelopeKind::Reactions, {}, {}));
        return fromTable(reactionReport(s, sel));
    case ReportKind::Volumes: return fromTable(volumeReport(s, c.unitWeight.value_or("1.0")));
    case ReportKind::Input: {
        const Listing l = allDataView(s);
        ReportLines r;
        r.shown = l.heading;
        r.shown.insert(r.shown.end(), l.lines.begin(), l.lines.end());
        r.savedLines = l.lines;
        return r;
    }
    case ReportKind::All: break; // printed whole by the program, never built as lines
    }
    return std::nullopt;
}

} // namespace

std::optional<ReportLines> runReportCommand(const ReportCommand& command, store::AppState& state, std::ostream& out,
                                            std::ostream& err)
{
    try {
        store::openProject(state, command.project);
        auto report = buildReport(command, state, err);
        if (!report) return std::nullopt;
        // Asked for files, the terminal gets what went where, not the report once more.
        if (!command.txtPath && !command.csvPath && !command.pdfPath)
            for (const auto& line : report->shown) out << line << "\n";
        if (command.txtPath) writeTextLines(*command.txtPath, report->savedLines);
        if (command.csvPath) {
            if (command.kind == ReportKind::Input) common::writeFileAtomically(*command.csvPath, inputCsvText(state));
            else writeCsvFile(*command.csvPath, report->csv);
        }
        if (!command.pdfPath && (command.txtPath || command.csvPath)) out << reportSummary(command) << "\n";
        return report;
    } catch (const Error& e) {
        explainReportError(err, e);
        return std::nullopt;
    }
}

bool printReportCommand(const ReportCommand& command, store::AppState& state, const ReportLines& report,
                        ui::PrintDevice& printer)
{
    // The input listing prints its parts under their own head blocks, so it is printed from
    // the project's files rather than from the shown lines.
    if (command.kind == ReportKind::Input) return printAllData(state, printer);
    return printTextReport(state, printer, report.printHead, report.printBody);
}

std::string reportSummary(const ReportCommand& c)
{
    static const char* const kinds[] = {"displacement", "stress", "reaction", "volume", "input", "calculation"};
    std::string what = std::string("the ") + kinds[static_cast<int>(c.kind)] + " report";
    if (c.envelope) what += " of the envelope " + *c.envelope;
    else if (c.selection && c.selection->isNamed()) what += " of the combination " + c.selection->name;
    else if (c.selection)
        what += c.selection->combination ? " of the load combination" : " of load case " + c.selection->text();
    std::vector<std::string> files;
    if (c.txtPath) files.push_back(*c.txtPath + " (text)");
    if (c.csvPath) files.push_back(*c.csvPath + " (CSV)");
    if (c.pdfPath) files.push_back(*c.pdfPath + " (PDF)");
    std::string list;
    for (std::size_t i = 0; i < files.size(); ++i)
        list += (i == 0 ? "" : i + 1 == files.size() ? " and " : ", ") + files[i];
    return "Wrote " + what + " to " + list + ".";
}

void explainReportError(std::ostream& err, const Error& e)
{
    err << "vkrq5 report: " << e.what() << "\n";
    if (!e.file().empty()) err << "(" << e.file() << ")\n";
}

} // namespace vkr::reports
