// The node editors: coordinates (interpolated series) and boundary codes (copied series).
#include "input/EditorFields.h"

#include "common/Numbers.h"
#include "store/ModelViews.h"

namespace vkr::input {

using common::rightAlign;

namespace {

store::CoordinatesView<double> coordinates(store::AppState& s)
{
    return store::coordinatesIn(s.RealStore, s.Control.NodeCount);
}
store::NodeDofView<std::int32_t> codes(store::AppState& s) { return store::nodeDofIn(s.IntStore, s.Control.NodeCount); }

const char* const CoordinateBoxes[] = {"TxtXcoor", "TxtYcoor"};
const char* const BoundaryBoxes[] = {"CboZboun", "CboRotXboun", "CboRotYboun"};

} // namespace

EditorDescription coordinatesEditor(const store::AppState& s)
{
    const std::string unit = "(" + s.Control.LengthUnit + ")";
    EditorDescription d;
    d.id = ui::WindowId::Coordinates;
    d.form = "FrmCoor";
    d.caption = "Coordinate Data";
    d.item = ItemKind::Node;
    d.fields = {itemBox("TxtNodeNo", "LblNodeNo", "Node", s),
                valueBox("TxtXcoor", "LblXcoor", "X-Coor.", s, unit, "LblUnit_X"),
                valueBox("TxtYcoor", "LblYcoor", "Y-Coor.", s, unit, "LblUnit_Y"),
                incrementBox("TxtNodeGen", "LblNodeGen", "Node_Gen.", s, NodalGenerationRefused)};
    d.okButton = "CmdOKCoor";
    d.closeButton = "CmdCloseCoor";
    nodeItemCheck(d);
    d.listings = {
        {"CmdViewCoor", "CdmPrtCoor", "&View data", "&Print data", "> Coordinate Data",
         [](const store::AppState& st) {
             const std::string u = "(" + st.Control.LengthUnit + ")";
             return std::vector<std::string>{" Node      X-Coor      Y-Coor", rightAlign(u, 17) + rightAlign(u, 12)};
         },
         30,
         [](const store::AppState& st) {
             const store::CoordinatesView<> c(st.RealStore, 0, st.Control.NodeCount);
             std::vector<std::string> lines;
             for (int n = 1; n <= st.Control.NodeCount; ++n)
                 lines.push_back(itemField(n) + valueColumn(c.x(n), "###0.00", 12) +
                                 valueColumn(c.y(n), "###0.00", 12));
             return lines;
         }}};
    d.saves = {{store::FileSlot::Coordinates, ".coor", store::RealsFrom1, store::CoordsPerNode, ItemKind::Node}};
    d.recall = [](EditorContext& ctx, int n) -> std::optional<Reply> {
        const auto c = coordinates(ctx.state);
        if (c.x(n) == 0.0 && c.y(n) == 0.0) return std::nullopt;
        ctx.previous("TxtNodeNo") = std::to_string(n);
        ctx.previous("TxtXcoor") = valueText(c.x(n));
        ctx.previous("TxtYcoor") = valueText(c.y(n));
        return std::nullopt;
    };
    d.store = [](EditorContext& ctx, int b) {
        const auto c = coordinates(ctx.state);
        c.x(b) = ctx.value("TxtXcoor");
        c.y(b) = ctx.value("TxtYcoor");
    };
    d.generate = [](EditorContext& ctx, int a, int, int m, int step) -> std::optional<Reply> {
        const auto c = coordinates(ctx.state);
        for (int f = 0; f < store::CoordsPerNode; ++f) {
            const double va = ctx.previousValue(CoordinateBoxes[f]);
            const double vb = ctx.value(CoordinateBoxes[f]);
            for (int i = 1; i <= m; ++i) c(a + step * i, f + 1) = va + (vb - va) / m * i;
        }
        return std::nullopt;
    };
    return d;
}

EditorDescription boundaryEditor(const store::AppState& s)
{
    EditorDescription d;
    d.id = ui::WindowId::Boundary;
    d.form = "FrmBoun3dof";
    d.caption = "Boundary Data";
    d.item = ItemKind::Node;
    const std::vector<std::string> choices{"Locked", "Free", " "};
    d.fields = {itemBox("TxtNodeNo", "LblNodeNo", "Node", s), codeBox("CboZboun", "LblZboun", "Z-Boun", choices),
                codeBox("CboRotXboun", "LblRotXboun", "X-Rotation", choices),
                codeBox("CboRotYboun", "LblRotYboun", "Y-Rotation", choices),
                incrementBox("TxtNodeGen", "LblNodeGen", "Node_Gen.", s, NodalGenerationRefused)};
    d.okButton = "CmdOKBoun";
    d.closeButton = "CmdCloseBoun";
    nodeItemCheck(d);
    d.listings = {
        {"CmdViewBoun3dof", "CmdPrtBoun3dof", "&View data", "&Print data", ">Boundary Data",
         [](const store::AppState&) { return std::vector<std::string>{" Node      Z-Boun      X-Rotn      Y-Rotn"}; },
         42,
         [](const store::AppState& st) {
             const store::NodeDofView<const std::int32_t> c(st.IntStore, 0, st.Control.NodeCount);
             std::vector<std::string> lines;
             for (int n = 1; n <= st.Control.NodeCount; ++n) {
                 if (c(n, 1) != 1 && c(n, 2) != 1 && c(n, 3) != 1) continue;
                 std::string line = itemField(n);
                 for (int dof = 1; dof <= store::DofPerNode; ++dof) line += rightAlign(c(n, dof) == 1 ? "L" : "F", 12);
                 lines.push_back(line);
             }
             return lines;
         }}};
    d.saves = {{store::FileSlot::Boundary, ".boun", store::IntsFrom1, store::DofPerNode, ItemKind::Node}};
    d.recall = [](EditorContext& ctx, int n) -> std::optional<Reply> {
        const auto c = codes(ctx.state);
        if (c(n, 1) == 0 && c(n, 2) == 0 && c(n, 3) == 0) return std::nullopt;
        ctx.previous("TxtNodeNo") = std::to_string(n);
        for (int dof = 1; dof <= store::DofPerNode; ++dof)
            ctx.previous(BoundaryBoxes[dof - 1]) = c(n, dof) == 1 ? "L" : "F";
        return std::nullopt;
    };
    d.store = [](EditorContext& ctx, int b) {
        const auto c = codes(ctx.state);
        for (int dof = 1; dof <= store::DofPerNode; ++dof)
            c(b, dof) = ctx.entry(BoundaryBoxes[dof - 1]) == "Locked" ? 1 : 0;
    };
    d.generate = [](EditorContext& ctx, int a, int b, int m, int step) -> std::optional<Reply> {
        const auto c = codes(ctx.state);
        for (int i = 1; i <= m; ++i) {
            const int node = a + step * i;
            if (node == b) continue;
            for (int dof = 1; dof <= store::DofPerNode; ++dof)
                c(node, dof) = ctx.previous(BoundaryBoxes[dof - 1]) == "L" ? 1 : 0;
        }
        return std::nullopt;
    };
    d.copyToPrevious = [](EditorContext& ctx) {
        ctx.previous("TxtNodeNo") = valueText(ctx.value("TxtNodeNo"));
        for (const char* box : BoundaryBoxes) ctx.previous(box) = ctx.entry(box) == "Locked" ? "L" : "F";
        ctx.previous("TxtNodeGen") = valueText(ctx.value("TxtNodeGen"));
    };
    return d;
}

} // namespace vkr::input
