#include "input/CombinationEditor.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "input/TableTexts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace vkr::input {

namespace {

const std::string NoText;

std::string trimmed(const std::string& text) { return std::string(common::trimBlanks(text)); }

std::vector<std::string> splitMembers(const std::string& text)
{
    std::vector<std::string> out;
    std::string item;
    for (char c : text + ",") {
        if (c == ',' || c == ';') {
            if (!trimmed(item).empty()) out.push_back(trimmed(item));
            item.clear();
        } else {
            item += c;
        }
    }
    return out;
}

bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

bool CombinationEditor::open()
{
    store::ProjectExtensions x;
    try {
        x = store::readExtensions(m_state);
    } catch (const Error& e) {
        tellDamagedFile(m_dialogs, CombinationsTitle, e.what(), e.file(), "combinations");
        return false;
    }
    m_file = x;
    m_cases.clear();
    for (int i = 1; i <= m_state.Control.LoadCaseCount; ++i)
        m_cases.push_back(m_state.Cases.LoadCaseNumbers[static_cast<std::size_t>(i)]);
    // A case the table no longer has keeps its column, so its factors are shown (and
    // named by the check) rather than dropped unseen.
    std::set<int> extra;
    for (const auto& c : x.combinations)
        for (const auto& [number, factor] : c.factors)
            if (std::find(m_cases.begin(), m_cases.end(), number) == m_cases.end()) extra.insert(number);
    m_cases.insert(m_cases.end(), extra.begin(), extra.end());
    // A column for each moving load, and for one a combination names that is not there.
    m_moving.clear();
    for (const auto& m : x.movingLoads) m_moving.push_back(m.name);
    for (const auto& c : x.combinations)
        for (const auto& [load, factor] : c.moving)
            if (std::find(m_moving.begin(), m_moving.end(), load) == m_moving.end()) m_moving.push_back(load);

    m_combinations.clear();
    for (const auto& c : x.combinations) {
        std::vector<std::string> row{c.name};
        for (int number : m_cases) {
            const auto f = c.factors.find(number);
            row.push_back(f == c.factors.end() ? "" : common::shortestDecimal(f->second));
        }
        for (const std::string& load : m_moving) {
            const auto f = c.moving.find(load);
            row.push_back(f == c.moving.end() ? "" : common::shortestDecimal(f->second));
        }
        m_combinations.push_back(std::move(row));
    }
    m_envelopes.clear();
    for (const auto& e : x.envelopes) {
        std::string members;
        for (const auto& m : e.of) {
            if (!members.empty()) members += ", ";
            members += std::holds_alternative<int>(m) ? std::to_string(std::get<int>(m)) : std::get<std::string>(m);
        }
        m_envelopes.push_back({e.name, members});
    }
    m_changed = false;
    return true;
}

std::vector<std::string> CombinationEditor::combinationColumns() const
{
    std::vector<std::string> out{"Name"};
    for (int number : m_cases) out.push_back("LC" + std::to_string(number));
    for (const std::string& load : m_moving) out.push_back(load);
    return out;
}

const std::string& CombinationEditor::combinationCell(int row, int column) const
{
    if (row < 0 || row >= combinationCount() || column < 0 || column > static_cast<int>(factorColumns())) return NoText;
    return m_combinations[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void CombinationEditor::setCombinationCell(int row, int column, const std::string& text)
{
    if (row < 0 || row >= combinationCount() || column < 0 || column > static_cast<int>(factorColumns())) return;
    std::string& cell = m_combinations[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (cell == text) return;
    cell = text;
    m_changed = true;
}

void CombinationEditor::addCombination()
{
    m_combinations.emplace_back(factorColumns() + 1);
    m_changed = true;
}

void CombinationEditor::removeCombination(int row)
{
    if (row < 0 || row >= combinationCount()) return;
    m_combinations.erase(m_combinations.begin() + row);
    m_changed = true;
}

int CombinationEditor::paste(int row, int column, const std::string& text)
{
    if (row < 0 || column < 0) return 0;
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') lines.push_back(std::move(line)), line.clear();
        else line += c;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    int filled = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int target = row + static_cast<int>(i);
        while (target >= combinationCount()) addCombination();
        std::string cell;
        int at = column;
        for (char c : lines[i] + "\t") {
            if (c != '\t') {
                cell += c;
                continue;
            }
            if (at <= static_cast<int>(factorColumns())) {
                setCombinationCell(target, at, trimmed(cell));
                ++filled;
            }
            ++at;
            cell.clear();
        }
    }
    return filled;
}

const std::string& CombinationEditor::envelopeCell(int row, int column) const
{
    if (row < 0 || row >= envelopeCount() || column < 0 || column > 1) return NoText;
    return m_envelopes[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void CombinationEditor::setEnvelopeCell(int row, int column, const std::string& text)
{
    if (row < 0 || row >= envelopeCount() || column < 0 || column > 1) return;
    std::string& cell = m_envelopes[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (cell == text) return;
    cell = text;
    m_changed = true;
}

void CombinationEditor::addEnvelope()
{
    m_envelopes.emplace_back(2);
    m_changed = true;
}

void CombinationEditor::removeEnvelope(int row)
{
    if (row < 0 || row >= envelopeCount()) return;
    m_envelopes.erase(m_envelopes.begin() + row);
    m_changed = true;
}

store::ProjectExtensions CombinationEditor::read(std::vector<std::string>* problems) const
{
    store::ProjectExtensions x;
    for (std::size_t r = 0; r < m_combinations.size(); ++r) {
        const auto& row = m_combinations[r];
        store::NamedCombination c;
        c.name = trimmed(row[0]);
        bool typed = !c.name.empty();
        for (std::size_t k = 0; k < m_cases.size(); ++k) {
            const std::string text = trimmed(row[k + 1]);
            if (text.empty()) continue;
            typed = true;
            double f = 0;
            if (readTypedNumber(text, f)) c.factors[m_cases[k]] = f;
            else if (problems)
                problems->push_back("Combination row " + std::to_string(r + 1) + ", LC" + std::to_string(m_cases[k]) +
                                    ": \"" + text + "\" is not a number.");
        }
        for (std::size_t k = 0; k < m_moving.size(); ++k) {
            const std::string text = trimmed(row[m_cases.size() + k + 1]);
            if (text.empty()) continue;
            typed = true;
            double f = 0;
            if (readTypedNumber(text, f)) c.moving[m_moving[k]] = f;
            else if (problems)
                problems->push_back("Combination row " + std::to_string(r + 1) + ", " + m_moving[k] + ": \"" + text +
                                    "\" is not a number.");
        }
        // A row left blank (added and never filled) is no combination.
        if (typed) x.combinations.push_back(std::move(c));
    }
    for (std::size_t r = 0; r < m_envelopes.size(); ++r) {
        store::Envelope e;
        e.name = trimmed(m_envelopes[r][0]);
        const std::vector<std::string> members = splitMembers(m_envelopes[r][1]);
        if (e.name.empty() && members.empty()) continue;
        for (const std::string& m : members) {
            // "LC2", as the tables name a load case, is one too, unless a combination has
            // that name.
            const bool caseName = m.size() > 2 && (m[0] == 'L' || m[0] == 'l') && (m[1] == 'C' || m[1] == 'c') &&
                                  allDigits(m.substr(2)) && m.size() <= 8 &&
                                  std::none_of(m_combinations.begin(), m_combinations.end(),
                                               [&](const auto& row) { return trimmed(row[0]) == m; });
            if (allDigits(m) && m.size() <= 6) e.of.emplace_back(std::stoi(m));
            else if (caseName) e.of.emplace_back(std::stoi(m.substr(2)));
            else e.of.emplace_back(m);
        }
        x.envelopes.push_back(std::move(e));
    }
    return x;
}

std::vector<std::string> CombinationEditor::problems() const
{
    std::vector<std::string> out;
    store::ProjectExtensions x = read(&out);
    x.movingLoads = m_file.movingLoads; // what the moving factors name
    for (std::string& p : store::extensionProblems(m_state, x)) out.push_back(std::move(p));
    return out;
}

void CombinationEditor::check()
{
    showCheck(m_dialogs, CombinationsTitle, problems(), "The combinations and envelopes fit the project.");
}

bool CombinationEditor::save()
{
    // What this window does not edit (the springs) is written back as it was read.
    store::ProjectExtensions x = m_file;
    const store::ProjectExtensions edited = read(nullptr);
    x.combinations = edited.combinations;
    x.envelopes = edited.envelopes;
    if (!saveExtensions(m_state, m_dialogs, CombinationsTitle, problems(), x)) return false;
    m_file = x;
    m_changed = false;
    return true;
}

bool CombinationEditor::leave()
{
    return leaveTables(
        m_dialogs, CombinationsTitle, m_changed, [this] { return problems(); }, [this] { return save(); });
}

} // namespace vkr::input
