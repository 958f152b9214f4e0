#pragma once
#include "store/AppState.h"
#include "store/Extensions.h"
#include "ui/Dialogs.h"

#include <array>
#include <string>
#include <vector>

// What the springs window decides, without the toolkit: one row per elastic support (the
// node, its stiffness along Z and about X and Y) and one per element with semi-rigid ends
// (its rotational stiffness in bending and torsion at each end; an empty cell is a rigid
// end, 0 a hinge), as typed, read into the project's extensions and checked by the rules
// the model check and the JSON import apply.
namespace vkr::input {

inline constexpr const char* SpringsTitle = "Elastic supports";

class SpringEditor {
public:
    SpringEditor(store::AppState& state, ui::Dialogs& dialogs) : m_state(state), m_dialogs(dialogs) {}

    // Reads the project's springs. A damaged file is named in a box and false returned.
    bool open();

    // "Node", "kz (kN/m)", "krx (kN-m/rad)", "kry (kN-m/rad)": the units are the project's.
    std::vector<std::string> columns() const;
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const std::string& cell(int row, int column) const;
    void setCell(int row, int column, const std::string& text);
    void addRow();
    void removeRow(int row);

    // The semi-rigid ends: "Element", then the start's and the end's bending and torsion.
    std::vector<std::string> endColumns() const;
    int endRowCount() const { return static_cast<int>(m_ends.size()); }
    const std::string& endCell(int row, int column) const;
    void setEndCell(int row, int column, const std::string& text);
    void addEndRow();
    void removeEndRow(int row);

    // Every reason the table cannot be saved, each a sentence naming the row or the node.
    std::vector<std::string> problems() const;
    void check();
    // Writes the springs, keeping the rest of the file (the named combinations) as it was.
    bool save();
    bool changed() const { return m_changed; }
    // As the combinations window: unchanged leaves, changed saves, problems ask.
    bool leave();

private:
    std::vector<store::NodalSpring> read(std::vector<std::string>* problems) const;
    std::vector<store::EndSpring> readEnds(std::vector<std::string>* problems) const;

    store::AppState& m_state;
    ui::Dialogs& m_dialogs;
    store::ProjectExtensions m_file; // as read: what the window does not edit is written back
    std::vector<std::array<std::string, 4>> m_rows;
    std::vector<std::array<std::string, 5>> m_ends;
    bool m_changed = false;
};

} // namespace vkr::input
