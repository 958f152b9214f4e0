#include "reports/InputListings.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "reports/PrintPipeline.h"
#include "reports/ReportCommon.h"
#include "store/ArrayFiles.h"
#include "store/LoadCases.h"
#include "store/ProjectFiles.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vkr::reports {

using common::rightAlign;

namespace {

// One listing or load section: its titles, column, unit and dash lines and its rows.
struct Part {
    std::string viewTitle, printTitle, column;
    std::optional<std::string> unit;
    std::string dash;
    std::vector<std::string> rows;

    std::vector<std::string> headLines() const
    {
        std::vector<std::string> h{printTitle, column};
        if (unit) h.push_back(*unit);
        h.push_back(dash);
        return h;
    }
};

std::size_t count0(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

// A model array file read as the editors read it: items from position 1, cells the file
// does not reach (a count raised after the file was written) stay 0, no file gives zeros.
template <class T, class Reader>
std::vector<T> readModelArray(const store::AppState& s, const std::string& name, std::size_t count, Reader read)
{
    std::vector<T> out(count + 1, T{});
    if (name.empty() || count == 0) return out;
    if (!store::projectFileExists(s, name)) throw Error("File not found: " + name, s.pathOf(name));
    const auto items = read(store::projectPath(s, name), static_cast<std::size_t>(store::StoreTop));
    std::copy_n(items.begin(), std::min(items.size(), count), out.begin() + 1);
    return out;
}

std::vector<double> readRealArray(const store::AppState& s, const std::string& name, std::size_t count)
{
    return readModelArray<double>(s, name, count, store::readReals);
}

std::vector<std::int32_t> readIntArray(const store::AppState& s, const std::string& name, std::size_t count)
{
    return readModelArray<std::int32_t>(s, name, count, store::readInts);
}

std::string intField(std::int64_t v, int width) { return rightAlign(common::blankLed(v), width); }

std::string valueField(double v, std::string_view picture, int width)
{
    return common::rightAlignOrOverflow(common::pictureFormat(v, picture), width);
}

std::string hingeLetter(std::int32_t code)
{
    switch (code) {
    case 1: return "S";
    case 2: return "E";
    case 3: return "B";
    default: return "";
    }
}

Part nodePart(const store::AppState& s)
{
    const std::size_t n = count0(s.NodeCount);
    const auto coords = readRealArray(s, s.FileTable[1], n * 2);
    const auto codes = readIntArray(s, s.FileTable[4], n * 3);
    Part p;
    p.viewTitle = "<< Node Data >>";
    p.printTitle = "> Node Data";
    p.column = " Node      X-Coor      Y-Coor   Z-Boun  X-Rotn  Y-Rotn";
    p.unit = rightAlign(lengthCaption(s), 17) + rightAlign(lengthCaption(s), 12);
    p.dash = std::string(54, '-');
    for (std::size_t k = 1; k <= n; ++k) {
        std::string row = intField(static_cast<std::int64_t>(k), 5) + valueField(coords[2 * k - 1], "###0.00", 12) +
                          valueField(coords[2 * k], "###0.00", 12);
        const std::int32_t* c = &codes[3 * k - 2];
        if (c[0] == 1 || c[1] == 1 || c[2] == 1)
            for (int d = 0; d < 3; ++d) row += rightAlign(c[d] == 1 ? "L" : "F", 8);
        p.rows.push_back(row);
    }
    return p;
}

Part elementPart(const store::AppState& s)
{
    const std::size_t e = count0(s.ElementCount);
    const auto rec = readIntArray(s, s.FileTable[2], e * 5);
    Part p;
    p.viewTitle = "<< Element Data >>";
    p.printTitle = "> Element Data";
    p.column = " Elem   StartNode   EndNode   MatSet  HingeCode  AddSection";
    p.dash = std::string(59, '-');
    for (std::size_t k = 1; k <= e; ++k) {
        const std::int32_t* r = &rec[5 * k - 4];
        p.rows.push_back(intField(static_cast<std::int64_t>(k), 5) + intField(r[0], 10) + intField(r[1], 10) +
                         intField(r[2], 10) + rightAlign(hingeLetter(r[3]), 10) +
                         (r[4] == 0 ? std::string(10, ' ') : intField(r[4], 10)));
    }
    return p;
}

Part materialPart(const store::AppState& s, bool allDataOrPrint)
{
    const std::size_t m = count0(s.MaterialSetCount);
    const auto mat = readRealArray(s, s.FileTable[3], m * 8);
    const std::string& f = s.ForceUnit;
    const std::string& l = s.LengthUnit;
    Part p;
    p.viewTitle = "<< Material Data >>";
    p.printTitle = "> Material Data";
    p.column = "  Set  E-modulus       Area    Inertia  G-modulus  J-Torsion   Section";
    p.unit = rightAlign("(" + f + "/" + l + "^2)", 16) + rightAlign("(" + l + "^2)", 11) + rightAlign("(" + l + "^4)", 11) +
             rightAlign("(" + f + "/" + l + "^2)", 11) + rightAlign("(" + l + "^4)", 11) +
             rightAlign(allDataOrPrint ? "BxD   " : "bxd   ", 11);
    p.dash = std::string(72, '-');
    for (std::size_t k = 1; k <= m; ++k) {
        const double* v = &mat[8 * k - 7];
        std::string row = intField(static_cast<std::int64_t>(k), 5);
        for (int i = 0; i < 5; ++i) row += rightAlign(common::scientific(v[i]), 11);
        row += v[5] == 1.0 ? "    " + common::shortestDecimal(v[6]) + "x" + common::shortestDecimal(v[7]) : "    ----";
        p.rows.push_back(row);
    }
    return p;
}

// The element-load records of a load file: count first, then `width` reals per record.
std::vector<double> readLoadRecords(const store::AppState& s, const std::string& name, int width, std::size_t& count)
{
    const auto items = store::readReals(store::projectPath(s, name), static_cast<std::size_t>(store::StoreTop) + 1);
    const double c = items.empty() ? -1.0 : items[0];
    if (!(c >= 0) || c != std::floor(c) || c * width + 1 > static_cast<double>(items.size()))
        throw Error("The load file " + name + " is damaged: it holds fewer records than it announces.",
                    store::projectPath(s, name));
    count = static_cast<std::size_t>(c);
    return items;
}

std::string loadElementField(double element, std::size_t record)
{
    const std::int32_t e = common::roundHalfEven(element);
    if (record == 1 && e == store::AllElements) return "  All";
    return intField(e, 5);
}

// The sections of the current load case's listing, in order.
std::vector<Part> loadSections(const store::AppState& s)
{
    std::vector<Part> out;
    const std::size_t n = count0(s.NodeCount);
    const std::string& F = s.ForceUnit;
    const std::string& L = s.LengthUnit;
    auto section = [&](const char* title, const char* column, std::string unit, int dash) {
        Part p;
        p.viewTitle = p.printTitle = title;
        p.column = column;
        p.unit = std::move(unit);
        p.dash = std::string(static_cast<std::size_t>(dash), '-');
        return p;
    };

    const std::string& nodal = s.LoadCaseFiles[1];
    if (store::projectFileExists(s, nodal)) {
        const auto values = readRealArray(s, nodal, n * 3);
        const auto codes = readIntArray(s, s.FileTable[4], n * 3);
        // At a locked dof the value is a prescribed displacement, at a free one a load.
        for (bool locked : {false, true}) {
            Part p = locked ? section("> Prescribed Displacement Data", " Node      Z-Disp       Rot-X       Rot-Y",
                                      rightAlign(lengthCaption(s), 17) + rightAlign("(rad)", 12) + rightAlign("(rad)", 12), 42)
                            : section("> Nodal Force Data", " Node      Z-Forc      Mom-Mx      Mom-My",
                                      rightAlign(forceCaption(s), 17) + rightAlign("(" + F + "-" + L + ")", 12) +
                                          rightAlign("(" + F + "-" + L + ")", 12),
                                      42);
            const char* picture = locked ? "###0.0000" : "###0.00";
            for (std::size_t k = 1; k <= n; ++k) {
                bool any = false;
                std::string row = intField(static_cast<std::int64_t>(k), 5);
                for (std::size_t d = 0; d < 3; ++d) {
                    const std::size_t i = 3 * (k - 1) + d + 1;
                    const bool applies = values[i] != 0.0 && ((codes[i] != 0) == locked);
                    any = any || applies;
                    row += valueField(applies ? values[i] : 0.0, picture, 12);
                }
                if (any) p.rows.push_back(row);
            }
            if (!p.rows.empty()) out.push_back(std::move(p));
        }
    }

    struct Kind {
        int slot, width;
        const char* title;
        const char* column;
        std::string unit;
        int dash;
    };
    const Kind kinds[] = {
        {2, 3, "> Point Load Data", " Elem    Pz-Load   distance", rightAlign(forceCaption(s), 16) + rightAlign(lengthCaption(s), 11), 28},
        {3, 2, "> Uniform Load Data", " Elem    Wz-Load", rightAlign("(" + F + "/" + L + ")", 16), 17},
        {4, 2, "> Volume Load Data", " Elem    Vz-Load", rightAlign("(" + F + "/" + L + "^3)", 16), 17},
    };
    for (const Kind& k : kinds) {
        const std::string& name = s.LoadCaseFiles[static_cast<std::size_t>(k.slot)];
        // A load file named but gone is read as no loads, as the solution reads it.
        if (!store::projectFileExists(s, name)) continue;
        std::size_t count = 0;
        const auto r = readLoadRecords(s, name, k.width, count);
        Part p = section(k.title, k.column, k.unit, k.dash);
        for (std::size_t i = 1; i <= count; ++i) {
            const std::size_t b = (i - 1) * static_cast<std::size_t>(k.width);
            std::string row = loadElementField(r[b + 1], i);
            if (k.slot == 2) row += valueField(r[b + 2], "###0.00", 11) + valueField(r[b + 3], "#0.000", 11);
            else if (k.slot == 3) row += valueField(r[b + 2], "###0.00", 11);
            else row += valueField(r[b + 2], "###0.0000", 11);
            p.rows.push_back(row);
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::string caseLine(const store::AppState& s, bool print)
{
    return std::string(print ? "> Load Case no." : "> Load case no.") + std::to_string(s.CurrentLoadCase) + " : " +
           s.LoadCaseFiles[0];
}

void appendPart(std::vector<std::string>& lines, const Part& p, bool withTitle)
{
    if (withTitle) lines.push_back(p.viewTitle);
    lines.push_back(p.column);
    if (p.unit) lines.push_back(*p.unit);
    lines.push_back(p.dash);
    lines.insert(lines.end(), p.rows.begin(), p.rows.end());
    lines.emplace_back();
}

void appendLoadData(const store::AppState& s, std::vector<std::string>& lines, bool allData)
{
    for (const Part& p : loadSections(s)) {
        if (allData) lines.push_back(caseLine(s, false));
        appendPart(lines, p, true);
    }
}

Listing singleView(const Part& p)
{
    Listing l;
    l.caption = p.viewTitle;
    l.heading.push_back(p.column);
    if (p.unit) l.heading.push_back(*p.unit);
    l.lines = p.rows;
    l.lines.emplace_back();
    return l;
}

// Puts the current load-case record back when a listing has walked through the cases.
class CurrentCaseKeeper {
public:
    explicit CurrentCaseKeeper(store::AppState& s)
        : m_s(s), m_case(s.CurrentLoadCase), m_files(s.LoadCaseFiles), m_counts(s.LoadCaseCounts),
          m_pending(s.NewLoadCasePending)
    {
    }
    ~CurrentCaseKeeper()
    {
        m_s.CurrentLoadCase = m_case;
        m_s.LoadCaseFiles = m_files;
        m_s.LoadCaseCounts = m_counts;
        m_s.NewLoadCasePending = m_pending;
    }
    CurrentCaseKeeper(const CurrentCaseKeeper&) = delete;
    CurrentCaseKeeper& operator=(const CurrentCaseKeeper&) = delete;

private:
    store::AppState& m_s;
    std::int32_t m_case;
    std::array<std::string, 6> m_files;
    std::array<std::int32_t, 5> m_counts;
    bool m_pending;
};

// Rows of a part under its head block; a single printout ends its job, one inside the
// all-data job ends with an empty line instead.
void printPart(store::AppState& s, ui::PrintDevice& printer, const std::vector<std::string>& head,
               const std::vector<std::string>& rows)
{
    beginPrintSection(s, printer, head);
    for (const auto& r : rows) printBodyLine(s, printer, r);
}

void printLoadSections(store::AppState& s, ui::PrintDevice& printer)
{
    // Until a section starts, the head block is the case line alone.
    setPrintHeadLines(s.Print, {caseLine(s, true)});
    for (const Part& p : loadSections(s)) {
        std::vector<std::string> head{caseLine(s, true)};
        for (auto& h : p.headLines()) head.push_back(h);
        printPart(s, printer, head, p.rows);
        printBodyLine(s, printer, "");
    }
}

bool hasLoadCase(const store::AppState& s) { return s.LoadCaseCount > 0 && s.CurrentLoadCase > 0; }

} // namespace

Listing nodeDataView(store::AppState& s) { return singleView(nodePart(s)); }
Listing elementDataView(store::AppState& s) { return singleView(elementPart(s)); }
Listing materialDataView(store::AppState& s) { return singleView(materialPart(s, false)); }

Listing loadDataView(store::AppState& s)
{
    Listing l;
    l.caption = "<< Load Case Data >>";
    l.heading = {"Load case no." + std::to_string(s.CurrentLoadCase), "Title : " + s.LoadCaseFiles[0], ""};
    appendLoadData(s, l.lines, false);
    return l;
}

Listing allDataView(store::AppState& s)
{
    Listing l;
    l.heading = {std::string(15, ' ') + "<< Overall Project Data >>"};
    appendPart(l.lines, nodePart(s), true);
    appendPart(l.lines, elementPart(s), true);
    appendPart(l.lines, materialPart(s, true), true);
    CurrentCaseKeeper keep(s);
    for (int i = 1; i <= s.LoadCaseCount; ++i) {
        store::chooseLoadCase(s, s.LoadCaseNumbers[static_cast<std::size_t>(i)]);
        appendLoadData(s, l.lines, true);
    }
    return l;
}

bool printNodeData(store::AppState& s, ui::PrintDevice& printer, ui::Dialogs& dialogs)
{
    if (!confirmPrinting(dialogs) || s.NodeCount <= 0) return false;
    const Part p = nodePart(s);
    printPart(s, printer, p.headLines(), p.rows);
    return EndPrintDocument(s, printer);
}

bool printElementData(store::AppState& s, ui::PrintDevice& printer, ui::Dialogs& dialogs)
{
    if (!confirmPrinting(dialogs) || s.ElementCount <= 0) return false;
    const Part p = elementPart(s);
    printPart(s, printer, p.headLines(), p.rows);
    return EndPrintDocument(s, printer);
}

bool printMaterialData(store::AppState& s, ui::PrintDevice& printer, ui::Dialogs& dialogs)
{
    if (!confirmPrinting(dialogs) || s.MaterialSetCount <= 0) return false;
    const Part p = materialPart(s, true);
    printPart(s, printer, p.headLines(), p.rows);
    return EndPrintDocument(s, printer);
}

bool printLoadData(store::AppState& s, ui::PrintDevice& printer, ui::Dialogs& dialogs)
{
    if (!confirmPrinting(dialogs) || !hasLoadCase(s)) return false;
    printLoadSections(s, printer);
    return EndPrintDocument(s, printer);
}

bool printAllData(store::AppState& s, ui::PrintDevice& printer, ui::Dialogs& dialogs)
{
    return confirmPrinting(dialogs) && printAllData(s, printer);
}

bool printAllData(store::AppState& s, ui::PrintDevice& printer)
{
    if (s.NodeCount <= 0 && s.ElementCount <= 0) return false;
    // Everything is read before the first line goes out, so a damaged file stops the
    // printout before a job has begun.
    const Part parts[] = {nodePart(s), elementPart(s), materialPart(s, true)};
    const int counts[] = {s.NodeCount, s.ElementCount, s.MaterialSetCount};
    {
        CurrentCaseKeeper keep(s);
        for (int i = 1; i <= s.LoadCaseCount; ++i) {
            store::chooseLoadCase(s, s.LoadCaseNumbers[static_cast<std::size_t>(i)]);
            loadSections(s);
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (counts[k] <= 0) continue;
        printPart(s, printer, parts[k].headLines(), parts[k].rows);
        printBodyLine(s, printer, "");
    }
    CurrentCaseKeeper keep(s);
    for (int i = 1; i <= s.LoadCaseCount; ++i) {
        store::chooseLoadCase(s, s.LoadCaseNumbers[static_cast<std::size_t>(i)]);
        printLoadSections(s, printer);
        printBodyLine(s, printer, "");
    }
    return EndPrintDocument(s, printer);
}

} // namespace vkr::reports
