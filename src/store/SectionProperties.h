#pragma once

// The section values of a solid rectangle, computed in one place so that a set typed in
// the material editor, imported from JSON or made by the generator stores the very same
// numbers (and so gives the very same results).
namespace vkr::store {

struct RectangleSection {
    double A = 0.0, I = 0.0, J = 0.0;
};

// A = b·d, I = b·d³/12 (bending in the vertical plane, d the depth) and the usual
// approximation of the torsion constant J = a·c³·(1/3 − 0.21·(c/a)·(1 − (c/a)⁴/12)), a the
// longer and c the shorter side; all 0 when either side is not positive. Full precision:
// rounding I to the editor's four decimals made a 0.2 × 0.4 m beam 3 % too stiff.
RectangleSection rectangleSection(double b, double d);

} // namespace vkr::store
