#include "shell/ModelExchange.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "exchange/DxfImport.h"
#include "exchange/JsonModel.h"
#include "exchange/ProjectTransfer.h"
#include "shell/ProjectManagement.h"
#include "store/DirectoryMemory.h"
#include "store/Layout.h"
#include "store/SectionProperties.h"
#include "ui/Dialogs.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace vkr::shell {

namespace fs = std::filesystem;
namespace cap = form_caption;

namespace {

// A JSON model is text of a few megabytes at most; a bigger file is not one.
constexpr std::uintmax_t MaxJsonBytes = 64u << 20;
// A box lists this many problems; the rest are counted.
constexpr std::size_t MaxProblemsShown = 20;

constexpr const char* ImportJsonTitle = "Import model (JSON)";
constexpr const char* ExportJsonTitle = "Export model (JSON)";
constexpr const char* ImportDxfTitle = "Import DXF drawing";
constexpr const char* GenerateTitle = "Generate grillage";
constexpr const char* JsonFilter = "JSON models (*.json);;All files (*)";
constexpr const char* DxfFilter = "DXF drawings (*.dxf);;All files (*)";

std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string trimmed(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::optional<double> number(const std::string& text)
{
    const std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> wholeNumber(const std::string& text)
{
    const auto v = number(text);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9) return std::nullopt;
    return static_cast<int>(*v);
}

// The items of a list typed with commas, semicolons or (unless they belong to the items,
// as in layer names) blanks between them.
std::vector<std::string> items(const std::string& text, bool blanksSeparate = true)
{
    std::vector<std::string> out;
    std::string item;
    for (char c : text + ",") {
        if (c == ',' || c == ';' || (blanksSeparate && std::isspace(static_cast<unsigned char>(c)))) {
            if (!trimmed(item).empty()) out.push_back(trimmed(item));
            item.clear();
        } else item += c;
    }
    return out;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

std::string stemOf(const std::string& path)
{
    const std::string file = fs::path(path).filename().string();
    return file.substr(0, file.find('.'));
}

// Collects the form's problems under the captions of their fields.
class FormReader {
public:
    std::vector<std::string> problems;

    void problem(const char* caption, const std::string& why) { problems.push_back(std::string(caption) + ": " + why); }

    // A list of positive lengths; `required` asks for at least one.
    std::vector<double> lengths(const char* caption, const std::string& text, bool required)
    {
        std::vector<double> out;
        const auto list = items(text);
        if (list.empty() && required) problem(caption, "give at least one length, such as 18, 24.");
        for (const std::string& item : list) {
            const auto v = number(item);
            if (!v) problem(caption, inQuotes(item) + " is not a number.");
            else if (!(*v > 0.0)) problem(caption, item + " is not a positive length.");
            else out.push_back(*v);
        }
        return out;
    }

    std::optional<double> value(const char* caption, const std::string& text)
    {
        const auto v = number(text);
        if (!v) problem(caption, inQuotes(trimmed(text)) + " is not a number.");
        return v;
    }

    // "E=..,A=..,I=..,G=..,J=.." or "E=..,G=..,B=..,D=.."; empty when not given.
    std::optional<exchange::MaterialData> material(const char* caption, const std::string& text)
    {
        if (trimmed(text).empty()) return std::nullopt;
        std::map<std::string, double> v;
        const std::size_t before = problems.size();
        for (const std::string& item : items(text)) {
            const auto eq = item.find('=');
            const std::string key = eq == std::string::npos ? item : item.substr(0, eq);
            if (eq == std::string::npos || std::string("E A I G J B D").find(key) == std::string::npos ||
                key.size() != 1) {
                problem(caption, inQuotes(item) + " is not one of E=, A=, I=, G=, J=, B=, D= with a value.");
                continue;
            }
            const auto x = number(item.substr(eq + 1));
            if (!x) problem(caption, key + ": " + inQuotes(item.substr(eq + 1)) + " is not a number.");
            else v[key] = *x;
        }
        exchange::MaterialData m;
        m.rectangular = v.count("B") || v.count("D");
        const char* needed = m.rectangular ? "E G B D" : "E A I G J";
        for (const char* k : {"E", "A", "I", "G", "J", "B", "D"})
            if (std::string(needed).find(k) != std::string::npos && !v.count(k))
                problem(caption, std::string("give ") + k +
                                     (m.rectangular ? " (a rectangle takes E, G, B and D)"
                                                    : " (a section takes E, A, I, G and J)") +
                                     ".");
        if (problems.size() != before) return exchange::MaterialData{};
        // The values themselves are judged by the model rules when the grid is written.
        m.E = v["E"], m.G = v["G"];
        if (m.rectangular) {
            m.B = v["B"], m.D = v["D"];
            const auto r = store::rectangleSection(m.B, m.D);
            m.A = v.count("A") ? v["A"] : r.A;
            m.I = v.count("I") ? v["I"] : r.I;
            m.J = v.count("J") ? v["J"] : r.J;
        } else m.A = v["A"], m.I = v["I"], m.J = v["J"];
        return m;
    }
};

} // namespace

GrillageForm defaultGrillageForm(const store::AppState& state)
{
    GrillageForm f;
    f.directory = state.Project.ProjectDir;
    f.name = "DECK";
    f.title = "Grillage";
    f.spans = "18, 24";
    f.spacings = "2.4, 2.4, 2.4, 2.4";
    f.girderSet = "E=3.4e7, A=0.62, I=0.18, G=1.4e7, J=0.012";
    f.transverseSet = "E=3.4e7, G=1.4e7, B=0.25, D=1.0";
    return f;
}

GrillageReading readGrillageForm(const GrillageForm& f)
{
    FormReader r;
    exchange::GrillageParameters p;
    p.name = trimmed(f.name);
    p.title = f.title;
    p.engineer = f.engineer;
    p.forceUnit = trimmed(f.forceUnit);
    p.lengthUnit = trimmed(f.lengthUnit);
    if (trimmed(f.directory).empty()) r.problem(cap::Directory, "give the directory of the new project.");
    else if (std::error_code ec; !fs::is_directory(trimmed(f.directory), ec))
        r.problem(cap::Directory, trimmed(f.directory) + " is not a directory.");
    if (p.name.empty()) r.problem(cap::Name, "give the name of the new project.");
    else if (!isValidProjectName(p.name))
        r.problem(cap::Name, inQuotes(p.name) +
                                 " holds a character a file name cannot hold (\\ / . , ; : * \" < > | or a blank).");

    p.spans = r.lengths(cap::Spans, f.spans, true);
    p.spacings = r.lengths(cap::Spacings, f.spacings, false);
    if (const auto skew = r.value(cap::Skew, f.skew.empty() ? "0" : f.skew)) {
        if (!(std::fabs(*skew) < 80.0)) r.problem(cap::Skew, "must lie between -80 and 80 degrees.");
        p.skewDegrees = *skew;
    }
    const auto across = wholeNumber(f.transversePerSpan.empty() ? "0" : f.transversePerSpan);
    if (!across || *across < 0 || *across > 1000) r.problem(cap::Transverse, "must be a whole number from 0 to 1000.");
    else p.transversePerSpan = *across;

    if (trimmed(f.girderSet).empty()) r.problem(cap::GirderSet, "give the girders' material set.");
    else p.girder = r.material(cap::GirderSet, f.girderSet).value_or(exchange::MaterialData{});
    p.edgeGirder = r.material(cap::EdgeGirderSet, f.edgeGirderSet);
    if (!p.spacings.empty() && trimmed(f.transverseSet).empty())
        r.problem(cap::TransverseSet, "give the transverse members' material set.");
    else if (!p.spacings.empty()) p.transverse = r.material(cap::TransverseSet, f.transverseSet).value_or(p.transverse);
    else p.transverse = p.girder; // one girder: no transverse member, but the set is written
    // A grid free to move up and down on its supports cannot carry a vertical load.
    if (trimmed(f.supportLines).empty()) {
        if (!f.supportZ) r.problem(cap::Supports, "the support lines must at least hold the Z displacement.");
        p.supports = {{f.supportZ ? 1 : 0, f.supportRx ? 1 : 0, f.supportRy ? 1 : 0}};
    } else {
        std::string why;
        p.supports = exchange::parseSupportLines(trimmed(f.supportLines), why);
        if (!why.empty()) r.problem(cap::Supports, why + ".");
        else if (std::any_of(p.supports.begin(), p.supports.end(), [](const auto& c) { return c[0] == 0; }))
            r.problem(cap::Supports, "every support line must at least hold the Z displacement.");
        else if (p.supports.size() != 1 && p.supports.size() != p.spans.size() + 1)
            r.problem(cap::Supports, "give one set for every support line: " + std::to_string(p.spans.size() + 1) +
                                         " lines for " + std::to_string(p.spans.size()) + " spans.");
    }

    const int girders = static_cast<int>(p.spacings.size()) + 1;
    int caseNumber = 0;
    if (!trimmed(f.selfWeight).empty())
        if (const auto vz = r.value(cap::SelfWeight, f.selfWeight)) {
            exchange::GrillageCase c;
            c.number = ++caseNumber;
            c.title = "Self-weight";
            c.selfWeight = *vz;
            p.cases.push_back(c);
        }
    exchange::GrillageCase imposed;
    imposed.title = "Imposed load";
    if (!trimmed(f.lineLoad).empty()) {
        const auto wz = r.value(cap::LineLoad, f.lineLoad);
        exchange::GrillageLineLoad line;
        const auto list = items(f.lineGirders);
        if (list.empty()) r.problem(cap::LineLoad, "give the girders it stands on, such as 2, 3.");
        for (const std::string& g : list) {
            const auto n = wholeNumber(g);
            if (!n || *n < 1 || *n > girders)
                r.problem(cap::LineLoad, "girder " + inQuotes(g) + " does not exist (the deck has " +
                                             std::to_string(girders) + " girders).");
            else line.girders.push_back(*n);
        }
        if (wz) {
            line.Wz = *wz;
            imposed.lineLoads.push_back(line);
        }
    }
    if (!trimmed(f.pointLoad).empty()) {
        exchange::GrillageNodalLoad q;
        const auto fz = r.value(cap::PointLoad, f.pointLoad);
        const auto span = wholeNumber(f.pointSpan);
        const auto position = number(f.pointPosition);
        const auto girder = wholeNumber(f.pointGirder);
        const int spans = static_cast<int>(p.spans.size());
        if (!span || *span < 1 || (spans > 0 && *span > spans))
            r.problem(cap::PointLoad, "span " + inQuotes(trimmed(f.pointSpan)) + " does not exist (the deck has " +
                                          std::to_string(spans) + " spans).");
        if (!position || *position < 0.0 || *position > 1.0)
            r.problem(cap::PointLoad, "the position " + inQuotes(trimmed(f.pointPosition)) +
                                          " must be a fraction of the span from 0 to 1.");
        if (!girder || *girder < 1 || *girder > girders)
            r.problem(cap::PointLoad, "girder " + inQuotes(trimmed(f.pointGirder)) + " does not exist (the deck has " +
                                          std::to_string(girders) + " girders).");
        if (fz && span && position && girder) {
            q.span = *span, q.position = *position, q.girder = *girder;
            q.values = {*fz, 0.0, 0.0};
            imposed.nodalLoads.push_back(q);
        }
    }
    if (!imposed.lineLoads.empty() || !imposed.nodalLoads.empty()) {
        imposed.number = ++caseNumber;
        p.cases.push_back(imposed);
    }

    GrillageReading out;
    out.problems = std::move(r.problems);
    if (out.problems.empty()) out.parameters = std::move(p);
    return out;
}

std::string ModelExchange::targetDirectory(const std::string& sourceFile) const
{
    std::error_code ec;
    if (!m_state.Project.ProjectDir.empty() && fs::is_directory(m_state.Project.ProjectDir, ec))
        return withSlash(m_state.Project.ProjectDir);
    return withSlash(fs::path(sourceFile).parent_path().string());
}

std::string ModelExchange::askName(const std::string& title, const std::string& proposal)
{
    const std::string name = trimmed(m_dialogs.input("Name of the new project:", title, proposal));
    if (name.empty()) return {};
    if (!isValidProjectName(name)) {
        m_dialogs.message(forbiddenNameMessage(), "Please specify a new name ...", ui::Icon::None);
        return {};
    }
    return name;
}

void ModelExchange::showProblems(const std::string& what, const std::vector<std::string>& problems,
                                 const std::string& title)
{
    std::string text = what + " (" + std::to_string(problems.size()) +
                       (problems.size() == 1 ? " problem" : " problems") + "); nothing was written:";
    for (std::size_t i = 0; i < problems.size() && i < MaxProblemsShown; ++i) text += "\n  " + problems[i];
    if (problems.size() > MaxProblemsShown)
        text += "\n  ... and " + std::to_string(problems.size() - MaxProblemsShown) + " more.";
    m_dialogs.message(text, title, ui::Icon::Critical);
}

bool ModelExchange::write(const exchange::ProjectModel& model, const std::string& dir, const std::string& name,
                          const std::string& title, const std::string& refusal, const std::vector<std::string>& notes,
                          bool incompleteAllowed)
{
    exchange::WriteOptions options;
    options.incompleteAllowed = incompleteAllowed;
    exchange::WriteResult written;
    // The program's clock dates the files; it outlives this call, which only borrows it.
    options.clock = std::shared_ptr<const ui::Clock>(&m_state.clock(), [](const ui::Clock*) {});
    if (!store::projectFilesIn(dir, name).empty()) {
        const auto answer = m_dialogs.message("A project named " + name + " already exists in " + dir +
                                                  ".\nReplace it with the new one ?",
                                              title, ui::Icon::Question, ui::Buttons::OkCancel);
        if (answer != ui::Answer::Ok) return false;
        options.force = true;
    }
    try {
        written = exchange::writeProject(model, dir, name, options);
    } catch (const exchange::ModelProblems& p) {
        showProblems(refusal, p.problems(), title);
        return false;
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
    if (!notes.empty() || !written.notes.empty()) {
        std::string text = "Project " + name + " was written. Please note:";
        for (const std::string& n : notes) text += "\n" + n;
        for (const std::string& n : written.notes) text += "\n" + n;
        m_dialogs.message(text, title, ui::Icon::Information);
    }
    try {
        store::writeDirectoryMemory(m_state.Project.ProgramDir, {withSlash(dir), name});
    } catch (const Error& e) {
        m_dialogs.message("Project " + name + " was written, but it cannot be made the current project:\n" + e.what(),
                          title, ui::Icon::Warning);
    }
    return true;
}

bool ModelExchange::importJson()
{
    const std::string file = m_dialogs.openFile(ImportJsonTitle, m_state.Project.ProjectDir, JsonFilter);
    if (file.empty()) return false;
    exchange::ProjectModel model;
    try {
        model = exchange::parseModelJson(common::readWholeFile(file, MaxJsonBytes));
    } catch (const exchange::ModelProblems& p) {
        showProblems(file + " cannot be imported", p.problems(), ImportJsonTitle);
        return false;
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
    const std::string name = askName(ImportJsonTitle, model.name.empty() ? stemOf(file) : model.name);
    if (name.empty()) return false;
    return write(model, targetDirectory(file), name, ImportJsonTitle, file + " cannot be imported", {});
}

bool ModelExchange::importDxf()
{
    const std::string file = m_dialogs.openFile(ImportDxfTitle, m_state.Project.ProjectDir, DxfFilter);
    if (file.empty()) return false;
    exchange::DxfOptions options;
    options.name = askName(ImportDxfTitle, stemOf(file));
    if (options.name.empty()) return false;

    const std::string tolerance =
        trimmed(m_dialogs.input("End points closer than this distance become one node (in drawing units;\n"
                                "leave it empty for 1e-6 of the drawing's extent):",
                                ImportDxfTitle, ""));
    if (!tolerance.empty()) {
        const auto t = number(tolerance);
        if (!t || *t < 0.0) {
            m_dialogs.message("The tolerance must be a distance of 0 or more, not \"" + tolerance +
                                  "\".\nNothing was written.",
                              ImportDxfTitle, ui::Icon::Warning);
            return false;
        }
        options.tolerance = *t;
    }
    const std::string layers =
        trimmed(m_dialogs.input("Material sets of the layers as LAYER=SET, such as BEAMS=1, GIRDERS=2\n"
                                "(leave it empty for one set per layer, numbered in the order of the layers):",
                                ImportDxfTitle, ""));
    for (const std::string& item : items(layers, false)) {
        const auto eq = item.rfind('=');
        const auto set = eq == std::string::npos ? std::nullopt : wholeNumber(item.substr(eq + 1));
        if (!set || eq == 0 || *set < 1 || *set > store::MaxMaterialSets) {
            m_dialogs.message("Layers take LAYER=SET with sets 1 to " + std::to_string(store::MaxMaterialSets) +
                                  ", not \"" + item + "\".\nNothing was written.",
                              ImportDxfTitle, ui::Icon::Warning);
            return false;
        }
        options.layerSets[item.substr(0, eq)] = *set;
    }
    exchange::DxfResult r;
    try {
        r = exchange::importDxf(file, options);
    } catch (const exchange::ModelProblems& p) {
        showProblems(file + " cannot be imported", p.problems(), ImportDxfTitle);
        return false;
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
    return write(r.model, targetDirectory(file), options.name, ImportDxfTitle, file + " cannot be imported", r.notes,
                 true);
}

bool ModelExchange::generate(const GrillageForm& form)
{
    const GrillageReading reading = readGrillageForm(form);
    if (!reading.parameters) {
        showProblems("The grillage cannot be generated", reading.problems, GenerateTitle);
        return false;
    }
    exchange::ProjectModel model;
    try {
        model = exchange::generateGrillage(*reading.parameters);
    } catch (const exchange::ModelProblems& p) {
        showProblems("The grillage cannot be generated", p.problems(), GenerateTitle);
        return false;
    }
    return write(model, withSlash(trimmed(form.directory)), reading.parameters->name, GenerateTitle,
                 "The grillage cannot be generated", {});
}

bool ModelExchange::exportJson()
{
    const std::string name = m_state.Project.ProjectName;
    const auto master =
        m_state.hasProject() ? common::findFile(m_state.Project.ProjectDir, name + ".dirc") : std::nullopt;
    if (!master) {
        m_dialogs.message("Please open the project to export first.", ExportJsonTitle, ui::Icon::Information);
        return false;
    }
    std::string file =
        m_dialogs.saveFile(ExportJsonTitle, withSlash(m_state.Project.ProjectDir) + name + ".json", JsonFilter);
    if (file.empty()) return false;
    if (fs::path(file).extension().empty()) file += ".json";
    std::error_code ec;
    if (fs::exists(file, ec) && m_dialogs.message(file + " already exists.\nReplace it ?", ExportJsonTitle,
                                                  ui::Icon::Question, ui::Buttons::OkCancel) != ui::Answer::Ok)
        return false;
    try {
        const exchange::ProjectModel m = exchange::readProject(master->string());
        common::writeFileAtomically(file, exchange::modelToJson(m));
        m_dialogs.message("Wrote " + file + ": " + exchange::modelCounts(m) + ".", ExportJsonTitle,
                          ui::Icon::Information);
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
    return true;
}

} // namespace vkr::shell
