#include "design/AnalysedBeams.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "design/UnitConversion.h"
#include "reports/Envelope.h"
#include "reports/OutputList.h"
#include "store/Extensions.h"
#include "store/LoadCases.h"
#include "store/ModelFiles.h"
#include "store/ResultFiles.h"
#include "ui/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace vkr::design {

using common::rightAlign;
using common::rightAlignOrOverflow;

namespace {

constexpr const char* Overflow = "xxxxx";

// A listed value: its picture, or "xxxxx" when longer than the column.
std::string listed(double value, std::string_view picture, int width)
{
    const std::string text = common::pictureFormatSingle(value, picture);
    return static_cast<int>(text.size()) > width ? Overflow : text;
}

std::string sizeText(double cm) { return common::shortestDecimal(static_cast<float>(cm), 7); }

} // namespace

AnalysedGrid AnalysedGrid::read(const store::AppState& s)
{
    AnalysedGrid g;
    g.m_elements = s.Control.ElementCount;
    g.m_records = reports::readElementRecords(s);
    const int sets = s.Control.MaterialSetCount;
    const auto materials =
        store::readRealArray(s, s.file(store::FileSlot::Materials), std::int64_t{sets} * store::RealsPerMaterialSet,
                             store::ShortFile::ZeroFill);
    const store::MaterialsView<> view(materials.beforeFirst(), sets);
    g.m_sections.assign(static_cast<std::size_t>(sets) + 1, SectionSize{});
    for (int m = 1; m <= sets; ++m) {
        SectionSize& z = g.m_sections[static_cast<std::size_t>(m)];
        z.B = ConvLengthToCm(view.value(m, store::WidthB), s.Control.LengthUnit);
        z.D = ConvLengthToCm(view.value(m, store::DepthD), s.Control.LengthUnit);
        // A damaged file must not reach the design as an infinite or negative section.
        if (!std::isfinite(z.B) || z.B < 0) z.B = 0;
        if (!std::isfinite(z.D) || z.D < 0) z.D = 0;
        z.known = true;
    }
    return g;
}

int AnalysedGrid::materialSet(int e) const
{
    if (e < 1 || e > m_elements) return 0;
    return m_records[static_cast<std::size_t>((e - 1) * store::IntsPerElement + store::MaterialSetField)];
}

SectionSize AnalysedGrid::setSection(int set) const
{
    if (set < 1 || set >= static_cast<int>(m_sections.size())) return {};
    return m_sections[static_cast<std::size_t>(set)];
}

SectionSize AnalysedGrid::section(int e) const { return setSection(materialSet(e)); }

double listedValue(const std::string& text) { return text == Overflow ? 0.0 : common::leadingNumber(text); }

namespace {

ForceStation forceStation(const store::AppState& s, int element, int set, double position, double T, double V, double M)
{
    ForceStation st;
    st.element = element;
    st.set = set;
    st.x = ConvLengthToM(position, s.Control.LengthUnit);
    st.T = ConvMomentToKgM(T, s.Control.ForceUnit, s.Control.LengthUnit);
    st.V = ConvForceToKg(V, s.Control.ForceUnit);
    st.M = ConvMomentToKgM(M, s.Control.ForceUnit, s.Control.LengthUnit);
    st.xText = listed(st.x, "###0.00", 8);
    st.TText = listed(st.T, "###0", 8);
    st.VText = listed(st.V, "###0", 8);
    st.MText = listed(st.M, "###0", 8);
    return st;
}

// The governing force sets of one envelope station: +M, -M, the larger |V| and the larger
// |T| (unless it is 0), each the member's forces at the place; sets of one member are one set.
void addEnvelopeStations(const store::AppState& s, const AnalysedGrid& grid, const reports::EnvelopeRow& row,
                         std::vector<ForceStation>& out)
{
    struct Set {
        const char* label;
        const reports::EnvelopeValue* value;
    };
    auto larger = [](const reports::EnvelopeValue& a, const reports::EnvelopeValue& b) {
        return std::fabs(b.value) > std::fabs(a.value) ? &b : &a;
    };
    const Set sets[] = {{"+M", &row.max[2]},
                        {"-M", &row.min[2]},
                        {"|V|", larger(row.max[1], row.min[1])},
                        {"|T|", larger(row.max[0], row.min[0])}};
    std::vector<std::pair<std::string, const reports::EnvelopeValue*>> members; // member -> its labels
    std::vector<std::string> labels;
    for (const Set& set : sets) {
        // No shear or no torsion at the place: nothing for it to govern.
        if (set.label[0] == '|' && set.value->value == 0) continue;
        std::size_t k = 0;
        while (k < members.size() && members[k].first != set.value->member) ++k;
        if (k == members.size()) {
            members.emplace_back(set.value->member, set.value);
            labels.emplace_back();
        }
        labels[k] += std::string(labels[k].empty() ? "" : " ") + set.label;
    }
    for (std::size_t k = 0; k < members.size(); ++k) {
        const auto& c = members[k].second->concurrent;
        ForceStation st = forceStation(s, row.item, grid.materialSet(row.item), row.position, c[0], c[1], c[2]);
        st.forceSet = labels[k] + " " + members[k].first;
        out.push_back(std::move(st));
    }
}

// Among the rows of one envelope station (one element and place, consecutive), the set
// that needs the most steel and the one that needs the closest stirrups; the first wins a
// tie. Each row then shows its force set and what it governs.
void markGoverningSets(std::vector<AllSectionsRow>& rows, const std::vector<float>& spacing)
{
    for (std::size_t from = 0; from < rows.size();) {
        std::size_t to = from + 1;
        const ForceStation& first = rows[from].station;
        if (first.forceSet.empty()) {
            from = to;
            continue;
        }
        while (to < rows.size() && rows[to].station.element == first.element && rows[to].station.x == first.x) ++to;
        std::size_t steel = rows.size(), stirrups = rows.size();
        for (std::size_t k = from; k < to; ++k) {
            if (!rows[k].designed) continue;
            if (steel == rows.size() || rows[k].Ast + rows[k].Asc > rows[steel].Ast + rows[steel].Asc) steel = k;
            if (std::isfinite(spacing[k]) && (stirrups == rows.size() || spacing[k] < spacing[stirrups])) stirrups = k;
        }
        if (steel < rows.size()) rows[steel].governs = "steel";
        if (stirrups < rows.size())
            rows[stirrups].governs += std::string(rows[stirrups].governs.empty() ? "" : ", ") + "stirrups";
        for (std::size_t k = from; k < to; ++k) {
            AllSectionsRow& r = rows[k];
            r.line += "  " + r.station.forceSet;
            if (!r.governs.empty()) r.line += "  <- " + r.governs;
        }
        from = to;
    }
}

} // namespace

std::string designedLoad(const StationList& list, bool capitals)
{
    const reports::LoadSelection& sel = list.selection;
    if (sel.isNamed()) return (capitals ? "COMBINATION " : "Combination ") + sel.name;
    if (sel.isEnvelope()) return (capitals ? "ENVELOPE " : "Envelope ") + sel.name;
    if (sel.combination) return capitals ? "COMBINED LOAD CASES" : "Combined Load Cases";
    return capitals ? "SINGLE LOAD CASE" : "Single Load Case";
}

std::string printedLoadLine(const StationList& list, const std::string& factorLabel)
{
    const reports::LoadSelection& sel = list.selection;
    if (sel.isNamed() || sel.isEnvelope()) return list.caseLine;
    if (sel.combination) return factorLabel + list.factorList;
    return "Load Case" + common::blankLed(std::int64_t{sel.caseNumber}) +
           " (Factor = " + common::shortestDecimal(list.factor) + "): " + list.caseTitle;
}

StationList readStations(const store::AppState& s, const AnalysedGrid& grid, const reports::LoadSelection& sel,
                         const std::vector<int>& elements)
{
    reports::requireLoadCases(s, DesignLoadDataMissing);
    reports::requireKnownCase(s, sel);
    StationList out;
    out.selection = sel;
    out.loadKind = loadKindOf(s, sel);
    out.factorList = reports::factorList(s);
    const store::ElementsView<> records(grid.elementRecords().data(), grid.elementCount());
    std::vector<int> wanted;
    for (int e : elements)
        if (e >= 1 && e <= grid.elementCount()) wanted.push_back(e);
    if (sel.isEnvelope()) {
        const std::vector<reports::EnvelopeMember> members = reports::envelopeMembers(s, sel.name);
        out.frameCaption = "<< Envelope " + sel.name + " >>";
        out.caseLine =
            reports::envelopeLine(s, sel.name) + ": largest +M, -M, |V| and |T| with their concurrent forces";
        for (const reports::EnvelopeRow& row : reports::forceEnvelope(s, members, records, wanted))
            addEnvelopeStations(s, grid, row, out.stations);
        return out;
    }
    if (sel.combination) {
        out.frameCaption = "<< Combined Load Cases >>";
        out.caseLine = "Load Factor: " + out.factorList;
    } else if (sel.isNamed()) {
        out.frameCaption = "<< Combination " + sel.name + " >>";
        out.caseLine = reports::namedCombinationLine(s, sel.name);
    } else {
        out.frameCaption = "<< Single Load Case >>";
        out.caseLine = reports::caseHeadingLine(s, sel.caseNumber);
        out.factor = store::loadFactorOf(s, sel.caseNumber);
        out.caseTitle = store::loadCaseTitle(s, sel.caseNumber);
    }
    const store::ElementResults results = reports::readSelectedElementResults(s, sel, records, wanted);
    const double f = out.factor;
    for (int e : wanted) {
        const store::ForceRecordView rec = results.record(e);
        const int n = rec.sections();
        for (int j = 0; j <= n + 1; ++j)
            out.stations.push_back(forceStation(s, e, grid.materialSet(e), rec.length() / (n + 1) * j,
                                                f * rec.force(j, 0), f * rec.force(j, 1), f * rec.force(j, 2)));
    }
    return out;
}

std::optional<std::vector<int>> designElementList(const AnalysedGrid& grid, const std::string& listText,
                                                  const std::string& setText, ui::Dialogs* dialogs)
{
    const int count = grid.elementCount();
    const reports::OutputList list =
        dialogs ? reports::applyOutputList(listText, count, reports::ListKind::Elements, *dialogs)
                : reports::parseOutputList(listText, count);
    if (list.state == reports::OutputList::State::Typing) return std::nullopt;
    std::vector<int> items = list.items;
    const int set = reports::materialSetFilter(setText);
    if (set > 0) items = reports::filterByMaterialSet(items, grid.elementRecords(), set);
    return items;
}

void rememberListChoice(std::vector<std::string>& choices, std::string_view applied)
{
    if (choices.empty()) choices.push_back("ALL");
    const std::string shown = reports::parseOutputList(applied, 0).text;
    if (!shown.empty() && std::find(choices.begin(), choices.end(), shown) == choices.end()) choices.push_back(shown);
}

std::vector<std::string> stationHeader(const StationList& list)
{
    return {list.caseLine, "Elem Set  Length Torsion   Shear  Moment",
            std::string(12, ' ') + "(m)   (kg-m)    (kg)  (kg-m)"};
}

std::string stationLine(const ForceStation& st)
{
    return rightAlign(std::to_string(st.element), 4) + rightAlign(std::to_string(st.set), 3) + rightAlign(st.xText, 8) +
           rightAlign(st.TText, 8) + rightAlign(st.VText, 8) + rightAlign(st.MText, 8) +
           (st.forceSet.empty() ? "" : "  " + st.forceSet);
}

StationChoice chooseStation(const AnalysedGrid& grid, const ForceStation& st)
{
    StationChoice c;
    const SectionSize z = grid.setSection(st.set);
    c.BText = common::shortestDecimal(z.B);
    c.DText = common::shortestDecimal(z.D);
    if (!(z.B > 0) || !(z.D > 0)) {
        c.message = "Cannot design the section of Element " + std::to_string(st.element) +
                    "\n\n!!! Beam dimension not yet given !!!\n";
        return c;
    }
    const double T = listedValue(st.TText), V = listedValue(st.VText), M = listedValue(st.MText);
    c.TText = common::shortestDecimal(std::fabs(T));
    c.VText = common::shortestDecimal(std::fabs(V));
    c.MText = common::shortestDecimal(std::fabs(M));
    c.caseChoice = M <= 0 ? CaseTopAst : CaseBottomAst;
    c.usable = true;
    return c;
}

SectionDesignResult designStation(const DesignCriteria& criteria, double B, double D, double cover,
                                  const ForceStation& st, bool checkMinAst, bool tableRow)
{
    SectionInput in;
    in.B = B;
    in.D = D;
    in.cover = cover;
    in.T = std::fabs(listedValue(st.TText));
    in.V = std::fabs(listedValue(st.VText));
    in.M = std::fabs(listedValue(st.MText));
    in.useMinAst = checkMinAst;
    in.tableRow = tableRow;
    return designSection(criteria, in, DesignWindow::AllSections);
}

std::string allSectionsColumnLine()
{
    return "Elem    B    D  Length Torsion   Shear  Moment    Ast    Asc  RB6@  RB9@   d/2";
}

std::string allSectionsUnitLine()
{
    return std::string(6, ' ') + "(cm) (cm)    (m)  (kg-m)    (kg)  (kg-m) (cm^2) (cm^2)  (cm)  (cm)  (cm)";
}

AllSectionsTable buildAllSectionsTable(const DesignCriteria& criteria, const std::string& coverText, bool checkMinAst,
                                       const StationList& list, const AnalysedGrid& grid)
{
    AllSectionsTable t;
    t.frameCaption = "<< Beam Design for " + designedLoad(list, false) + " >>";
    t.heading = {list.caseLine, allSectionsColumnLine(), allSectionsUnitLine()};
    const double cover = common::leadingNumber(coverText);
    t.rows.reserve(list.stations.size());
    int flagged = 0; // the element whose torsion failure is recorded last
    // The stirrup spacing each row needs (RB6; none needed: no limit), for an envelope's
    // governing set.
    std::vector<float> spacing;
    spacing.reserve(list.stations.size());
    for (const ForceStation& st : list.stations) {
        AllSectionsRow row;
        row.station = st;
        row.section = grid.setSection(st.set);
        const double B = row.section.B, D = row.section.D;
        const bool sized = row.section.known && B > 0 && D > 0;
        std::string bText = row.section.known ? sizeText(B) : "xxxx";
        std::string dText = row.section.known ? sizeText(D) : "xxxx";
        if (bText.size() > 5) bText = "xxxx";
        if (dText.size() > 5) dText = "xxxx";
        row.cells = {std::to_string(st.element), bText, dText, st.xText, st.TText, st.VText, st.MText};
        SectionDesignResult r;
        if (sized) {
            r = designStation(criteria, B, D, cover, st, checkMinAst, true);
            row.designed = r.designed;
        }
        spacing.push_back(row.designed && r.spacing[0] ? *r.spacing[0] : std::numeric_limits<float>::infinity());
        if (row.designed) {
            row.Ast = r.Ast;
            row.Asc = r.Asc;
            auto fit = [](std::string s, std::size_t w) { return s.size() > w ? std::string(Overflow) : s; };
            row.cells.push_back(fit(twoDecimals(r.Ast), 7));
            row.cells.push_back(fit(twoDecimals(r.Asc), 7));
            row.cells.push_back(fit(r.spacingText[0], 6));
            row.cells.push_back(fit(r.spacingText[1], 6));
            row.cells.push_back(fit(r.halfDepthText, 6));
            if (!r.tooSmall.empty()) {
                if (t.tooSmallElements.empty() || t.tooSmallElements.back() != st.element) {
                    t.tooSmallElements.push_back(st.element);
                    t.tooSmallList += common::blankLed(std::int64_t{st.element});
                }
                row.tooSmall = true;
            }
            if (!r.torsionAdequate && flagged != st.element) {
                flagged = st.element;
                t.torsionElements.push_back(st.element);
                t.torsionList += common::blankLed(std::int64_t{st.element});
            }
        } else {
            for (int k = 0; k < 5; ++k) row.cells.emplace_back(Overflow);
            t.allDesigned = false;
        }
        static constexpr int Widths[12] = {4, 5, 5, 8, 8, 8, 8, 7, 7, 6, 6, 6};
        for (std::size_t k = 0; k < row.cells.size(); ++k) row.line += rightAlign(row.cells[k], Widths[k]);
        if (row.tooSmall) row.line += " !";
        t.rows.push_back(std::move(row));
    }
    markGoverningSets(t.rows, spacing);
    return t;
}

std::vector<std::string> AllSectionsTable::lines() const
{
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(r.line);
    return out;
}

reports::CsvTable AllSectionsTable::csv() const
{
    reports::CsvTable c;
    c.header = {"Elem",          "B (cm)",     "D (cm)",     "Length (m)", "Torsion (kg-m)", "Shear (kg)",
                "Moment (kg-m)", "Ast (cm^2)", "Asc (cm^2)", "RB6@ (cm)",  "RB9@ (cm)",      "d/2 (cm)"};
    const bool envelope =
        std::any_of(rows.begin(), rows.end(), [](const auto& r) { return !r.station.forceSet.empty(); });
    if (envelope) c.header.insert(c.header.end(), {"Force set", "Governs"});
    for (const auto& r : rows) {
        c.rows.push_back(r.cells);
        if (envelope) c.rows.back().insert(c.rows.back().end(), {r.station.forceSet, r.governs});
    }
    return c;
}

std::string tooSmallText(const std::string& tooSmallList)
{
    return "Section too small (steel that cannot be placed or above the maximum ratio, or shear and torsion beyond "
           "the section; rows marked !) at Element #: " +
           tooSmallList;
}

LoadKind loadKindOf(const store::AppState& s, const reports::LoadSelection& sel)
{
    auto unit = [](double f) { return f == 0.0 || f == 1.0; };
    auto caseFactor = [&](int number) { return store::loadFactorOf(s, number); };
    auto comboService = [&](const std::string& name) {
        for (const auto& [c, f] : reports::namedCombinationFactors(s, name))
            if (!unit(f)) return false;
        return true;
    };
    bool service = true;
    try {
        if (sel.isEnvelope()) {
            const store::ProjectExtensions ext = store::readExtensions(s);
            for (const auto& e : ext.envelopes)
                if (e.name == sel.name)
                    for (const auto& m : e.of)
                        service = service && (std::holds_alternative<int>(m) ? unit(caseFactor(std::get<int>(m)))
                                                                             : comboService(std::get<std::string>(m)));
        } else if (sel.isNamed()) {
            service = comboService(sel.name);
        } else if (sel.combination) {
            for (int k = 1; k <= s.Control.LoadCaseCount; ++k)
                service = service && unit(s.Cases.LoadFactors[static_cast<std::size_t>(k)]);
        } else {
            service = unit(caseFactor(sel.caseNumber));
        }
    } catch (const std::exception&) {
        // The readers name an unreadable choice themselves; the kind stays "service".
    }
    return service ? LoadKind::Service : LoadKind::Factored;
}

std::string loadKindText(LoadKind kind)
{
    return kind == LoadKind::Service ? "service loads (factors 1.0)" : "factored loads";
}

std::string loadKindWarning(const DesignCriteria& criteria, LoadKind kind)
{
    if (strengthMethod(criteria) && kind == LoadKind::Service)
        return "Warning: the strength method needs factored loads; this result holds service loads (factors 1.0), "
               "which understates the steel.";
    if (!strengthMethod(criteria) && kind == LoadKind::Factored)
        return "Warning: working-stress design takes service loads (factors 1.0); this result holds factored loads, "
               "which overstates the steel.";
    return {};
}

std::string loadKindNote(const DesignCriteria& criteria, LoadKind kind)
{
    if (std::string w = loadKindWarning(criteria, kind); !w.empty()) return w;
    return kind == LoadKind::Factored ? "The chosen result holds factored loads (strength design)."
                                      : "The chosen result holds service loads, factors 1.0 (working-stress design).";
}

std::string loadKindWarning(const DesignCriteria& criteria, const StationList& stations)
{
    return loadKindWarning(criteria, stations.loadKind);
}

std::string torsionFailureText(const std::string& torsionList)
{
    return "Please enlarge the sections of following Elements\nthen reanalyzed the system...\n\nElement #: " +
           torsionList;
}

bool StationBrowser::open()
{
    m_grid.reset();
    if (m_state.Control.LoadCaseCount <= 0) {
        m_dialogs.message(DesignLoadDataMissing, ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
    try {
        m_grid = AnalysedGrid::read(m_state);
    } catch (const Error& e) {
        std::string text = e.what();
        if (!e.file().empty()) text += "\n(" + e.file() + ")";
        m_dialogs.message(text, ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
    m_caseText = "Combination", m_listText = "ALL", m_setText = "ALL";
    m_listChoices = {"ALL"};
    m_elements.clear();
    for (int e = 1; e <= m_grid->elementCount(); ++e) m_elements.push_back(e);
    rebuild(true);
    return true;
}

std::vector<std::string> StationBrowser::loadCaseChoices() const
{
    return reports::resultChoices(m_state, reports::Envelopes::Offered);
}

std::vector<std::string> StationBrowser::materialSetChoices() const
{
    std::vector<std::string> out{"ALL"};
    for (int m = 1; m <= m_state.Control.MaterialSetCount; ++m) out.push_back(std::to_string(m));
    return out;
}

bool StationBrowser::CboLC_Click(const std::string& text)
{
    if (!m_grid) return false;
    m_caseText = text;
    return rebuild(false);
}

bool StationBrowser::CboList_Change(const std::string& text)
{
    if (!m_grid) return false;
    const auto items = designElementList(*m_grid, text, m_setText, &m_dialogs);
    if (!items) return false;
    m_listText = text;
    rememberListChoice(m_listChoices, text);
    m_elements = *items;
    return rebuild(false);
}

bool StationBrowser::CboMat_Click(const std::string& text)
{
    if (!m_grid) return false;
    m_setText = text;
    const auto items = designElementList(*m_grid, m_listText, m_setText, &m_dialogs);
    if (items) m_elements = *items;
    return rebuild(false);
}

bool StationBrowser::rebuild(bool force)
{
    std::string key = m_caseText + '\n';
    for (int e : m_elements) key += std::to_string(e) + ' ';
    if (!force && key == m_key) return false;
    m_key = key;
    try {
        m_list = readStations(m_state, *m_grid, reports::selectionFromText(m_state, m_caseText), m_elements);
    } catch (const Error& e) {
        m_list = StationList{};
        std::string text = e.what();
        if (!e.file().empty()) text += "\n(" + e.file() + ")";
        m_dialogs.message(text, ui::ErrorTitle, ui::Icon::Critical);
    }
    return true;
}

std::vector<std::string> StationBrowser::lines() const
{
    std::vector<std::string> out;
    out.reserve(m_list.stations.size());
    for (const auto& st : m_list.stations) out.push_back(stationLine(st));
    return out;
}

std::string designHelpText(DesignWindow window)
{
    return std::string("1) Select Load Case, Element List, or Material Set as desire.\n"
                       "2) Select design parameters as applicable.\n"
                       "3) Click mouse at desired stress data (in white box) to view drawing.\n") +
           (window == DesignWindow::AllSections
                ? "4) if need, Click <Print> to print all data in white box to Printer.\n"
                : "4) if need, Click <Print> to print the results and drawing outputs to Printer.\n") +
           "\nNotes:\n"
           " a) This Design Module will automatically convet the Units from Q5 Analysis Part as follows:\n"
           "      Beam Section to cm, Length to m, Shear to kg, Torsion & Moment to kg-m.\n"
           " b) Where as a cell output in the white box appears 'xxxxx'\n"
           "      that means its value is to big to fit to that cell.";
}

} // namespace vkr::design
