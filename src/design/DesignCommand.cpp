#include "design/DesignCommand.h"

#include "common/Numbers.h"
#include "design/AnalysedBeams.h"
#include "design/CriteriaFile.h"
#include "reports/CsvTable.h"
#include "reports/OutputList.h"
#include "store/ProjectFiles.h"

#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vkr::design {

namespace {

// A whole option value as a number (the command line is stricter than a text box: "20x"
// is a typing error here, not 20).
bool parseNumber(const std::string& text, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(value);
}

double numberOption(const std::string& option, const std::string& text)
{
    double v = 0;
    if (!parseNumber(text, v)) throw UsageError(option + " needs a number, not \"" + text + "\".");
    return v;
}

double nonNegative(const std::string& option, const std::string& text)
{
    const double v = numberOption(option, text);
    if (v < 0)
        throw UsageError(option + " cannot be negative" +
                         (option == "--m" ? std::string(" (--top puts the tension steel at the top face).") : "."));
    return v;
}

std::int16_t barOption(const std::string& option, const std::string& text)
{
    if (common::equalsIgnoreCase(text, "none")) return 0;
    for (std::size_t i = 0; i < MainBars.size(); ++i)
        if (text == std::to_string(MainBars[i].diameterMm) || common::equalsIgnoreCase(text, MainBars[i].caption))
            return static_cast<std::int16_t>(i + 1);
    throw UsageError(option + " takes 12, 16, 20, 25, 28 or none, not \"" + text + "\".");
}

} // namespace

namespace {

// The material and stirrup choices, shared by the section design and the all-sections
// design: whether `option` was one of them (its value then read through `value`).
template <class Value>
bool criteriaOption(const std::string& option, Value&& value, DesignCriteria& criteria)
{
    if (option == "--fc") {
        const std::string& v = value();
        criteria.concrete = 0;
        for (std::size_t k = 0; k < ConcreteCaptions.size(); ++k)
            if (v == ConcreteCaptions[k]) criteria.concrete = static_cast<std::int16_t>(k + 1);
        if (criteria.concrete == 0)
            throw UsageError("--fc takes 173, 208, 240, 280, 300 or 320 (ksc), not \"" + v + "\".");
    } else if (option == "--factor") {
        const std::string& v = value();
        double f = 0;
        if (parseNumber(v, f) && f == 0.375) criteria.factor = 1;
        else if (parseNumber(v, f) && f == 0.45) criteria.factor = 2;
        else throw UsageError("--factor takes 0.375 or 0.45, not \"" + v + "\".");
    } else if (option == "--fs") {
        const std::string& v = value();
        if (v == "1200") criteria.steel = 1;
        else if (v == "1500") criteria.steel = 2;
        else if (v == "1700") criteria.steel = 3;
        else throw UsageError("--fs takes 1200, 1500 or 1700 (ksc), not \"" + v + "\".");
    } else if (option == "--stirrup") {
        const std::string& v = value();
        criteria.stirrup = 0;
        for (std::size_t k = 0; k < StirrupBars.size(); ++k)
            if (common::equalsIgnoreCase(v, StirrupBars[k].name)) criteria.stirrup = static_cast<std::int16_t>(k + 1);
        if (criteria.stirrup == 0) throw UsageError("--stirrup takes RB6, RB9 or RB12, not \"" + v + "\".");
    } else {
        return false;
    }
    return true;
}

} // namespace

DesignCommand parseDesignCommand(const std::vector<std::string>& args)
{
    DesignCommand c;
    bool haveFc = false, haveFactor = false, haveFs = false, haveB = false, haveD = false, haveDpi = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value.");
            return args[++i];
        };
        if (criteriaOption(a, value, c.criteria)) {
            haveFc |= a == "--fc", haveFactor |= a == "--factor", haveFs |= a == "--fs";
        } else if (a == "--b") {
            c.fields.widthText = c.criteria.widthText = value();
            c.input.B = numberOption(a, c.fields.widthText);
            haveB = true;
        } else if (a == "--d") {
            c.fields.depthText = c.criteria.depthText = value();
            c.input.D = numberOption(a, c.fields.depthText);
            haveD = true;
        } else if (a == "--dpi") {
            c.fields.coverText = c.criteria.coverText = value();
            c.input.cover = numberOption(a, c.fields.coverText);
            haveDpi = true;
        } else if (a == "--m") {
            c.fields.mText = value();
            c.input.M = nonNegative(a, c.fields.mText);
        } else if (a == "--v") {
            c.fields.vText = value();
            c.input.V = nonNegative(a, c.fields.vText);
        } else if (a == "--t") {
            c.fields.tText = value();
            c.input.T = nonNegative(a, c.fields.tText);
        } else if (a == "--double-stirrups") {
            c.input.doubleStirrups = true;
        } else if (a == "--min-spacing") {
            c.input.minSpacing = true;
        } else if (a == "--given-spacing") {
            c.input.givenSpacingText = value();
            if (numberOption(a, c.input.givenSpacingText) <= 0)
                throw UsageError("--given-spacing needs a spacing greater than zero (cm).");
            c.input.givenSpacing = true;
        } else if (a == "--use-min-ast") {
            c.input.useMinAst = true;
        } else if (a == "--top") {
            c.criteria.caseChoice = CaseTopAst;
        } else if (a == "--ast-bar") {
            c.criteria.tensionBar = barOption(a, value());
        } else if (a == "--asc-bar") {
            c.criteria.compressionBar = barOption(a, value());
        } else if (a == "--png") {
            c.pngPath = value();
            if (c.pngPath.empty()) throw UsageError("--png needs a file name.");
        } else {
            throw UsageError("Unknown option \"" + a + "\".");
        }
    }
    if (c.input.minSpacing && c.input.givenSpacing)
        throw UsageError("--min-spacing and --given-spacing exclude each other.");
    std::string missing;
    for (auto [have, name] : {std::pair{haveFc, "--fc"},
                              {haveFactor, "--factor"},
                              {haveFs, "--fs"},
                              {haveB, "--b"},
                              {haveD, "--d"},
                              {haveDpi, "--dpi"}})
        if (!have) missing += std::string(missing.empty() ? "" : ", ") + name;
    if (!missing.empty()) throw UsageError("Missing " + missing + ".");
    return c;
}

std::string sectionFieldsProblem(const DesignCommand& c)
{
    if (!(c.input.B > 0)) return "Width must be greater than zero.";
    if (!(c.input.cover > 0)) return "The covering d' must be greater than zero.";
    if (!(c.input.cover < c.input.D / 2.0)) return "Max. covering must be lesst than D/2.\nPlease specify a new one.";
    return {};
}

std::vector<std::string> designCommandLines(const DesignCommand& c, const SectionDesignResult& r)
{
    std::vector<std::string> lines = generalPrintHead(r.constantTexts);
    for (auto& l : generalPrintBody(c.fields, r)) lines.push_back(std::move(l));
    if (!r.torsionAdequate) lines.push_back(std::string(10, ' ') + "Section not good for Torsion !");
    if (std::string m = minimumSteelLine(r); !m.empty()) lines.push_back(std::move(m));
    return lines;
}

std::string minimumSteelLine(const SectionDesignResult& r)
{
    if (!r.designed || r.minAstUsed || !(r.Amin > r.Ast)) return {};
    return "Minimum tension steel governs: Amin = " + twoDecimals(r.Amin) + " sq.cm (Ast = " + twoDecimals(r.Ast) + ")";
}

bool isAllSectionsCommand(const std::vector<std::string>& args)
{
    for (const auto& a : args)
        if (a == "--all-sections") return true;
    return false;
}

AllSectionsCommand parseAllSectionsCommand(const std::vector<std::string>& args)
{
    AllSectionsCommand c;
    bool combination = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value.");
            return args[++i];
        };
        if (a == "--all-sections") continue;
        if (DesignCriteria given; criteriaOption(a, value, given)) {
            if (a == "--fc") c.concrete = given.concrete;
            else if (a == "--factor") c.factor = given.factor;
            else if (a == "--fs") c.steel = given.steel;
            else if (given.stirrup == 3) throw UsageError("--stirrup takes RB6 or RB9 with --all-sections.");
            else c.stirrup = given.stirrup;
            continue;
        }
        if (a == "--dpi") {
            c.coverText = value();
            if (!(numberOption(a, *c.coverText) > 0))
                throw UsageError("--dpi needs a covering greater than zero (cm).");
            continue;
        }
        if (a == "--combination") combination = true;
        else if (a == "--case") {
            const std::string& v = value();
            if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos)
                throw UsageError("--case needs a load-case number, not \"" + v + "\".");
            c.loadCase = std::atoi(v.c_str());
        } else if (a == "--elements") c.elements = value();
        else if (a == "--csv") {
            c.csvPath = value();
            if (c.csvPath->empty()) throw UsageError("--csv needs a file name.");
        } else if (!a.empty() && a[0] == '-') throw UsageError("Unknown option \"" + a + "\" with --all-sections.");
        else if (c.project.empty()) c.project = a;
        else throw UsageError("Only one project can be designed at a time, not also \"" + a + "\".");
    }
    if (c.project.empty()) throw UsageError("--all-sections needs a project (PATH/NAME.dirc).");
    if (combination && c.loadCase) throw UsageError("--case and --combination exclude each other.");
    return c;
}

int runAllSectionsCommand(const AllSectionsCommand& c, store::AppState& state, const std::string& programDir,
                          std::ostream& out, std::ostream& err)
{
    try {
        store::openProject(state, c.project);
        if (state.LoadCaseCount <= 0) throw Error(DesignLoadDataMissing);
        const AnalysedGrid grid = AnalysedGrid::read(state);
        const auto elements = designElementList(grid, c.elements, "ALL", nullptr);
        if (!elements) {
            err << "vkrq5 design: the element list \"" << c.elements
                << "\" must be ALL or items first/last/step ending in a number.\n";
            return 1;
        }
        if (const reports::OutputList l = reports::parseOutputList(c.elements, grid.elementCount()); l.invalid) {
            err << reports::invalidListItemMessage(reports::ListKind::Elements, *l.invalid, grid.elementCount())
                << "\n";
            return 1;
        }
        // The saved criteria, with what the command line gives for this run only.
        DesignCriteria criteria = readCriteriaQ5(programDir, DesignWindow::AllSections);
        criteria.concrete = c.concrete.value_or(criteria.concrete);
        criteria.factor = c.factor.value_or(criteria.factor);
        criteria.steel = c.steel.value_or(criteria.steel);
        criteria.stirrup = c.stirrup.value_or(criteria.stirrup);
        criteria.coverText = c.coverText.value_or(criteria.coverText);
        // Which criteria designed the table, on the error stream so the table's own lines
        // stay as the window shows them.
        err << "Design criteria: fc' = " << concreteStrength(criteria.concrete) << " ksc, factor "
            << common::shortestDecimal(concreteFactor(criteria.factor), 6)
            << ", fs = " << allowableSteelStress(criteria.steel) << " ksc, stirrups "
            << StirrupBars[static_cast<std::size_t>(std::clamp<int>(criteria.stirrup, 1, 3) - 1)].name
            << ", d' = " << criteria.coverText << " cm\n";
        const reports::LoadSelection sel =
            c.loadCase ? reports::LoadSelection::loadCase(*c.loadCase) : reports::LoadSelection::combinationOfCases();
        const StationList stations = readStations(state, grid, sel, *elements);
        const AllSectionsTable table = buildAllSectionsTable(criteria, criteria.coverText, false, stations, grid);
        for (const auto& h : table.heading) out << h << "\n";
        for (const auto& r : table.rows) out << r.line << "\n";
        if (!table.torsionList.empty()) {
            out << "\n" << TorsionFailureTitle << "\n" << torsionFailureText(table.torsionList) << "\n";
        }
        if (c.csvPath) reports::writeCsvFile(*c.csvPath, table.csv());
        if (!table.allDesigned) {
            err << "vkrq5 design: some sections could not be designed (shown as xxxxx): their material set has no "
                   "width and depth, or the covering d' does not fit the depth.\n";
            return 1;
        }
        return 0;
    } catch (const Error& e) {
        err << "vkrq5 design: " << e.what() << "\n";
        if (!e.file().empty()) err << "(" << e.file() << ")\n";
        return 1;
    }
}

SketchInput sketchInputOf(const DesignCommand& c, const SectionDesignResult& r)
{
    SketchInput s;
    s.B = c.input.B;
    s.D = c.input.D;
    s.M = c.input.M;
    s.V = c.input.V;
    s.T = c.input.T;
    s.caseChoice = c.criteria.caseChoice;
    s.tensionBar = c.criteria.tensionBar;
    s.compressionBar = c.criteria.compressionBar;
    s.steelChoice = c.criteria.steel;
    s.Ast = r.Ast;
    s.Asc = r.Asc;
    s.bars = r.bars;
    s.StirrupNote = r.StirrupNote;
    s.widthText = c.fields.widthText;
    s.depthText = c.fields.depthText;
    return s;
}

} // namespace vkr::design
