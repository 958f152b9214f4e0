// The element editors: connectivity (series of elements with shifted nodes) and hinge
// codes (one element, a list of elements or all of them).
#include "input/EditorFields.h"

#include "common/Numbers.h"
#include "reports/ReportCommon.h"
#include "store/ModelViews.h"

#include <cstdlib>

namespace vkr::input {

using common::blankLed;
using common::rightAlign;

namespace {

store::ElementsView<std::int32_t> elements(store::AppState& s)
{
    return store::elementsIn(s.IntStore, s.Control.ElementCount);
}
store::ElementsView<> elements(const store::AppState& s) { return {s.IntStore, 0, s.Control.ElementCount}; }

std::vector<SavedFile> elementFile()
{
    return {{store::FileSlot::Elements, ".elem", store::IntsFrom1, store::IntsPerElement, ItemKind::Element}};
}

// The start or end node of OK: a whole number of an existing node.
std::optional<Reply> checkNode(EditorContext& ctx, const std::string& box, const char* which)
{
    const std::string& text = ctx.entry(box);
    const int n = boxInteger(text);
    if (text.find('.') == std::string::npos && n > 0 && n <= ctx.state.Control.NodeCount) return std::nullopt;
    ctx.session.dialogs.message(std::string("Invalid ") + which + " no. is found ?\n==> Maximum nodes = " +
                                    blankLed(std::int64_t{ctx.state.Control.NodeCount}) + "\nPlease specify a new one.",
                                "Warning", ui::Icon::Critical);
    return Reply{box};
}

const char* const HingeItems[] = {"Start_node", "End_node", "Both ends", "None (default)", " "};

int hingeCode(const std::string& letter)
{
    if (letter == "S") return 1;
    if (letter == "E") return 2;
    if (letter == "B") return 3;
    return 0;
}

} // namespace

EditorDescription elementsEditor(const store::AppState& s)
{
    EditorDescription d;
    d.id = ui::WindowId::Elements;
    d.form = "FrmElemConnec";
    d.caption = "Element Connectivity Data";
    d.item = ItemKind::Element;
    Field elemGen = incrementBox("TxtElemGen", "LblElemGen", "Elem_Gen.", s, "Invalid element generation is found ?");
    elemGen.hidden = true;
    d.fields = {
        itemBox("TxtElemNo", "LblElemNo", "Element", s), valueBox("TxtStartNode", "LblStartNode", "Start_Node", s),
        valueBox("TxtEndNode", "LblEndNode", "End_Node", s),
        incrementBox("TxtNodeGen", "LblNodeGen", "Node_Gen.", s, "Invalid nodal generation is found ?"), elemGen};
    d.okButton = "CmdOKElem";
    d.closeButton = "CmdCloseElem";
    d.invalidItem = "Invalid element no. or Out of range.";
    d.maximumText = "==> Maximum elements = ";
    d.listings = {{"CmdViewElem", "CdmPrtElem", "&View data", "&Print data", "> Element Connectivity Data",
                   [](const store::AppState&) { return std::vector<std::string>{" Elem   StartNode     EndNode"}; }, 30,
                   [](const store::AppState& st) {
                       const auto el = elements(st);
                       std::vector<std::string> lines;
                       for (int e = 1; e <= st.Control.ElementCount; ++e)
                           lines.push_back(itemField(e) + integerColumn(el.startNode(e), 12) +
                                           integerColumn(el.endNode(e), 12));
                       return lines;
                   }}};
    d.saves = elementFile();
    d.recall = [](EditorContext& ctx, int e) -> std::optional<Reply> {
        const auto el = elements(ctx.state);
        bool any = false;
        for (int f = 1; f <= store::IntsPerElement; ++f) any = any || el(e, f) != 0;
        if (!any) return std::nullopt;
        ctx.previous("TxtElemNo") = std::to_string(e);
        ctx.previous("TxtStartNode") = std::to_string(el.startNode(e));
        ctx.previous("TxtEndNode") = std::to_string(el.endNode(e));
        return std::nullopt;
    };
    d.validate = [](EditorContext& ctx) -> std::optional<Reply> {
        if (auto r = checkNode(ctx, "TxtStartNode", "start_node")) return r;
        return checkNode(ctx, "TxtEndNode", "end_node");
    };
    d.store = [](EditorContext& ctx, int b) {
        const auto el = elements(ctx.state);
        el.startNode(b) = boxInteger(ctx.entry("TxtStartNode"));
        el.endNode(b) = boxInteger(ctx.entry("TxtEndNode"));
    };
    d.generate = [](EditorContext& ctx, int a, int b, int, int) -> std::optional<Reply> {
        const auto el = elements(ctx.state);
        const int c = std::abs(boxInteger(ctx.previous("TxtNodeGen")));
        // The element step is the hidden element increment, 1 for every series typed here.
        int step = std::abs(boxInteger(ctx.previous("TxtElemGen")));
        if (step == 0) step = 1;
        const int m = std::abs((b - a) / step);
        if (b < a) step = -step;
        const int startA = boxInteger(ctx.previous("TxtStartNode"));
        const int endA = boxInteger(ctx.previous("TxtEndNode"));
        for (int i = 1; i <= m - 1; ++i) {
            const int e = a + step * i;
            const int start = startA + c * i;
            const int end = endA + c * i;
            const int nodes = ctx.state.Control.NodeCount;
            if (start < 1 || start > nodes || end < 1 || end > nodes) {
                ctx.session.dialogs.message("Element " + blankLed(std::int64_t{e}) + " connects from \nnodes " +
                                                blankLed(std::int64_t{start}) + " to " + blankLed(std::int64_t{end}) +
                                                " is invalid ?\nPlease specify a new connectivity.",
                                            "Warnning", ui::Icon::Critical);
                return Reply{"TxtElemNo"};
            }
            el.startNode(e) = start;
            el.endNode(e) = end;
        }
        return std::nullopt;
    };
    d.copyToPrevious = [](EditorContext& ctx) {
        for (const char* box : {"TxtElemNo", "TxtStartNode", "TxtEndNode", "TxtNodeGen", "TxtElemGen"})
            ctx.previous(box) = valueText(ctx.value(box));
        if (boxInteger(ctx.previous("TxtNodeGen")) != 0 && boxInteger(ctx.previous("TxtElemGen")) == 0)
            ctx.previous("TxtElemGen") = "1";
    };
    return d;
}

EditorDescription hingeCodesEditor(const store::AppState& s)
{
    EditorDescription d;
    d.id = ui::WindowId::HingeCodes;
    d.form = "FrmHingeCode";
    d.caption = "Hinge Code Data for Element";
    d.item = ItemKind::Element;
    Field element = itemBox("TxtElemNo", "", "Element", s);
    element.slashCopy = false;
    element.maxLength = 40;
    d.fields = {element, codeBox("CboHingeCode", "", "Hinge_Position", {std::begin(HingeItems), std::end(HingeItems)}),
                elementListBox(">Other elements having the same Hinge_Code :", 40)};
    d.info = {{"LblStartNode", "Start_node", "Information"},
              {"LblEndNode", "End_node", "Information"},
              {"LblHingeCode", "Hinge_Code", ""}};
    d.okButton = "CmdOKHingeCode";
    d.closeButton = "CmdCloseHingeCode";
    d.previousRow = false;
    d.viewFirst = ViewFirst::ItemNotEmpty;
    d.allInItemBox = true;
    d.invalidItem = "Invalid element no. or Out of range is found.";
    d.maximumText = "==> Maximum elements = ";
    d.listings = {{"CmdViewHingeCode", "CdmPrtHingeCode", "&View data", "&Print data", ">Hinge Code Data",
                   [](const store::AppState&) { return std::vector<std::string>{" Elem   HingeCode"}; }, 18,
                   [](const store::AppState& st) {
                       const auto el = elements(st);
                       std::vector<std::string> lines;
                       for (int e = 1; e <= st.Control.ElementCount; ++e)
                           if (el.hinge(e) >= 1 && el.hinge(e) <= 3)
                               lines.push_back(itemField(e) + rightAlign(reports::hingeLetter(el.hinge(e)), 8));
                       return lines;
                   }}};
    d.saves = elementFile();
    d.itemChanged = [](EditorContext& ctx, int e) {
        if (e <= 0) return;
        const auto el = elements(ctx.state);
        ctx.view.labels["LblStartNode"] = blankLed(std::int64_t{el.startNode(e)});
        ctx.view.labels["LblEndNode"] = blankLed(std::int64_t{el.endNode(e)});
        const int code = el.hinge(e);
        ctx.entry("CboHingeCode") = code >= 1 && code <= 3 ? HingeItems[code - 1] : " ";
        ctx.view.labels["LblHingeCode"] = ctx.entry("CboHingeCode").substr(0, 1);
    };
    d.fieldChanged = [](EditorContext& ctx, int field) -> std::optional<Reply> {
        if (field == ctx.field("CboHingeCode"))
            ctx.view.labels["LblHingeCode"] = ctx.entry("CboHingeCode").substr(0, 1);
        return std::nullopt;
    };
    auto code = [](EditorContext& ctx) { return hingeCode(ctx.view.labels["LblHingeCode"]); };
    d.store = [code](EditorContext& ctx, int e) { elements(ctx.state).hinge(e) = code(ctx); };
    d.applyToElement = d.store;
    d.applyToAll = [code](EditorContext& ctx) {
        const auto el = elements(ctx.state);
        const int c = code(ctx);
        for (int e = 1; e <= ctx.state.Control.ElementCount; ++e) el.hinge(e) = c;
    };
    return d;
}

} // namespace vkr::input
