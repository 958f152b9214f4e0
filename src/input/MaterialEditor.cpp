// The material sets: a general section typed in, or a solid rectangle whose A, I and J
// follow from its width and depth; sets are given to elements through an element list.
#include "input/EditorFields.h"

#include "common/Numbers.h"
#include "store/ModelViews.h"
#include "store/SectionProperties.h"

#include <algorithm>
#include <cmath>

namespace vkr::input {

using common::rightAlign;

namespace {

store::MaterialsView<double> materials(store::AppState& s)
{
    return store::materialsIn(s.RealStore, s.Control.MaterialSetCount);
}
store::ElementsView<std::int32_t> elements(store::AppState& s)
{
    return store::elementsIn(s.IntStore, s.Control.ElementCount);
}

const char* const SectionBoxes[] = {"TxtArea", "TxtInertia", "TxtJtorsion"};

bool rectangular(EditorContext& ctx) { return ctx.view.flags["OptRecSection"]; }

// The sketch: tall when d >= b, its labels the dimensions or the letters while unknown.
void showSketch(EditorContext& ctx, double b, double d, bool tall)
{
    ctx.view.flags["PicRec1"] = tall;
    ctx.view.flags["PicRec2"] = !tall;
    ctx.view.labels["LblSketchB"] = b > 0 ? valueText(b) : "B";
    ctx.view.labels["LblSketchD"] = d > 0 ? valueText(d) : "D";
}

std::optional<Reply> chooseSection(EditorContext& ctx, bool rect)
{
    ctx.view.flags["OptRecSection"] = rect;
    ctx.view.flags["OptGenSection"] = !rect;
    for (const char* box : SectionBoxes) ctx.view.enabled[static_cast<std::size_t>(ctx.field(box))] = !rect;
    for (const char* box : {"TxtWidth_b", "TxtDepth_d"})
        ctx.view.visible[static_cast<std::size_t>(ctx.field(box))] = rect;
    return Reply{rect ? "TxtWidth_b" : "TxtArea"};
}

// Section values and moduli the boxes carry: written so that they read back as the very
// same number, since OK stores what the boxes hold (15 digits turned a G of
// 10416666.666666668 into 10416666.6666667, four decimals made small sections stiffer).
std::string exactText(double v) { return common::shortestDecimal(v, 17); }

// A, I and J of the rectangle in the dimension boxes, at full precision from the one
// section formula that the import and the generator use too.
void computeSection(EditorContext& ctx)
{
    std::string& width = ctx.entry("TxtWidth_b");
    std::string& depth = ctx.entry("TxtDepth_d");
    const std::string& sketchB = ctx.view.labels["LblSketchB"];
    const std::string& sketchD = ctx.view.labels["LblSketchD"];
    double b = 0, d = 0;
    if (!width.empty() && width.front() == '/' && boxValue(sketchB) > 0) {
        b = boxValue(sketchB);
        d = boxValue(sketchD);
        width = sketchB;
    } else if (!depth.empty() && depth.front() == '/' && boxValue(sketchD) > 0) {
        b = boxValue(sketchB);
        d = boxValue(sketchD);
        depth = sketchD;
    } else {
        b = std::abs(boxValue(width));
        d = std::abs(boxValue(depth));
        ctx.entry("TxtArea").clear();
        ctx.entry("TxtInertia").clear();
    }
    const store::RectangleSection section = store::rectangleSection(b, d);
    if (b * d > 0) {
        ctx.entry("TxtArea") = exactText(section.A);
        ctx.entry("TxtInertia") = exactText(section.I);
    }
    ctx.entry("TxtJtorsion").clear();
    showSketch(ctx, b, d, d >= b);
    // Without "Include Torsion" J = 0: the torsional stiffness is neglected.
    if (b * d > 0) ctx.entry("TxtJtorsion") = ctx.view.flags["ChkIncludeJ"] ? exactText(section.J) : "0";
}

std::string dimensionText(double v) { return valueText(v); }

} // namespace

EditorDescription materialsEditor(const store::AppState& s)
{
    const std::string& F = s.Control.ForceUnit;
    const std::string& L = s.Control.LengthUnit;
    const std::string modulus = "(" + F + "/" + L + "^2)";
    const std::string area = "(" + L + "^2)";
    const std::string inertia = "(" + L + "^4)";
    EditorDescription d;
    d.id = ui::WindowId::Materials;
    d.form = "FrmMaterialGrid";
    d.caption = "Material Properties for Beam Grid Element";
    d.item = ItemKind::MaterialSet;
    Field width = valueBox("TxtWidth_b", "", "b =", s, L);
    Field depth = valueBox("TxtDepth_d", "", "d =", s, L);
    for (Field* f : {&width, &depth}) {
        f->role = Field::Role::Dimension;
        f->slashCopy = false; // the section computation takes the last dimensions
        f->toolTip = "Press slash (/) to copy the old data";
    }
    d.fields = {itemBox("TxtMatSet", "LblMatSet", "Set", s),
                valueBox("TxtEmodulus", "LblEmodulus", "E-Modulus", s, modulus, "LblUnit_E"),
                valueBox("TxtGmodulus", "LblGmodulus", "G-Modulus", s, modulus, "LblUnit_G"),
                valueBox("TxtArea", "LblArea", "Area", s, area, "LblUnit_A"),
                valueBox("TxtInertia", "LblInertia", "Inertia (Iy)", s, inertia, "LblUnit_I"),
                valueBox("TxtJtorsion", "LblJtorsion", "J-Torsion", s, inertia, "LblUnit_J"),
                width,
                depth,
                elementListBox(">List of Elements having the same Set :", 60)};
    d.toggles = {{"OptRecSection", "&Rectangular", "SECTION", true},
                 {"OptGenSection", "&General", "SECTION", true},
                 {"ChkIncludeJ", "Include &Torsion", "FraGetDimension", false}};
    d.info = {{"LblSketchB", "", "FraGetDimension"}, {"LblSketchD", "", "FraGetDimension"}};
    d.okButton = "CmdOKMaterialGrid";
    d.closeButton = "CmdCloseMaterialGrid";
    d.viewFirst = ViewFirst::ItemAndList;
    d.okNeedsList = true;
    d.recallKeepsSeries = false;
    d.invalidItem = "Invalid material set no. or Out of range.";
    d.maximumText = "==> Maximum material sets = ";
    Listing sets{"CmdViewMaterial",
                 "CdmPrtMaterial",
                 "&View Materials",
                 "&Print Materials",
                 "> Material Data",
                 [](const store::AppState& st) {
                     const std::string mod = "(" + st.Control.ForceUnit + "/" + st.Control.LengthUnit + "^2)";
                     return std::vector<std::string>{
                         "  Set  E-modulus       Area    Inertia  G-modulus  J-Torsion   Section",
                         rightAlign(mod, 16) + rightAlign("(" + st.Control.LengthUnit + "^2)", 11) +
                             rightAlign("(" + st.Control.LengthUnit + "^4)", 11) + rightAlign(mod, 11) +
                             rightAlign("(" + st.Control.LengthUnit + "^4)", 11) + rightAlign("BxD   ", 11)};
                 },
                 72,
                 [](const store::AppState& st) {
                     const store::MaterialsView<> m(st.RealStore, 0, st.Control.MaterialSetCount);
                     std::vector<std::string> lines;
                     for (int set = 1; set <= st.Control.MaterialSetCount; ++set) {
                         std::string line = itemField(set);
                         for (int f = 1; f <= store::AnalysisMaterialValues; ++f)
                             line += rightAlign(common::scientific(m(set, f)), 11);
                         line += m.value(set, store::SectionKind) == 1.0
                                     ? "    " + dimensionText(m.value(set, store::WidthB)) + "x" +
                                           dimensionText(m.value(set, store::DepthD))
                                     : "    ----";
                         lines.push_back(line);
                     }
                     return lines;
                 }};
    Listing assigned{"CmdViewSetID",
                     "CmdPrtSetID",
                     "Vie&w Set no.",
                     "Prin&t Set no.",
                     "> Assigned Material Set",
                     [](const store::AppState&) { return std::vector<std::string>{" Elem    MatSetNo"}; },
                     18,
                     [](const store::AppState& st) {
                         const store::ElementsView<> el(st.IntStore, 0, st.Control.ElementCount);
                         std::vector<std::string> lines;
                         for (int e = 1; e <= st.Control.ElementCount; ++e)
                             lines.push_back(itemField(e) + integerColumn(el.materialSet(e), 9));
                         return lines;
                     }};
    d.listings = {sets, assigned};
    d.saves = {
        {store::FileSlot::Elements, ".elem", store::IntsFrom1, store::IntsPerElement, ItemKind::Element},
        {store::FileSlot::Materials, ".mate", store::RealsFrom1, store::RealsPerMaterialSet, ItemKind::MaterialSet}};

    d.loaded = [](EditorContext& ctx) {
        chooseSection(ctx, true);
        ctx.view.flags["ChkIncludeJ"] = false;
        showSketch(ctx, 0, 0, true);
    };
    d.flagChanged = [](EditorContext& ctx, const std::string& flag, bool on) -> std::optional<Reply> {
        if (flag == "OptRecSection" && on) return chooseSection(ctx, true);
        if (flag == "OptGenSection" && on) return chooseSection(ctx, false);
        if (flag == "ChkIncludeJ" && rectangular(ctx)) computeSection(ctx);
        return std::nullopt;
    };
    d.fieldChanged = [](EditorContext& ctx, int field) -> std::optional<Reply> {
        if (field == ctx.field("TxtWidth_b") || field == ctx.field("TxtDepth_d")) computeSection(ctx);
        return std::nullopt;
    };
    d.recall = [](EditorContext& ctx, int set) -> std::optional<Reply> {
        const auto m = materials(ctx.state);
        bool any = false;
        for (int f = 1; f <= store::AnalysisMaterialValues; ++f) any = any || m(set, f) != 0.0;
        if (!any) return std::nullopt;
        ctx.previous("TxtMatSet") = std::to_string(set);
        ctx.previous("TxtEmodulus") = valueText(m.value(set, store::ModulusE));
        ctx.previous("TxtArea") = valueText(m.value(set, store::Area));
        ctx.previous("TxtInertia") = valueText(m.value(set, store::Inertia));
        ctx.previous("TxtGmodulus") = valueText(m.value(set, store::ModulusG));
        ctx.previous("TxtJtorsion") = valueText(m.value(set, store::TorsionJ));
        ctx.view.flags["ChkIncludeJ"] = m.value(set, store::TorsionJ) != 0.0;
        ctx.entry("TxtEmodulus") = exactText(m.value(set, store::ModulusE));
        ctx.entry("TxtGmodulus") = exactText(m.value(set, store::ModulusG));
        if (m.value(set, store::SectionKind) != 1.0) return chooseSection(ctx, false);
        ctx.entry("TxtWidth_b").clear();
        ctx.entry("TxtDepth_d").clear();
        auto r = chooseSection(ctx, true);
        const double b = m.value(set, store::WidthB), dd = m.value(set, store::DepthD);
        showSketch(ctx, b, dd, b <= dd);
        return r;
    };
    d.store = [](EditorContext& ctx, int set) {
        const auto m = materials(ctx.state);
        m.value(set, store::ModulusE) = ctx.value("TxtEmodulus");
        m.value(set, store::Area) = ctx.value("TxtArea");
        m.value(set, store::Inertia) = ctx.value("TxtInertia");
        m.value(set, store::ModulusG) = ctx.value("TxtGmodulus");
        m.value(set, store::TorsionJ) = ctx.value("TxtJtorsion");
        const bool rect = rectangular(ctx);
        m.value(set, store::SectionKind) = rect ? 1.0 : 0.0;
        m.value(set, store::WidthB) = rect ? std::abs(ctx.value("TxtWidth_b")) : 0.0;
        m.value(set, store::DepthD) = rect ? std::abs(ctx.value("TxtDepth_d")) : 0.0;
    };
    d.applyToElement = [](EditorContext& ctx, int e) {
        elements(ctx.state).materialSet(e) = boxInteger(ctx.entry("TxtMatSet"));
    };
    d.applyToAll = [](EditorContext& ctx) {
        const auto el = elements(ctx.state);
        const int set = boxInteger(ctx.entry("TxtMatSet"));
        for (int e = 1; e <= ctx.state.Control.ElementCount; ++e) el.materialSet(e) = set;
    };
    d.cleared = [](EditorContext& ctx) { showSketch(ctx, 0, 0, ctx.view.flags["PicRec1"]); };
    d.accepted = [](EditorContext& ctx) {
        // Further sets of the same material need only their section.
        const auto m = materials(ctx.state);
        const int set = boxInteger(ctx.previous("TxtMatSet"));
        ctx.entry("TxtEmodulus") = exactText(m.value(set, store::ModulusE));
        ctx.entry("TxtGmodulus") = exactText(m.value(set, store::ModulusG));
        const double b = m.value(set, store::WidthB), dd = m.value(set, store::DepthD);
        showSketch(ctx, b, dd, b <= dd);
    };
    return d;
}

} // namespace vkr::input
