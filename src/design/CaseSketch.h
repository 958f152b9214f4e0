#pragma once
#include "ui/Canvas.h"

namespace vkr::design {

// The size the "Case" sketch is drawn for, in twips; the picture magnifies it to its box.
inline constexpr double CaseSketchWidth = 2400, CaseSketchHeight = 1800;

// Where the four values of a case sketch stand on it, in twips: B centred above its
// dimension line (the point is the text's bottom centre), D and d' to the right of theirs
// and M to the left of its arrow (the points are the middle of the text's near edge).
struct CaseSketchPlaces {
    double Bx, By, Dx, Dy, DpiX, DpiY, Mx, My;
};
CaseSketchPlaces caseSketchPlaces(bool tensionTop);

// One "Case" sketch: the rectangular section with its tension face (a heavy line and the
// tension bars), the width B measured above it, the depth D and the cover d' of the bars
// measured at the right, and the moment M turning at the left (counter-clockwise for
// tension at the top, clockwise for tension at the bottom, as on the left face of a cut).
// The values themselves are written by the window at `caseSketchPlaces`.
void drawCaseSketch(ui::Canvas& canvas, bool tensionTop);

} // namespace vkr::design
