#pragma once
#include "store/AppState.h"
#include "store/Extensions.h"
#include "ui/Dialogs.h"

#include <string>
#include <vector>

// What the load-combinations window decides, without the toolkit: two tables of texts as
// the user types or pastes them (combinations: a name and a factor per load case;
// envelopes: a name and its members), read into the project's extensions and checked by
// the same rules as every other path that writes them (the JSON import, the file reader).
namespace vkr::input {

inline constexpr const char* CombinationsTitle = "Load combinations";

class CombinationEditor {
public:
    CombinationEditor(store::AppState& state, ui::Dialogs& dialogs) : m_state(state), m_dialogs(dialogs) {}

    // Reads the project's combinations and envelopes into the tables. A damaged file is
    // named in a box and false returned: editing it would overwrite what it holds.
    bool open();

    // The combinations table: column 0 the name, then one column per load case in table
    // order ("LC1", ...); an empty factor leaves the case out.
    std::vector<std::string> combinationColumns() const;
    int combinationCount() const { return static_cast<int>(m_combinations.size()); }
    const std::string& combinationCell(int row, int column) const;
    void setCombinationCell(int row, int column, const std::string& text);
    void addCombination();
    void removeCombination(int row);
    // A block copied from a spreadsheet (cells by tabs, rows by line ends) put in at
    // (row, column); rows are added as needed and cells beyond the last column dropped.
    // Returns how many cells it filled.
    int paste(int row, int column, const std::string& text);

    // The envelopes table: the name, and the members separated by commas ("ULS1, ULS2, 3":
    // a number, or "LC3", is a load case, anything else a combination's name).
    int envelopeCount() const { return static_cast<int>(m_envelopes.size()); }
    const std::string& envelopeCell(int row, int column) const;
    void setEnvelopeCell(int row, int column, const std::string& text);
    void addEnvelope();
    void removeEnvelope(int row);

    // Every reason the tables cannot be saved, each a sentence naming the row and column,
    // then the rules the project's extensions obey; empty when they can.
    std::vector<std::string> problems() const;
    // "Check": the problems in a box, or that there are none.
    void check();
    // "Save": writes the file (removes it when both tables are empty). With problems the box
    // lists them and nothing is written.
    bool save();
    bool changed() const { return m_changed; }
    // "Close" and the close box: unchanged tables leave, changed ones are saved; when they
    // cannot be, the box lists why and asks whether to leave without saving.
    bool leave();

private:
    store::ProjectExtensions read(std::vector<std::string>* problems) const;

    store::AppState& m_state;
    ui::Dialogs& m_dialogs;
    std::vector<int> m_cases;
    std::vector<std::string> m_moving; // the moving loads' columns, after the cases'
    std::size_t factorColumns() const { return m_cases.size() + m_moving.size(); }
    std::vector<std::vector<std::string>> m_combinations; // name, then a factor per case
    std::vector<std::vector<std::string>> m_envelopes;    // name, members
    store::ProjectExtensions m_file;                      // as read: what the window does not edit is written back
    bool m_changed = false;
};

} // namespace vkr::input
