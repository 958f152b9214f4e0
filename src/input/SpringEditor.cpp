#include "input/SpringEditor.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "input/TableTexts.h"
#include "store/ModelFiles.h"

#include <cmath>

namespace vkr::input {

namespace {

const std::string NoText;

std::string trimmed(const std::string& text) { return std::string(common::trimBlanks(text)); }

std::string stiffnessText(double k) { return k == 0 ? std::string() : common::shortestDecimal(k); }

} // namespace

bool SpringEditor::open()
{
    try {
        m_file = store::readExtensions(m_state);
    } catch (const Error& e) {
        tellDamagedFile(m_dialogs, SpringsTitle, e.what(), e.file(), "springs");
        return false;
    }
    m_rows.clear();
    for (const store::NodalSpring& k : m_file.springs)
        m_rows.push_back({std::to_string(k.node), stiffnessText(k.kz), stiffnessText(k.krx), stiffnessText(k.kry)});
    m_ends.clear();
    auto endText = [](const std::optional<double>& k) { return k ? common::shortestDecimal(*k) : std::string(); };
    for (const store::EndSpring& k : m_file.endSprings)
        m_ends.push_back({std::to_string(k.element), endText(k.start), endText(k.end), endText(k.startTorsion),
                          endText(k.endTorsion)});
    m_changed = false;
    return true;
}

std::vector<std::string> SpringEditor::columns() const
{
    const std::string force = m_state.Control.ForceUnit, length = m_state.Control.LengthUnit;
    return {"Node", "kz (" + force + "/" + length + ")", "krx (" + force + "-" + length + "/rad)",
            "kry (" + force + "-" + length + "/rad)"};
}

const std::string& SpringEditor::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column > 3) return NoText;
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void SpringEditor::setCell(int row, int column, const std::string& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column > 3) return;
    std::string& cell = m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (cell == text) return;
    cell = text;
    m_changed = true;
}

void SpringEditor::addRow()
{
    m_rows.push_back({});
    m_changed = true;
}

void SpringEditor::removeRow(int row)
{
    if (row < 0 || row >= rowCount()) return;
    m_rows.erase(m_rows.begin() + row);
    m_changed = true;
}

std::vector<std::string> SpringEditor::endColumns() const
{
    const std::string unit = " (" + m_state.Control.ForceUnit + "-" + m_state.Control.LengthUnit + "/rad)";
    return {"Element", "Start bending" + unit, "End bending" + unit, "Start torsion" + unit, "End torsion" + unit};
}

const std::string& SpringEditor::endCell(int row, int column) const
{
    if (row < 0 || row >= endRowCount() || column < 0 || column > 4) return NoText;
    return m_ends[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void SpringEditor::setEndCell(int row, int column, const std::string& text)
{
    if (row < 0 || row >= endRowCount() || column < 0 || column > 4) return;
    std::string& cell = m_ends[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (cell == text) return;
    cell = text;
    m_changed = true;
}

void SpringEditor::addEndRow()
{
    m_ends.push_back({});
    m_changed = true;
}

void SpringEditor::removeEndRow(int row)
{
    if (row < 0 || row >= endRowCount()) return;
    m_ends.erase(m_ends.begin() + row);
    m_changed = true;
}

std::vector<store::EndSpring> SpringEditor::readEnds(std::vector<std::string>* problems) const
{
    static const char* const names[] = {"Element", "start bending", "end bending", "start torsion", "end torsion"};
    std::vector<store::EndSpring> out;
    for (std::size_t r = 0; r < m_ends.size(); ++r) {
        store::EndSpring k;
        std::array<std::optional<double>*, 5> fields{nullptr, &k.start, &k.end, &k.startTorsion, &k.endTorsion};
        bool typed = false, readable = true;
        double element = 0;
        for (std::size_t c = 0; c < 5; ++c) {
            const std::string text = trimmed(m_ends[r][c]);
            if (text.empty()) continue;
            typed = true;
            double v = 0;
            const bool number = readTypedNumber(text, v);
            if (!number || (c == 0 && (std::fabs(v) > 1e9 || v != std::floor(v)))) {
                readable = false;
                if (problems)
                    problems->push_back("End spring row " + std::to_string(r + 1) + ", " + names[c] + ": \"" + text +
                                        "\" is not " + (c == 0 ? "an element number." : "a number."));
                continue;
            }
            if (c == 0) element = v;
            else *fields[c] = v;
        }
        if (!typed || !readable) continue;
        if (trimmed(m_ends[r][0]).empty()) {
            if (problems) problems->push_back("End spring row " + std::to_string(r + 1) + " has no element.");
            continue;
        }
        k.element = static_cast<int>(element);
        out.push_back(k);
    }
    return out;
}

std::vector<store::NodalSpring> SpringEditor::read(std::vector<std::string>* problems) const
{
    static const char* const names[] = {"Node", "kz", "krx", "kry"};
    std::vector<store::NodalSpring> springs;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        std::array<double, 4> v{};
        bool typed = false, readable = true;
        for (std::size_t c = 0; c < 4; ++c) {
            const std::string text = trimmed(m_rows[r][c]);
            if (text.empty()) continue;
            typed = true;
            if (!readTypedNumber(text, v[c]) || (c == 0 && (std::fabs(v[c]) > 1e9 || v[c] != std::floor(v[c])))) {
                readable = false;
                if (problems)
                    problems->push_back("Spring row " + std::to_string(r + 1) + ", " + names[c] + ": \"" + text +
                                        "\" is not " + (c == 0 ? "a node number." : "a number."));
            }
        }
        // A row left blank is no spring; one without a node says so.
        if (!typed || !readable) continue;
        if (trimmed(m_rows[r][0]).empty()) {
            if (problems) problems->push_back("Spring row " + std::to_string(r + 1) + " has no node.");
            continue;
        }
        springs.push_back({static_cast<int>(v[0]), v[1], v[2], v[3]});
    }
    return springs;
}

std::vector<std::string> SpringEditor::problems() const
{
    std::vector<std::string> out;
    const std::vector<store::NodalSpring> springs = read(&out);
    std::vector<std::int32_t> codes;
    try {
        codes = store::readModelArrays(m_state, store::ModelReading::Unchecked).boundary.release();
    } catch (const Error&) {
        // The model check names a model that cannot be read.
    }
    for (std::string& p : store::springProblems(springs, m_state.Control.NodeCount, codes)) out.push_back(std::move(p));
    const std::vector<store::EndSpring> ends = readEnds(&out);
    std::vector<std::int32_t> records;
    try {
        records = store::readModelArrays(m_state, store::ModelReading::Unchecked).elementRecords.release();
        records.erase(records.begin()); // element 1's record first
    } catch (const Error&) {
    }
    for (std::string& p : store::endSpringProblems(ends, m_state.Control.ElementCount, records))
        out.push_back(std::move(p));
    return out;
}

void SpringEditor::check() { showCheck(m_dialogs, SpringsTitle, problems(), "The springs fit the model."); }

bool SpringEditor::save()
{
    store::ProjectExtensions x = m_file;
    x.springs = read(nullptr);
    x.endSprings = readEnds(nullptr);
    if (!saveExtensions(m_state, m_dialogs, SpringsTitle, problems(), x)) return false;
    m_file = x;
    m_changed = false;
    return true;
}

bool SpringEditor::leave()
{
    return leaveTables(
        m_dialogs, SpringsTitle, m_changed, [this] { return problems(); }, [this] { return save(); });
}

} // namespace vkr::input
