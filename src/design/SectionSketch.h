#pragma once
#include "design/BarSelection.h"
#include "design/DesignCriteria.h"
#include "store/PrintState.h"
#include "ui/Canvas.h"

#include <string>

namespace vkr::design {

// A frame in twips: the picture's place in its window, or the sketch's place on paper.
struct SketchFrame {
    double left = 0, top = 0, width = 0, height = 0;
};

enum class SketchOutput { Screen, Printer };

// Where each window puts its picture, normally and enlarged (2.5 times the size).
SketchFrame screenFrame(DesignWindow window, bool enlarged);
// The analysed-beam windows hide their "Member Forces" frame under the enlarged picture.
bool hidesMemberForces(DesignWindow window, bool enlarged);

// Lines printed for a design just before its sketch: the head block plus the 8 body
// lines (general), the head block plus the 9 body lines (single section), or the 10
// lines of the element's block (all sections).
int linesBeforeSketch(DesignWindow window, int headCount);
// The sketch on paper stands to the right of those lines: left edge at 7200 twips, top
// `linesBefore` lines above the printer's current line.
SketchFrame printerFrame(DesignWindow window, const store::PrintState& print, int linesBefore);

// What the sketch shows. The counts come from the bar selection of the run; the areas
// are the governing ones, written when a face has no chosen bar.
struct SketchInput {
    double B = 0, D = 0;        // cm
    double M = 0, V = 0, T = 0; // only whether any is non-zero matters
    int caseChoice = CaseBottomAst;
    int tensionBar = 0, compressionBar = 0; // 0 none, 1..5
    int steelChoice = 2;                    // 1 (fs 1200) labels plain bars -RB
    float Ast = 0, Asc = 0;
    BarSelection bars = emptyBarSelection();
    std::string StirrupNote;
    // Printed caption under the section. General and single-section windows: the B and
    // D texts as typed; single-section and all-sections windows: element and position.
    std::string widthText, depthText;
    std::string elementText, positionText;
};

// Whether the sketch is shown at all: not when B or D is 0 (or less), nor when M, V and
// T are all 0.
bool sketchShown(double B, double D, double M, double V, double T);

// Layout rules that the drawing and the tests share.
int barsPerLayer(double B, int barChoice); // 1 for "None"
std::string barText(const SketchInput& in, bool tensionFace);

// Draws the section: outline, stirrup, the bars of both faces in layers with their
// texts, and the stirrup note. On the screen the canvas is the picture (origin at its
// top-left corner, cleared first); on the printer the frame is placed on the page and the
// section caption is added. Returns false, drawing nothing, when the sketch is not shown.
bool DisplayNoAscAst(ui::Canvas& canvas, DesignWindow window, SketchOutput output, const SketchFrame& frame,
                     const SketchInput& in);

} // namespace vkr::design
