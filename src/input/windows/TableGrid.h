#pragma once
#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QPushButton;
class QTableWidget;
class QWidget;

// What the windows over a presenter's tables (combinations, springs) do alike: show a table
// of texts and hand the user's edits, added and deleted rows back to the presenter.
namespace vkr::input {

class TextTable;

// A presenter's table as the grid reaches it.
struct GridRows {
    std::function<int()> count;
    std::function<std::string(int row, int column)> cell;
    std::function<void(int row, int column, const std::string& text)> edit;
    std::function<void()> add;
    std::function<void(int row)> remove;
};

// A presenter's table of texts as the grid reaches it.
GridRows rowsOf(TextTable& table);

// Shows `rows` under `headers` (the column count follows the headers).
void fillGrid(QTableWidget* grid, const std::vector<std::string>& headers, const GridRows& rows);

// Typed cells reach the presenter (not while `showing` is set: the window is filling the
// grid); "add" appends a row and puts the cursor in its first cell; "delete" removes the
// current row. `refresh` shows the tables again after either.
void connectGrid(QWidget* window, QTableWidget* grid, QPushButton* add, QPushButton* remove, const GridRows& rows,
                 const bool& showing, const std::function<void()>& refresh);

// A table of a window: a note above it, the grid, and its add and delete buttons below, each
// named as given ("GrdSprings", "CmdAddSpring", ...). `stretch`: the columns share the width;
// otherwise the last column takes what the others leave.
struct TableSection {
    QTableWidget* grid;
    QPushButton *add, *remove;
};
struct TableNames {
    const char *grid, *add, *addCaption, *remove, *removeCaption;
};
TableSection addTableSection(QWidget* window, QBoxLayout* layout, const char* note, const TableNames& names,
                             bool stretch = true);

// "Check", "Save" and "Close" at the end of `row`, named CmdCheck, CmdSave and CmdClose: Check
// and Save reach the presenter while the window holds an open table (`opened`), Close asks
// the window's leave protocol.
struct TableCommands {
    QPushButton *check, *save, *close;
};
TableCommands addTableCommands(QWidget* window, QBoxLayout* row, const bool& opened, const std::function<void()>& check,
                               const std::function<void()>& save, const std::function<void()>& close);

} // namespace vkr::input
