#include "design/SectionSketch.h"

#include "common/Numbers.h"
#include "design/DesignConstants.h"

#include <algorithm>
#include <cmath>

namespace vkr::design {

namespace {

constexpr ui::Rgb Purple = 0x800080;

// Detailing of the sketch, in cm.
constexpr double SideCover = 4.0;
constexpr double ClearSpacing = 4.5;
constexpr double LayerPitch = 5.0;
constexpr double StirrupInset = 3.0;

struct Layout {
    double s = 0;        // twips per cm
    double w = 0, h = 0; // section size in twips
    double left = 0, right = 0, top = 0, bottom = 0;
    double r = 30;                    // bar radius
    double xL = 0, span = 0;          // bar centres of a layer run from xL to xL + span
    double topRow = 0, bottomRow = 0; // outer layers
};

double barRadius(DesignWindow window, SketchOutput output, const SketchInput& in)
{
    if (in.tensionBar == 0 && in.compressionBar == 0) return 50;
    if (window == DesignWindow::AllSections && in.B > 0) {
        // Narrow or flat sections on the small all-sections frame get smaller dots.
        const bool deep = in.D / in.B > 3;
        const bool flat = in.D > 0 && in.B / in.D > 4;
        if (output == SketchOutput::Printer ? deep : (deep || flat)) return 20;
    }
    return 30;
}

Layout layoutOf(DesignWindow window, SketchOutput output, const SketchFrame& frame, const SketchInput& in)
{
    Layout l;
    const bool printer = output == SketchOutput::Printer;
    const double ox = printer ? frame.left : 0.0, oy = printer ? frame.top : 0.0;
    const double W = frame.width, H = frame.height;
    const double B = in.B > 0 ? in.B : 1.0, D = in.D > 0 ? in.D : 1.0;
    // The section fits 0.52 W by 0.68 H inside a drawing area 0.65 W wide; the rest of
    // the frame's width carries the stirrup note.
    l.s = std::min(0.52 * W / B, 0.68 * H / D);
    l.w = B * l.s;
    l.h = D * l.s;
    l.left = ox + (0.65 * W - l.w) / 2.0;
    l.bottom = oy + (H - l.h) / 2.0 + l.h;
    l.right = l.left + l.w;
    l.top = l.bottom - l.h;
    l.r = barRadius(window, output, in);
    const double inset = StirrupInset * l.s;
    l.xL = l.left + inset + 1.5 * l.r;
    const double xR = l.right - inset - 1.5 * l.r;
    l.span = xR - l.xL;
    l.topRow = l.top + inset + 1.5 * l.r;
    l.bottomRow = l.bottom - inset - 1.5 * l.r;
    return l;
}

void drawFace(ui::Canvas& canvas, SketchOutput output, const Layout& l, const SketchInput& in, bool topFace,
              bool tension)
{
    const int choice = tension ? in.tensionBar : in.compressionBar;
    const int perLayer = barsPerLayer(in.B, choice);
    const int count = choice == 0 ? 1 : chosenBarCount(tension ? in.bars.ast : in.bars.asc, choice);
    const ui::Rgb color =
        tension ? ui::colors::Blue : (output == SketchOutput::Printer ? ui::colors::DarkRed : ui::colors::Red);
    const std::string text = barText(in, tension);
    canvas.setColor(color);
    canvas.setLineWidth(1);

    const int layers = count / perLayer + 1;
    int placed = 0;
    for (int i = 1; i <= layers; ++i) {
        const int m = i < layers ? perLayer : count - placed;
        if (m <= 0) continue; // the last layer may be empty: nothing to draw there
        const double offset = (i - 1) * LayerPitch * l.s;
        const double y = topFace ? l.topRow + offset : l.bottomRow - offset;
        for (int k = 1; k <= m; ++k) {
            const double x = m == 1 ? l.xL + l.span / 2.0 : l.xL + (k - 1) * l.span / (m - 1);
            canvas.circle(x, y, l.r, true, color);
        }
        placed += m;
        const double tx = l.left + l.w / 2.0 - canvas.textWidth(text) / 2.0;
        canvas.text(tx, topFace ? l.top - 250.0 : l.bottom + 30.0, text);
    }
}

void centred(ui::Canvas& canvas, const Layout& l, double y, const std::string& text)
{
    canvas.text(l.left + l.w / 2.0 - canvas.textWidth(text) / 2.0, y, text);
}

} // namespace

SketchFrame screenFrame(DesignWindow window, bool enlarged)
{
    switch (window) {
    case DesignWindow::General:
        return enlarged ? SketchFrame{4000, 500, 6000, 5137.5} : SketchFrame{6600, 4140, 2400, 2055};
    case DesignWindow::SingleSection:
        return enlarged ? SketchFrame{5000, 500, 6000, 5137.5} : SketchFrame{6600, 5400, 2400, 2055};
    case DesignWindow::AllSections:
        return enlarged ? SketchFrame{5000, 1450, 6000, 5000} : SketchFrame{6600, 6285, 2400, 2000};
    }
    return {};
}

bool hidesMemberForces(DesignWindow window, bool enlarged) { return enlarged && window != DesignWindow::General; }

int linesBeforeSketch(DesignWindow window, int headCount)
{
    switch (window) {
    case DesignWindow::General: return headCount + 8;
    case DesignWindow::SingleSection: return headCount + 9;
    case DesignWindow::AllSections: return 10;
    }
    return 0;
}

SketchFrame printerFrame(DesignWindow window, const store::PrintState& print, int linesBefore)
{
    SketchFrame f;
    f.left = 7200;
    f.top = static_cast<double>(print.PrintTop) + static_cast<double>(print.PrintLineOffset) -
            linesBefore * static_cast<double>(print.PrintLineHeight);
    if (window == DesignWindow::AllSections) f.width = 2592, f.height = 1584;
    else f.width = 3168, f.height = 2880;
    return f;
}

bool sketchShown(double B, double D, double M, double V, double T)
{
    if (!(B > 0) || !(D > 0)) return false;
    return M != 0 || V != 0 || T != 0;
}

int barsPerLayer(double B, int barChoice)
{
    if (barChoice < 1 || barChoice > 5) return 1;
    const double clear = B - 2.0 * SideCover;
    const double pitch = ClearSpacing + MainBars[static_cast<std::size_t>(barChoice - 1)].spacingWidth;
    if (clear > pitch) return static_cast<int>(std::floor(clear / pitch)) + 1;
    return 2;
}

std::string barText(const SketchInput& in, bool tensionFace)
{
    const int choice = tensionFace ? in.tensionBar : in.compressionBar;
    if (choice < 1 || choice > 5)
        return std::string(tensionFace ? "Ast = " : "Asc = ") + twoDecimals(tensionFace ? in.Ast : in.Asc) + " cm^2";
    const BarCount& c = (tensionFace ? in.bars.ast : in.bars.asc)[static_cast<std::size_t>(choice - 1)];
    const char* type = in.steelChoice == 1 ? "-RB" : "-DB";
    return c.countText + type + MainBars[static_cast<std::size_t>(choice - 1)].literal +
           common::pictureFormat(c.provided, "#0.00");
}

bool DisplayNoAscAst(ui::Canvas& canvas, DesignWindow window, SketchOutput output, const SketchFrame& frame,
                     const SketchInput& in)
{
    if (!sketchShown(in.B, in.D, in.M, in.V, in.T)) return false;
    const bool printer = output == SketchOutput::Printer;
    if (!printer) canvas.clear();
    canvas.setFont("Arial", printer ? 9 : 8, false);
    const Layout l = layoutOf(window, output, frame, in);

    canvas.setLineWidth(printer ? 4 : 2);
    canvas.setColor(printer ? ui::colors::Black : ui::colors::DarkBlue);
    canvas.rect(l.left, l.bottom, l.right, l.top);
    const double inset = StirrupInset * l.s;
    canvas.setLineWidth(printer ? 3 : 1);
    canvas.setColor(Purple);
    canvas.rect(l.left + inset, l.bottom - inset, l.right - inset, l.top + inset);

    const bool topIsTension = in.caseChoice == CaseTopAst;
    drawFace(canvas, output, l, in, true, topIsTension);
    drawFace(canvas, output, l, in, false, !topIsTension);

    const double lineHeight = canvas.textHeight("Stirrup");
    if (printer) {
        canvas.setColor(ui::colors::Black);
        const double below = l.bottom + 30.0;
        switch (window) {
        case DesignWindow::General:
            centred(canvas, l, below + 2 * lineHeight, "Beam : " + in.widthText + " x " + in.depthText);
            break;
        case DesignWindow::SingleSection:
            centred(canvas, l, below + 2 * lineHeight, in.widthText + " x " + in.depthText);
            centred(canvas, l, below + 3 * lineHeight, "Elem " + in.elementText + " @ " + in.positionText + " m");
            break;
        case DesignWindow::AllSections:
            centred(canvas, l, below + lineHeight,
                    singleText(static_cast<float>(in.B)) + " x " + singleText(static_cast<float>(in.D)) + " : Elem " +
                        in.elementText + " @ " + in.positionText + " m");
            break;
        }
    }

    canvas.setColor(printer ? ui::colors::Black : Purple);
    const double y = l.bottom - (l.h / 2.0 + lineHeight);
    canvas.text(l.right + 3.0 * l.r, y, "Stirrup");
    canvas.text(l.right + l.r, y + lineHeight, in.StirrupNote);
    return true;
}

} // namespace vkr::design
