// The load editors of the current load case: nodal values (forces at free degrees of
// freedom, prescribed displacements at locked ones, one array for both) and the three
// sorted element-load lists.
#include "input/EditorFields.h"

#include "common/Numbers.h"
#include "store/LoadCases.h"
#include "store/ModelViews.h"

namespace vkr::input {

using common::blankLed;
using common::rightAlign;

namespace {

// ---- nodal values ----------------------------------------------------------------------

// What tells the two nodal editors apart: which degrees of freedom are their own.
struct NodalKind {
    // Set for the force editor, clear for the displacement editor; own() reads it.
    bool forces;
    // Entry boxes of degrees of freedom 1 to 3, indexed dof - 1 throughout.
    const char* boxes[3];
    const char* refused[3];            // the value check of a box
    // The two lines shown for a degree of freedom skipped during generation, after an "At node"
    // line.
    const char* generationLines[3][2]; // the "At node" box of a series
    // A code of 1 belongs to the displacement editor and any other code to the force editor, so
    // each degree of freedom belongs to exactly one of the two.
    bool own(std::int32_t code) const { return forces ? code != 1 : code == 1; }
};

// The force editor's boxes and messages; own() accepts every code except 1.
const NodalKind ForceKind{
    true,
    {"TxtZforce", "TxtXmoment", "TxtYmoment"},
    {"Z-Force not accepted at the locked boundary.", "Moment-Mx not accepted at the locked boundary.",
     "Moment-My not accepted at the locked boundary."},
    {{"Fz is not allowed on the locked boundary,", "make Z-Boun free prior to specify Fz."},
     {"Moment_Mx is not allowed on the locked boundary,", "make X-Rotation free prior to specify Mx."},
     {"Moment_My is not allowed on the locked boundary,", "make the Y-Rotation free prior to specify My."}}};

// The displacement editor's boxes and messages; own() accepts only code 1.
const NodalKind DisplacementKind{
    false,
    {"TxtZdisp", "TxtRotX", "TxtRotY"},
    {"Z-Disp. not accepted at the free boundary.", "Rotation-X not accepted at the lfree boundary.",
     "Rotation-Y not accepted at the free boundary."},
    {{"Z-Disp. not allowed on the free boundary,", "make Z-Boun locked prior to specify Z-Disp."},
     {"Rotation-X not allowed on the free boundary,",
      "make Boundary of Rotation-X locked prior to specify this angle."},
     {"Rotation-Y not allowed on the free boundary,",
      "make Boundary of Rotation-Y locked prior to specify this angle."}}};

// A writable per-node, per-degree-of-freedom view of the real store, used by recall, store and
// generate.
store::NodeDofView<double> nodalValues(store::AppState& s)
{
    return store::nodeDofIn(s.RealStore, s.Control.NodeCount);
}
// The matching view of the integer store, which gives each degree of freedom its code.
store::NodeDofView<std::int32_t> nodalCodes(store::AppState& s)
{
    return store::nodeDofIn(s.IntStore, s.Control.NodeCount);
}

// The rows of a nodal listing: nodes with a non-zero value of the editor's own kind.
std::vector<std::string> nodalRows(const store::AppState& s, const NodalKind& kind, std::string_view picture)
{
    // Read-only views of the same arrays for the listing.
    const store::NodeDofView<const double> v(s.RealStore, 0, s.Control.NodeCount);
    const store::NodeDofView<const std::int32_t> c(s.IntStore, 0, s.Control.NodeCount);
    std::vector<std::string> lines;
    for (int n = 1; n <= s.Control.NodeCount; ++n) {
        bool any = false;
        // A node is listed only when one of its own degrees of freedom holds a non-zero value.
        for (int d = 1; d <= store::DofPerNode; ++d) any = any || (v(n, d) != 0.0 && kind.own(c(n, d)));
        if (!any) continue;
        std::string line = itemField(n);
        for (int d = 1; d <= store::DofPerNode; ++d)
            line += valueColumn(kind.own(c(n, d)) ? v(n, d) : 0.0, picture, 12);
        lines.push_back(line);
    }
    return lines;
}

void nodalRules(EditorDescription& d, const NodalKind& kind)
{
    nodeItemCheck(d);
    d.loadCaseHead = true;
    // The lambdas capture kind by reference, so it must outlive the description. Both callers pass
    // namespace-scope constants.
    d.recall = [&kind](EditorContext& ctx, int n) -> std::optional<Reply> {
        const auto v = nodalValues(ctx.state);
        const auto c = nodalCodes(ctx.state);
        bool any = false;
        for (int dof = 1; dof <= store::DofPerNode; ++dof) any = any || (v(n, dof) != 0.0 && kind.own(c(n, dof)));
        // A node with nothing of this kind stored leaves the previous row as it was.
        if (!any) return std::nullopt;
        ctx.previous("TxtNodeNo") = std::to_string(n);
        for (int dof = 1; dof <= store::DofPerNode; ++dof)
            ctx.previous(kind.boxes[dof - 1]) = kind.own(c(n, dof)) ? valueText(v(n, dof)) : "0";
        return std::nullopt;
    };
    d.fieldChanged = [&kind](EditorContext& ctx, int field) -> std::optional<Reply> {
        for (int dof = 1; dof <= store::DofPerNode; ++dof) {
            // Finds the degree of freedom whose box changed; any other field passes.
            if (field != ctx.field(kind.boxes[dof - 1])) continue;
            const int n = boxInteger(ctx.entry("TxtNodeNo"));
            // Nothing is checked without a valid node number or for a zero value.
            if (n < 1 || n > ctx.state.Control.NodeCount || ctx.value(kind.boxes[dof - 1]) == 0.0) return std::nullopt;
            if (kind.own(nodalCodes(ctx.state)(n, dof))) return std::nullopt;
            // A non-zero value at a degree of freedom of the other kind is refused. For example,
            // Fz typed for a node whose first code is 1 shows the force message, resets the box to
            // "0" and keeps the focus on it.
            ctx.session.dialogs.message(kind.refused[dof - 1], "Critical Error", ui::Icon::Critical);
            ctx.entry(kind.boxes[dof - 1]) = "0";
            return Reply{kind.boxes[dof - 1]};
        }
        return std::nullopt;
    };
    d.store = [&kind](EditorContext& ctx, int b) {
        const auto v = nodalValues(ctx.state);
        const auto c = nodalCodes(ctx.state);
        // Only own degrees of freedom are written, so the other editor's values in the same array
        // survive.
        for (int dof = 1; dof <= store::DofPerNode; ++dof)
            if (kind.own(c(b, dof))) v(b, dof) = ctx.value(kind.boxes[dof - 1]);
    };
    d.generate = [&kind](EditorContext& ctx, int a, int, int m, int step) -> std::optional<Reply> {
        const auto v = nodalValues(ctx.state);
        const auto c = nodalCodes(ctx.state);
        for (int i = 1; i <= m; ++i) {
            // Node i of the series is a + step·i, and seriesSteps has already given the step its
            // sign.
            const int node = a + step * i;
            for (int dof = 1; dof <= store::DofPerNode; ++dof) {
                if (kind.own(c(node, dof))) {
                    const double va = ctx.previousValue(kind.boxes[dof - 1]);
                    const double vb = ctx.value(kind.boxes[dof - 1]);
                    // Interpolates linearly from the previous row (at A) to the entry (at B). For
                    // example, a=1, b=7, k=2 gives m=3 and nodes 3, 5, 7; with 0 and 6 typed, the
                    // values are 2, 4 and 6. Node B receives its own entry again. The loop runs
                    // only when m is at least 1, so the division never sees zero.
                    v(node, dof) = va + (vb - va) / m * i;
                } else if (v(node, dof) != 0.0) {
                    // The stored value of the other kind stays; the engineer is told once per
                    // such degree of freedom and the series goes on.
                    ctx.session.dialogs.message("At node" + blankLed(std::int64_t{node}) + "\n" +
                                                    kind.generationLines[dof - 1][0] + "\n" +
                                                    kind.generationLines[dof - 1][1],
                                                "Critical Error", ui::Icon::Critical);
                }
            }
        }
        // Messages never stop the series, so OK always goes on after generation.
        return std::nullopt;
    };
    // Runs at every Close and passes along whether anything changed.
    d.save = [](store::AppState& s) { store::CloseNodalLoad(s, s.DataChanged); };
}

// ---- element loads -----------------------------------------------------------------------

struct LoadRecord {
    // Element numbers are doubles because the records live in the real store.
    double element = 0, value = 0, distance = 0;
};

std::vector<LoadRecord> records(const store::AppState& s, int width)
{
    // Slot 0 holds the record count, rounded half to even and never below 0.
    const int n = std::max(0, common::roundHalfEven(s.RealStore[0]));
    std::vector<LoadRecord> list;
    // Records follow from slot 1, width values each. With width 3, record 1 takes slots 1–3 and
    // record 2 slots 4–6. Reading stops before a record's last slot reaches StoreTop.
    for (int r = 1; r <= n && width * r < store::StoreTop; ++r) {
        const std::size_t at = static_cast<std::size_t>(width * (r - 1) + 1);
        // Two-wide records carry no distance, so it reads 0.
        list.push_back({s.RealStore[at], s.RealStore[at + 1], width == 3 ? s.RealStore[at + 2] : 0.0});
    }
    return list;
}

void storeRecords(store::AppState& s, const std::vector<LoadRecord>& list, int width)
{
    // The count goes to slot 0, then each record goes to the same offsets records() reads.
    s.RealStore[0] = static_cast<double>(list.size());
    for (std::size_t r = 0; r < list.size(); ++r) {
        const std::size_t at = static_cast<std::size_t>(width) * r + 1;
        s.RealStore[at] = list[r].element;
        s.RealStore[at + 1] = list[r].value;
        if (width == 3) s.RealStore[at + 2] = list[r].distance;
    }
    // What lay beyond the list stays zero, as a file read afresh would give.
    const std::size_t end = static_cast<std::size_t>(width) * list.size() + 1;
    // Clears one record width right after the list; for example, slots 5–6 when a two-wide list
    // drops from three records to two. The size bound keeps the loop inside the store.
    for (std::size_t i = end; i < end + static_cast<std::size_t>(width) && i < s.RealStore.size(); ++i)
        s.RealStore[i] = 0.0;
}

// Places one record in the sorted list: after an all-elements record and the elements
// below, before the first above; the same element (and, for point loads, the same
// distance) is replaced.
void insertLoadRecord(std::vector<LoadRecord>& list, const LoadRecord& entry, bool point)
{
    const auto n = list.size();
    for (std::size_t r = 0; r < n; ++r) {
        const double e = list[r].element;
        // An all-elements record never matches or bounds the search, so it stays ahead of every
        // element record.
        if (e < entry.element || e == store::AllElements) {
            continue;
        }
        // At the first element above the entry, the entry is inserted before it.
        if (e > entry.element) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(r), entry);
            return;
        }
        // The same element is replaced, except a point load at a different distance.
        if (!point || list[r].distance == entry.distance) {
            list[r] = entry;
            return;
        }
        if (r + 1 < n && list[r + 1].element == entry.element) continue;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(r + 1), entry);
        return;
    }
    // An empty list, or an element above all stored ones, appends.
    list.push_back(entry);
}

struct ElementLoadKind {
    // The kind's name also builds the OK, Close, View and Print button names.
    store::LoadKind kind;
    const char* name; // "PointLoad"
    const char* valueBox;
    const char* valueCaption;
};

EditorDescription elementLoadEditor(const store::AppState& s, ui::WindowId id, const std::string& form,
                                    const std::string& caption, const ElementLoadKind& k, const std::string& unit,
                                    Listing listing)
{
    const bool point = k.kind == store::LoadKind::Point;
    // Record width from the load kind. The point listing reads three-wide records and the others
    // two-wide ones, so these widths must agree.
    const int width = store::loadRecordSize(k.kind);
    EditorDescription d;
    d.id = id;
    d.form = form;
    d.caption = caption;
    d.item = ItemKind::Element;
    Field element = itemBox("TxtElemNo", "", " Element", s);
    element.slashCopy = false;
    element.maxLength = 40;
    // The units label is named from the value box minus its first three characters, so "TxtPz"
    // gives "LblPz".
    Field value = valueBox(k.valueBox, "", k.valueCaption, s, unit, std::string("Lbl") + (k.valueBox + 3));
    value.slashCopy = false;
    d.fields = {element, value};
    // Point loads add a distance box with a length unit.
    if (point) {
        Field distance = valueBox("Txt_d", "", "d   =", s, "(" + s.Control.LengthUnit + ")", "Lbl_d");
        distance.slashCopy = false;
        d.fields.push_back(distance);
    }
    d.fields.push_back(elementListBox(">Other elements having the same load conditions :", 60));
    d.info = {{"LblStartNode", "Start_node", "Information"}, {"LblEndNode", "End_node", "Information"}};
    // A caption-only note, since it has no name.
    if (point) d.info.push_back({"", "(d = distance from the start_node)", ""});
    const std::string name = k.name;
    d.okButton = "CmdOK" + name;
    d.closeButton = "CmdClose" + name;
    // Without a previous row, OK copies nothing there. With no increment field, k stays 0 and
    // nothing is generated.
    d.previousRow = false;
    // View runs OK first whenever the item box holds anything.
    d.viewFirst = ViewFirst::ItemNotEmpty;
    // "a" in the item box gives the entry to every element, and a slash there is refused like a
    // decimal point.
    d.allInItemBox = true;
    d.slashIsInvalidItem = true;
    d.loadCaseHead = true;
    d.invalidItem = "Invalid element no. or Out of range is found.";
    d.maximumText = "Maximum elements = ";
    // View and print button names come from the kind name.
    listing.viewButton = "CmdView" + name;
    listing.printButton = "CdmPrt" + name;
    d.listings = {std::move(listing)};

    const std::string valueName = k.valueBox;
    // Builds a record from the typed value, plus the distance for point loads, for any element
    // number including AllElements.
    auto entryRecord = [valueName, point](EditorContext& ctx, double element) {
        return LoadRecord{element, ctx.value(valueName), point ? ctx.value("Txt_d") : 0.0};
    };
    d.itemChanged = [valueName, point, width](EditorContext& ctx, int e) {
        ctx.view.labels["LblStartNode"].clear();
        ctx.view.labels["LblEndNode"].clear();
        // Each accepted change of the item box resets the whole row, the element list included.
        ctx.entry("TxtElemList").clear();
        ctx.entry(valueName).clear();
        if (point) ctx.entry("Txt_d").clear();
        // 0, from an empty box or a word such as "a", leaves the row empty.
        if (e <= 0) return;
        const store::ElementsView<> el(ctx.state.IntStore, 0, ctx.state.Control.ElementCount);
        ctx.view.labels["LblStartNode"] = blankLed(std::int64_t{el.startNode(e)});
        ctx.view.labels["LblEndNode"] = blankLed(std::int64_t{el.endNode(e)});
        // Prefills from the first stored record of that element, so an element with several point
        // loads shows only the first.
        for (const LoadRecord& r : records(ctx.state, width)) {
            if (r.element != e) continue;
            ctx.entry(valueName) = valueText(r.value);
            if (point) ctx.entry("Txt_d") = valueText(r.distance);
            break;
        }
    };
    d.store = [entryRecord, point, width](EditorContext& ctx, int e) {
        // Reads, inserts and writes back the whole list on each store. With n records stored, the
        // check needs width·(n+2) below StoreTop, covering the new record and the record width
        // storeRecords zeroes after it. Otherwise the entry is dropped without a message.
        auto list = records(ctx.state, width);
        // The list lives in the real store; one that fills it takes no more records.
        if (static_cast<long long>(list.size() + 2) * width >= store::StoreTop) return;
        insertLoadRecord(list, entryRecord(ctx, e), point);
        storeRecords(ctx.state, list, width);
    };
    // Each listed element goes through the same insert, with its own capacity check.
    d.applyToElement = d.store;
    d.applyToAll = [entryRecord, width](EditorContext& ctx) {
        // The all-elements record replaces the whole list.
        storeRecords(ctx.state, {entryRecord(ctx, store::AllElements)}, width);
    };
    // A magnitude of 0 deletes the load it was entered for.
    d.accepted = [width](EditorContext& ctx) {
        // Runs after OK's store, element list and Clear, so zeros given to listed elements or to
        // all elements go too. A zero for all elements leaves an empty list.
        auto list = records(ctx.state, width);
        std::erase_if(list, [](const LoadRecord& r) { return r.value == 0.0; });
        storeRecords(ctx.state, list, width);
    };
    // Runs at every Close for this load kind.
    d.save = [kind = k.kind](store::AppState& st) { store::CloseElementLoad(st, kind, st.DataChanged); };
    return d;
}

std::string elementColumn(const LoadRecord& r, std::size_t index)
{
    // Only the first row can be the all-elements record, since inserts always go after it.
    if (index == 0 && r.element == store::AllElements) return "  All";
    return itemField(static_cast<std::int64_t>(r.element));
}

} // namespace

EditorDescription nodalForcesEditor(const store::AppState& s)
{
    // Units are read once for the box captions; the listing heading reads them again from the
    // state it prints.
    const std::string force = "(" + s.Control.ForceUnit + ")",
                      moment = "(" + s.Control.ForceUnit + "-" + s.Control.LengthUnit + ")";
    EditorDescription d;
    d.id = ui::WindowId::NodalForces;
    d.form = "FrmForce3dof";
    d.caption = "Nodal Force Data";
    d.item = ItemKind::Node;
    d.fields = {itemBox("TxtNodeNo", "LblNodeNo", "Node", s),
                valueBox("TxtZforce", "LblZforce", "Fz", s, force, "LblUnit_Fz"),
                valueBox("TxtXmoment", "LblXmoment", "Mx", s, moment, "LblUnit_Mx"),
                valueBox("TxtYmoment", "LblYmoment", "My", s, moment, "LblUnit_My"),
                incrementBox("TxtNodeGen", "LblNodeGen", "Node_Gen.", s, NodalGenerationRefused)};
    d.okButton = "CmdOKForce";
    d.closeButton = "CmdCloseForce";
    // Heading, a 42-dash rule, and rows of the force kind at two decimals. nodalRules then adds
    // the checks, storing, generation and save shared with the displacement editor.
    d.listings = {{"CmdViewForce", "CdmPrtForce", "&View data", "&Print data", "> Nodal Force Data",
                   [](const store::AppState& st) {
                       const std::string f = "(" + st.Control.ForceUnit + ")",
                                         m = "(" + st.Control.ForceUnit + "-" + st.Control.LengthUnit + ")";
                       return std::vector<std::string>{" Node      Z-Forc      Mom-Mx      Mom-My",
                                                       rightAlign(f, 17) + rightAlign(m, 12) + rightAlign(m, 12)};
                   },
                   42, [](const store::AppState& st) { return nodalRows(st, ForceKind, "###0.00"); }}};
    nodalRules(d, ForceKind);
    return d;
}

EditorDescription nodalDisplacementsEditor(const store::AppState& s)
{
    EditorDescription d;
    d.id = ui::WindowId::NodalDisplacements;
    d.form = "FrmDisp3dof";
    d.caption = "Nodal Displacement Data";
    d.item = ItemKind::Node;
    d.fields = {itemBox("TxtNodeNo", "LblNodeNo", "Node", s),
                valueBox("TxtZdisp", "LblZdisp", "Z-Disp.", s, "(" + s.Control.LengthUnit + ")", "LblUnit_Uz"),
                valueBox("TxtRotX", "LblRotX", "X-Rotation", s, "(rad)", "LblUnit_RotX"),
                valueBox("TxtRotY", "LblRotY", "Y-Rotation", s, "(rad)", "LblUnit_RotY"),
                incrementBox("TxtNodeGen", "LblNodeGen", "Node_Gen.", s, NodalGenerationRefused)};
    d.okButton = "CmdOKDisp";
    d.closeButton = "CmdCloseDisp";
    // Same layout as the force editor, listing the displacement kind's own values at four
    // decimals.
    d.listings = {{"CmdViewDisp", "CdmPrtDisp", "&View data", "&Print data", "> Nodal Displacement Data",
                   [](const store::AppState& st) {
                       return std::vector<std::string>{" Node      Z-Disp       Rot-X       Rot-Y",
                                                       rightAlign("(" + st.Control.LengthUnit + ")", 17) +
                                                           rightAlign("(rad)", 12) + rightAlign("(rad)", 12)};
                   },
                   42, [](const store::AppState& st) { return nodalRows(st, DisplacementKind, "###0.0000"); }}};
    nodalRules(d, DisplacementKind);
    return d;
}

EditorDescription pointLoadsEditor(const store::AppState& s)
{
    // View and print button names stay empty here; elementLoadEditor sets them from the kind name.
    Listing l{"",
              "",
              "&View data",
              "&Print data",
              "> Point Load Data",
              [](const store::AppState& st) {
                  return std::vector<std::string>{" Elem    Pz-Load   distance",
                                                  rightAlign("(" + st.Control.ForceUnit + ")", 16) +
                                                      rightAlign("(" + st.Control.LengthUnit + ")", 11)};
              },
              28,
              [](const store::AppState& st) {
                  std::vector<std::string> lines;
                  // Point records are read three wide so each row carries its distance.
                  const auto list = records(st, 3);
                  for (std::size_t i = 0; i < list.size(); ++i)
                      lines.push_back(elementColumn(list[i], i) + valueColumn(list[i].value, "###0.00", 11) +
                                      valueColumn(list[i].distance, "#0.000", 11));
                  return lines;
              }};
    // The point kind makes elementLoadEditor add the distance box, the distance note and
    // distance-aware inserting.
    return elementLoadEditor(s, ui::WindowId::PointLoads, "FrmPointLoad", "Point Load on Element in Global Direction",
                             {store::LoadKind::Point, "PointLoad", "TxtPz", "Pz  ="}, "(" + s.Control.ForceUnit + ")",
                             std::move(l));
}

EditorDescription uniformLoadsEditor(const store::AppState& s)
{
    Listing l{"",
              "",
              "&View data",
              "&Print data",
              "> Uniform Load Data",
              [](const store::AppState& st) {
                  return std::vector<std::string>{
                      " Elem    Wz-Load",
                      rightAlign("(" + st.Control.ForceUnit + "/" + st.Control.LengthUnit + ")", 16)};
              },
              17,
              [](const store::AppState& st) {
                  std::vector<std::string> lines;
                  // Uniform records are two wide: element and value.
                  const auto list = records(st, 2);
                  for (std::size_t i = 0; i < list.size(); ++i)
                      lines.push_back(elementColumn(list[i], i) + valueColumn(list[i].value, "###0.00", 11));
                  return lines;
              }};
    return elementLoadEditor(s, ui::WindowId::UniformLoads, "FrmUniformLoad",
                             "Uniform Load on Element in Global Direction",
                             {store::LoadKind::Uniform, "UniformLoad", "TxtWz", "Wz  ="},
                             "(" + s.Control.ForceUnit + "/" + s.Control.LengthUnit + ")", std::move(l));
}

EditorDescription volumeLoadsEditor(const store::AppState& s)
{
    Listing l{"",
              "",
              "&View data",
              "&Print data",
              "> Volume Load Data",
              [](const store::AppState& st) {
                  return std::vector<std::string>{
                      " Elem      Vz-Load",
                      rightAlign("(" + st.Control.ForceUnit + "/" + st.Control.LengthUnit + "^3)", 18)};
              },
              19,
              [](const store::AppState& st) {
                  std::vector<std::string> lines;
                  // Volume records are two wide as well, and their values print with four
                  // decimals.
                  const auto list = records(st, 2);
                  for (std::size_t i = 0; i < list.size(); ++i)
                      lines.push_back(elementColumn(list[i], i) + valueColumn(list[i].value, "###0.0000", 13));
                  return lines;
              }};
    return elementLoadEditor(s, ui::WindowId::VolumeLoads, "FrmVolumeLoad", "Volume Load in Global Direction",
                             {store::LoadKind::Volume, "VolumeLoad", "TxtVz", "Vz  ="},
                             "(" + s.Control.ForceUnit + "/" + s.Control.LengthUnit + "^3)", std::move(l));
}

} // namespace vkr::input
