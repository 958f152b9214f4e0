#include "graphics/ShowGeometry.h"

#include "graphics/GeometryDrawing.h"
#include "graphics/GraphicsModel.h"
#include "graphics/Projection.h"

namespace vkr::graphics {

namespace {
constexpr int PreviewMargin = 1000;
}

void ShowGeometry(const store::AppState& s, ui::Canvas& picture, const PreviewOptions& options,
                  bool clearFirst) noexcept
{
    try {
        if (clearFirst) picture.clear();
        const GraphicsModel model = readPreviewModel(s);
        if (model.nodeCount() == 0) return;
        const int sw = static_cast<int>(picture.innerWidth());
        const int sh = static_cast<int>(picture.innerHeight());
        // The plan view: model X and Y taken as they are.
        const Fit fit = FindMaxMinCoor(model.coords, sw, sh, PreviewMargin);
        Plotter plotter(&picture);
        GeometryOptions o;
        o.symbols = options.symbol;
        o.nodeNumbers = options.node;
        o.elementNumbers = options.element;
        o.setNumbers = options.set;
        o.hingesAlways = true;
        drawGeometry(plotter, model, ScreenFrame(fit.base, nullptr), o);
    } catch (...) {
        // The preview is a convenience: whatever was drawn stays, the rest is left out.
    }
}

} // namespace vkr::graphics
