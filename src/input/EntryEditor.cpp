/*
 * Runs one model editor window from an EditorDescription. The presenter keeps the window's state
 * in an EditorView and answers each user action with a Reply: edit, leave, key, OK, Clear, View,
 * Print and Close. A Reply names the control that gets the focus or asks the window to close. The
 * description's hooks receive an EditorContext that refers to the same description, session and
 * view, so they read and change boxes by object name. OK checks the item box, stores the entry,
 * generates a series from the previous row when an increment was given, and applies any element
 * list. It then refreshes the previous row and clears the entry row.
 */
#include "input/EntryEditor.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "reports/ElementList.h"
#include "reports/PrintPipeline.h"
#include "store/ProjectFiles.h"
#include "ui/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vkr::input {

// Turns a series from A to B with increment k into a count and a signed step. The sign of k is
// ignored and the direction comes from B against A. Integer division truncates, so B is the last
// item only when the distance divides evenly. For example, a=2, k=3, b=11 gives m=3, s=3 (items 5,
// 8, 11), and a=10, k=3, b=2 gives m=2, s=-3 (items 7, 4). A zero increment yields m=0, s=0.
Series seriesSteps(int a, int k, int b)
{
    k = std::abs(k);
    if (k == 0) return {};
    const int m = std::abs((b - a) / k);
    return {m, b < a ? -k : k};
}

double boxValue(const std::string& text) { return common::leadingNumber(text); }
int boxInteger(const std::string& text) { return common::typedInteger(text); }
std::string valueText(double v) { return common::shortestDecimal(v); }
// Formats n with blankLed, then pads it on the right to five characters so the list columns line
// up.
std::string itemField(std::int64_t n) { return common::padRight(common::blankLed(n), 5); }

// Reads the matching count from the project's control record. The trailing return covers an enum
// value outside the three named ones.
int itemCount(const store::AppState& s, ItemKind kind)
{
    switch (kind) {
    case ItemKind::Node: return s.Control.NodeCount;
    case ItemKind::Element: return s.Control.ElementCount;
    case ItemKind::MaterialSet: return s.Control.MaterialSetCount;
    }
    return 0;
}

// Looks a box up by object name in field order. A hook that names a box the editor lacks throws
// Error here, so entry(), previous() and value() never index past the view's vectors.
int EditorContext::field(const std::string& box) const
{
    for (std::size_t i = 0; i < desc.fields.size(); ++i)
        if (desc.fields[i].box == box) return static_cast<int>(i);
    throw Error("the editor " + desc.form + " has no field " + box);
}

// m_ctx is built from m_desc and m_view, which are declared before it, so its references point at
// members that are already initialised.
EntryEditor::EntryEditor(EditorDescription description, store::Session& session)
    : m_desc(std::move(description)), m_session(session), m_ctx(m_desc, session, m_view)
{
    // Each per-field vector of the view gets one slot per field, so one field index is valid in
    // all of them.
    const std::size_t n = m_desc.fields.size();
    m_view.entry.assign(n, "");
    m_view.previous.assign(n, "");
    m_view.enabled.assign(n, true);
    m_view.visible.assign(n, true);
    for (std::size_t i = 0; i < n; ++i) {
        const Field& f = m_desc.fields[i];
        // If several fields have the Item role, the last one wins; with none, field 0 serves as
        // the item box.
        if (f.role == Field::Role::Item) m_itemField = static_cast<int>(i);
        // A field with a previous-entry label starts that row at "0"; fields without one keep an
        // empty string.
        if (!f.label.empty()) m_view.previous[i] = "0";
        // A drop-down starts on its last choice, the same value clear() restores.
        if (!f.choices.empty()) m_view.entry[i] = f.choices.back();
        m_view.visible[i] = !f.hidden;
    }
    for (const InfoLabel& l : m_desc.info)
        if (!l.name.empty()) m_view.labels[l.name] = "";
}

void EntryEditor::load()
{
    if (m_desc.loaded) m_desc.loaded(m_ctx);
}

// Keeps description order, which is the order key() walks; hidden or disabled fields drop out.
std::vector<int> EntryEditor::focusOrder() const
{
    std::vector<int> order;
    for (std::size_t i = 0; i < m_desc.fields.size(); ++i)
        if (m_view.visible[i] && m_view.enabled[i]) order.push_back(static_cast<int>(i));
    return order;
}

// Shows a critical message, optionally empties the offending box, and sends the focus back to it.
Reply EntryEditor::refuse(const std::string& text, const std::string& title, int field, bool empty)
{
    m_session.dialogs.message(text, title, ui::Icon::Critical);
    if (empty) m_view.entry[static_cast<std::size_t>(field)].clear();
    return {m_desc.fields[static_cast<std::size_t>(field)].box};
}

Reply EntryEditor::edit(int fieldIndex, const std::string& typed)
{
    const auto i = static_cast<std::size_t>(fieldIndex);
    const Field& f = m_desc.fields[i];
    std::string text = typed;
    // A leading slash repeats that field's previous entry: typing "/" where the previous row shows
    // 12 makes the entry 12.
    if (f.slashCopy && !text.empty() && text.front() == '/') text = m_view.previous[i];
    m_view.entry[i] = text;
    if (f.role == Field::Role::Item) {
        const double v = boxValue(text);
        const bool slash = m_desc.slashIsInvalidItem && text.find('/') != std::string::npos;
        // The item box refuses a decimal point, a negative number, a number above the item count,
        // and (where configured) a slash. With 20 nodes, typing 25 empties the box, reports the
        // maximum and keeps the focus there.
        if (text.find('.') != std::string::npos || slash || v < 0 || boxInteger(text) > m_ctx.count())
            return refuse(m_desc.invalidItem + "\n" + m_desc.maximumText +
                              common::blankLed(std::int64_t{m_ctx.count()}) + "\nPlease specify a new one.",
                          m_desc.invalidTitle, fieldIndex, true);
        // Every accepted change reaches itemChanged, the empty box included, so the editor can
        // reset its row while the number is typed.
        if (m_desc.itemChanged) m_desc.itemChanged(m_ctx, boxInteger(text));
        return {};
    }
    // Other fields go to fieldChanged; a Reply from it, such as a refusal moving the focus, is
    // passed on to the window.
    if (m_desc.fieldChanged)
        if (auto r = m_desc.fieldChanged(m_ctx, fieldIndex)) return *r;
    return {};
}

Reply EntryEditor::leave(int fieldIndex)
{
    // Only leaving the item box does anything, and only with a whole number from 1 to the item
    // count.
    if (fieldIndex != m_itemField) return {};
    const std::string& text = m_view.entry[static_cast<std::size_t>(fieldIndex)];
    const int n = boxInteger(text);
    if (n <= 0 || n > m_ctx.count() || text.find('.') != std::string::npos) return {};
    // itemChanged runs again with the final number before recall fills the previous row.
    if (m_desc.itemChanged) m_desc.itemChanged(m_ctx, n);
    if (!m_desc.recall) return {};
    // A non-zero previous increment means the previous row holds the start A that OK reads for
    // generation, so recalling the stored item would overwrite it.
    if (m_desc.recallKeepsSeries) {
        // A previous entry with an increment starts a series the current entry will end.
        for (std::size_t i = 0; i < m_desc.fields.size(); ++i)
            if (m_desc.fields[i].role == Field::Role::Increment && !m_desc.fields[i].hidden &&
                boxInteger(m_view.previous[i]) != 0)
                return {};
    }
    if (auto r = m_desc.recall(m_ctx, n)) return *r;
    return {};
}

Reply EntryEditor::key(int fieldIndex, Key key)
{
    const auto i = static_cast<std::size_t>(fieldIndex);
    // A drop-down moves the focus only on Enter; other keys get an empty Reply.
    const bool dropDown = !m_desc.fields[i].choices.empty();
    if (dropDown && key != Key::Enter) return {};
    const std::vector<int> order = focusOrder();
    const auto at = std::find(order.begin(), order.end(), fieldIndex);
    // A field outside the focus order gets no move.
    if (at == order.end()) return {};
    const bool last = at + 1 == order.end();
    auto focusOn = [&](int f) { return Reply{m_desc.fields[static_cast<std::size_t>(f)].box}; };
    // Up stops at the first field and at the item box; otherwise it goes one field back.
    if (key == Key::Up) return at == order.begin() || fieldIndex == m_itemField ? Reply{} : focusOn(*(at - 1));
    // Enter and Down both advance one field until the last one.
    if (!last) return focusOn(*(at + 1));
    // Down from the last field wraps to the item box.
    if (key == Key::Down) return focusOn(m_itemField);
    // Enter in the last field: to OK once there is an item to store.
    bool ready = !common::trimBlanks(m_view.entry[static_cast<std::size_t>(m_itemField)]).empty();
    // With okNeedsList, the last field's own text must be non-blank as well, or Enter stays put.
    if (m_desc.okNeedsList) ready = ready && !common::trimBlanks(m_view.entry[i]).empty();
    return ready ? Reply{m_desc.okButton} : Reply{};
}

Reply EntryEditor::setFlag(const std::string& flag, bool on)
{
    // The flag is recorded before the hook runs, so the hook already sees the new state in
    // view.flags.
    m_view.flags[flag] = on;
    if (m_desc.flagChanged)
        if (auto r = m_desc.flagChanged(m_ctx, flag, on)) return *r;
    return {};
}

void EntryEditor::applyElementList(int listField)
{
    const std::string text{common::trimBlanks(m_view.entry[static_cast<std::size_t>(listField)])};
    if (text.empty()) return;
    // Text starting with a or A gives the entry to every element. Anything else is parsed against
    // the element count, and each listed element goes through applyToElement.
    if (text.front() == 'a' || text.front() == 'A') {
        if (m_desc.applyToAll) m_desc.applyToAll(m_ctx);
        return;
    }
    reports::ApplyElementList(text, m_session.state.Control.ElementCount, m_session.dialogs,
                              [this](int e) { m_desc.applyToElement(m_ctx, e); });
}

Reply EntryEditor::ok()
{
    const std::string itemText{common::trimBlanks(m_view.entry[static_cast<std::size_t>(m_itemField)])};
    // "a" or "A" takes the all-elements path, which skips the item number, validate, store and
    // generation.
    const bool all = m_desc.allInItemBox && !itemText.empty() && (itemText.front() == 'a' || itemText.front() == 'A');
    if (all) {
        m_desc.applyToAll(m_ctx);
    } else {
        const int b = boxInteger(itemText);
        // No item number (empty or zero) makes OK act as Close, saving when needed.
        if (b <= 0) return okOrClose();
        // A number above the count only moves the focus back, because edit() refuses such numbers
        // as they are typed.
        if (b > m_ctx.count()) return {m_desc.fields[static_cast<std::size_t>(m_itemField)].box};
        if (m_desc.validate)
            if (auto r = m_desc.validate(m_ctx)) return *r;
        for (std::size_t i = 0; i < m_desc.fields.size(); ++i) {
            const Field& f = m_desc.fields[i];
            // Increments must be whole numbers; the first one with a decimal point stops OK before
            // anything is stored.
            if (f.role == Field::Role::Increment && m_view.entry[i].find('.') != std::string::npos) {
                m_session.dialogs.message(f.dotRefused + "\nPlease specify a new one.", "Warning", ui::Icon::Critical);
                return {f.box};
            }
        }
        m_desc.store(m_ctx, b);
        if (m_desc.generate) {
            int a = 0, k = 0;
            for (std::size_t i = 0; i < m_desc.fields.size(); ++i) {
                // A is the item in the previous row and B the item just stored. When several
                // visible increment fields exist, the last one supplies k.
                if (m_desc.fields[i].role == Field::Role::Item) a = boxInteger(m_view.previous[i]);
                if (m_desc.fields[i].role == Field::Role::Increment && !m_desc.fields[i].hidden)
                    k = boxInteger(m_view.previous[i]);
            }
            // Generation needs a non-zero increment and a previous item above 0. For example, a=3,
            // k=2, b=9 gives m=3, s=2, the items 5, 7 and 9.
            if (k != 0 && a > 0) {
                const Series series = seriesSteps(a, k, b);
                if (auto r = m_desc.generate(m_ctx, a, b, series.m, series.s)) {
                    // The store holds the entry and part of the series: Close must save them.
                    m_session.state.DataChanged = true;
                    return *r;
                }
            }
        }
        // Element lists run after store, so the same values go to each listed element.
        for (std::size_t i = 0; i < m_desc.fields.size(); ++i)
            if (m_desc.fields[i].role == Field::Role::ElementList) applyElementList(static_cast<int>(i));
    }
    // The previous row is refreshed before clear() empties the entry row it is read from, so a
    // typed 2.50 is kept as the shortest decimal of 2.5.
    if (m_desc.previousRow) {
        if (m_desc.copyToPrevious) m_desc.copyToPrevious(m_ctx);
        else
            for (std::size_t i = 0; i < m_desc.fields.size(); ++i)
                if (!m_desc.fields[i].label.empty()) m_view.previous[i] = valueText(boxValue(m_view.entry[i]));
    }
    // accepted runs after Clear, so it sees the store but no longer the typed entries.
    Reply r = clear();
    if (m_desc.accepted) m_desc.accepted(m_ctx);
    // Marks the data changed so Close writes it.
    m_session.state.DataChanged = true;
    return r;
}

Reply EntryEditor::okOrClose()
{
    Reply r;
    // close() is false when a save failed; the window then stays open.
    r.close = close();
    return r;
}

Reply EntryEditor::clear()
{
    for (std::size_t i = 0; i < m_desc.fields.size(); ++i) {
        const Field& f = m_desc.fields[i];
        // Entries return to their constructor state. The previous row is left untouched, ready to
        // start the next series.
        m_view.entry[i] = f.choices.empty() ? "" : f.choices.back();
    }
    for (const InfoLabel& l : m_desc.info)
        if (!l.name.empty()) m_view.labels[l.name] = "";
    if (m_desc.cleared) m_desc.cleared(m_ctx);
    return {m_desc.fields[static_cast<std::size_t>(m_itemField)].box};
}

Reply EntryEditor::viewList(std::size_t which)
{
    // at() throws for a listing index the description lacks.
    const Listing& listing = m_desc.listings.at(which);
    const std::string item{common::trimBlanks(m_view.entry[static_cast<std::size_t>(m_itemField)])};
    bool first = false;
    // viewFirst decides whether OK stores the entry in progress before the list is shown.
    switch (m_desc.viewFirst) {
    case ViewFirst::ValidItem: first = boxInteger(item) >= 1 && boxInteger(item) <= m_ctx.count(); break;
    case ViewFirst::ItemNotEmpty: first = !item.empty(); break;
    case ViewFirst::ItemAndList:
        first = !item.empty();
        for (std::size_t i = 0; i < m_desc.fields.size(); ++i)
            if (m_desc.fields[i].role == Field::Role::ElementList)
                first = first && !common::trimBlanks(m_view.entry[i]).empty();
        break;
    }
    if (first) {
        const Reply r = ok();
        // Only a closing OK ends the view. OK's other replies, such as a refused increment, are
        // dropped and the list still shows.
        if (r.close) return r;
    }
    m_view.listEnabled = true;
    m_view.heading = listing.heading(m_session.state);
    m_view.list = listing.lines(m_session.state);
    Reply r;
    r.listFocus = true;
    return r;
}

bool EntryEditor::print(std::size_t which)
{
    const Listing& listing = m_desc.listings.at(which);
    store::AppState& s = m_session.state;
    // The user may decline before any text is built.
    if (!reports::confirmPrinting(m_session.dialogs)) return false;
    std::vector<std::string> head;
    // Load editors put the current load case and the first load-case file above the title.
    if (m_desc.loadCaseHead)
        head.push_back("> Load Case no." + std::to_string(s.Current.CurrentLoadCase) + " : " +
                       s.Current.LoadCaseFiles[0]);
    head.push_back(listing.printTitle);
    for (const std::string& h : listing.heading(s)) head.push_back(h);
    // A dashed rule as wide as listing.rule, such as 42 dashes under the nodal headings.
    head.push_back(std::string(static_cast<std::size_t>(listing.rule), '-'));
    const std::vector<std::string> lines = listing.lines(s);
    // An empty listing prints nothing and returns false, even after confirmation.
    if (lines.empty()) return false;
    const bool ended = reports::printTextReport(s, m_session.printer, head, lines);
    reports::reportPrintOutcome(m_session.printer, m_session.dialogs, ended);
    return ended;
}

bool EntryEditor::close()
{
    store::AppState& s = m_session.state;
    // An editor with its own save hook writes on every Close. Otherwise an unchanged project
    // closes without writing.
    if (!m_desc.save && !s.DataChanged) return true;
    try {
        if (m_desc.save) {
            m_desc.save(s);
        } else {
            for (const SavedFile& f : m_desc.saves) {
                const std::string name = s.fileName(f.extension);
                s.file(f.slot) = name;
                // Each array is written with count × perItem values; for example, 10 nodes at 3
                // per node give 30.
                store::SaveData(s, name, itemCount(s, f.items) * f.perItem, f.kind);
            }
        }
    } catch (const Error& e) {
        // Nothing typed is lost: the editor stays open with its store, to try again.
        m_session.dialogs.message(std::string("The data could not be saved.\n") + e.what(), ui::ErrorTitle,
                                  ui::Icon::Critical);
        return false;
    }
    // Only a successful save clears the flag, so a failed one leaves it set for the next Close.
    s.DataChanged = false;
    return true;
}

std::optional<EditorDescription> editorFor(ui::WindowId id, const store::AppState& s)
{
    // Windows without an entry editor return nullopt.
    switch (id) {
    case ui::WindowId::Coordinates: return coordinatesEditor(s);
    case ui::WindowId::Elements: return elementsEditor(s);
    case ui::WindowId::HingeCodes: return hingeCodesEditor(s);
    case ui::WindowId::Boundary: return boundaryEditor(s);
    case ui::WindowId::Materials: return materialsEditor(s);
    case ui::WindowId::NodalForces: return nodalForcesEditor(s);
    case ui::WindowId::NodalDisplacements: return nodalDisplacementsEditor(s);
    case ui::WindowId::PointLoads: return pointLoadsEditor(s);
    case ui::WindowId::UniformLoads: return uniformLoadsEditor(s);
    case ui::WindowId::VolumeLoads: return volumeLoadsEditor(s);
    default: return std::nullopt;
    }
}

} // namespace vkr::input
