#pragma once
#include "store/AppState.h"
#include "store/ProjectFiles.h"
#include "store/Session.h"
#include "ui/Windows.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The rules every model editor shares: one entry row (an item number, its values, an
// increment or an element list), the previous entry, generation between two entries, the
// listing, printing and saving on close. An editor is a description: its fields and
// captions as data, and the few rules of its own (what a stored item looks like, how a
// series is filled in, what the list shows) as functions. The presenter holds no widget;
// a window shows EditorView and carries out the Reply of each call.
namespace vkr::input {

enum class ItemKind { Node, Element, MaterialSet };

struct Field {
    enum class Role {
        Item,        // the item number box
        Value,       // a value of the item
        Increment,   // a generation increment (hidden ones are never focused)
        ElementList, // further elements given the same entry
        Dimension,   // a section dimension, in its own frame
    };
    Role role = Role::Value;
    std::string box;                  // object name of the entry box or drop-down
    std::string label;                // object name of its previous-entry label ("" none)
    std::string caption;              // the column caption
    std::string unit;                 // "(m)"; "" none
    std::string unitLabel;            // object name of the units label
    std::vector<std::string> choices; // not empty: a drop-down with these items
    std::string toolTip;
    bool slashCopy = false; // "/" as first character copies the previous-entry label
    bool hidden = false;
    int maxLength = 0; // 0: no limit
    // The warning when an increment holds a decimal point (two lines, title "Warning").
    std::string dotRefused;
};

// A label that is not part of a column: the Information frame, a code letter, a sketch;
// without a name, a note that is its caption alone.
struct InfoLabel {
    std::string name, caption, frame;
};

// An option button (one of a frame) or a check box; its state is a flag of the view.
struct Toggle {
    std::string name, caption, frame;
    bool option = false;
};

// One list the editor can show and print.
struct Listing {
    std::string viewButton, printButton, viewCaption, printCaption;
    std::string printTitle;
    std::function<std::vector<std::string>(const store::AppState&)> heading;
    int rule = 0;
    std::function<std::vector<std::string>(const store::AppState&)> lines;
};

// An array the editor writes back when it closes after a change.
struct SavedFile {
    store::FileSlot slot;
    std::string extension;
    store::DataKind kind;
    int perItem;
    ItemKind items;
};

class EditorContext;

// What the window shows; the presenter changes it, the window copies it into its widgets.
struct EditorView {
    std::vector<std::string> entry;    // per field: box text, or the chosen drop-down item
    std::vector<std::string> previous; // per field: the previous-entry label ("" without label)
    std::vector<bool> enabled, visible;
    std::map<std::string, std::string> labels; // info labels by name
    std::map<std::string, bool> flags;         // option buttons, check boxes, sketches
    bool listEnabled = false;
    std::vector<std::string> heading, list;
};

// What the window does after a call.
struct Reply {
    std::optional<std::string> focus; // object name of the control that gets the focus
    bool close = false;               // saved (if needed): the window goes back
    bool listFocus = false;           // the list was filled: it gets the focus
};

enum class Key { Enter, Down, Up };

// When View and Print first run OK on the entry in progress.
enum class ViewFirst { ValidItem, ItemNotEmpty, ItemAndList };

struct EditorDescription {
    ui::WindowId id{};
    std::string form, caption;
    ItemKind item = ItemKind::Node;
    std::vector<Field> fields;
    std::vector<InfoLabel> info;
    std::vector<Toggle> toggles;
    std::string okButton, clearButton = "CmdClear", closeButton;
    std::vector<Listing> listings;
    std::vector<SavedFile> saves;
    bool previousRow = true;
    ViewFirst viewFirst = ViewFirst::ValidItem;
    // Element-list editors: "a" in the item box gives the entry to every element.
    bool allInItemBox = false;
    // Enter in the last field goes to OK only when the element list is filled too.
    bool okNeedsList = false;
    // Entry-row editors keep a series start in the previous row; editors without
    // generation recall whatever the previous entry.
    bool recallKeepsSeries = true;
    // Item number check: the first line and the "==> Maximum ... = " line.
    std::string invalidItem, maximumText;
    std::string invalidTitle = "Warnning";
    bool slashIsInvalidItem = false;
    // Load editors: the head line naming the load case comes first in a printout.
    bool loadCaseHead = false;

    // The editor's own rules. Each gets the context of the presenter.
    // The item box changed and was not refused (0 for an empty box or a word such as "a").
    std::function<void(EditorContext&, int item)> itemChanged;
    // The item box left with a valid number: the stored item into the previous row.
    std::function<std::optional<Reply>(EditorContext&, int item)> recall;
    std::function<std::optional<Reply>(EditorContext&, int field)> fieldChanged;
    std::function<std::optional<Reply>(EditorContext&, const std::string& flag, bool on)> flagChanged;
    // Checks of OK before anything is stored; a Reply stops OK.
    std::function<std::optional<Reply>(EditorContext&)> validate;
    std::function<void(EditorContext&, int item)> store;
    // Generation from the previous entry A to B in m steps of s; a Reply stops OK.
    std::function<std::optional<Reply>(EditorContext&, int a, int b, int m, int s)> generate;
    std::function<void(EditorContext&, int element)> applyToElement;
    std::function<void(EditorContext&)> applyToAll;
    // The previous-entry row after OK (default: each box's value as shortest decimal).
    std::function<void(EditorContext&)> copyToPrevious;
    std::function<void(EditorContext&)> cleared;  // after Clear
    std::function<void(EditorContext&)> accepted; // after an accepted OK and its Clear
    // Close: runs at every Close and decides itself what to write (the load editors keep
    // their record counts even when nothing changed). Without it, Close writes the saved
    // files when something changed.
    std::function<void(store::AppState&)> save;
    std::function<void(EditorContext&)> loaded; // the window's load step
};

// The generated items of a series from A (increment k) to B: m items A + s·i.
struct Series {
    int m = 0, s = 0;
};
Series seriesSteps(int a, int k, int b);

// The value of a box (the number at the start of the text) and its integer form.
double boxValue(const std::string& text);
int boxInteger(const std::string& text);
// A box value as the previous-entry row and the labels show it.
std::string valueText(double v);
// The item column of the lists: " 7" padded to 5.
std::string itemField(std::int64_t n);
// The count of items of a kind in the project.
int itemCount(const store::AppState& s, ItemKind kind);

class EditorContext {
public:
    EditorContext(const EditorDescription& d, store::Session& session, EditorView& view)
        : desc(d), session(session), state(session.state), view(view)
    {}
    const EditorDescription& desc;
    store::Session& session;
    store::AppState& state;
    EditorView& view;

    int field(const std::string& box) const;
    std::string& entry(const std::string& box) { return view.entry[static_cast<std::size_t>(field(box))]; }
    std::string& previous(const std::string& box) { return view.previous[static_cast<std::size_t>(field(box))]; }
    double value(const std::string& box) { return boxValue(entry(box)); }
    double previousValue(const std::string& box) { return boxValue(previous(box)); }
    int count() const { return itemCount(state, desc.item); }
};

// The presenter of one editor window.
class EntryEditor {
public:
    EntryEditor(EditorDescription description, store::Session& session);

    const EditorDescription& description() const { return m_desc; }
    const EditorView& view() const { return m_view; }

    // The window's load step: units, first option, previous row at "0".
    void load();
    // The text of a box changed (typed), or a drop-down item was chosen.
    Reply edit(int field, const std::string& text);
    // A box lost the focus.
    Reply leave(int field);
    Reply key(int field, Key key);
    Reply setFlag(const std::string& flag, bool on);
    Reply ok();
    Reply clear();
    Reply viewList(std::size_t listing = 0);
    // Prints the listing; false when nothing was printed.
    bool print(std::size_t listing = 0);
    // The list lost the focus.
    void listLeft() { m_view.listEnabled = false; }
    // Saves what changed. A save that fails is shown and keeps the editor open (false).
    bool close();

    int itemField() const { return m_itemField; }
    // The fields in focus order (visible and enabled).
    std::vector<int> focusOrder() const;

private:
    Reply okOrClose();
    Reply refuse(const std::string& text, const std::string& title, int field, bool empty);
    void applyElementList(int listField);

    EditorDescription m_desc;
    store::Session& m_session;
    EditorView m_view;
    EditorContext m_ctx;
    int m_itemField = 0;
};

// The descriptions of the editors of this program.
EditorDescription coordinatesEditor(const store::AppState& s);
EditorDescription elementsEditor(const store::AppState& s);
EditorDescription hingeCodesEditor(const store::AppState& s);
EditorDescription boundaryEditor(const store::AppState& s);
EditorDescription materialsEditor(const store::AppState& s);
EditorDescription nodalForcesEditor(const store::AppState& s);
EditorDescription nodalDisplacementsEditor(const store::AppState& s);
EditorDescription pointLoadsEditor(const store::AppState& s);
EditorDescription uniformLoadsEditor(const store::AppState& s);
EditorDescription volumeLoadsEditor(const store::AppState& s);
// By window; nullopt for a window that is not an entry editor.
std::optional<EditorDescription> editorFor(ui::WindowId id, const store::AppState& s);

} // namespace vkr::input
