#pragma once
#include "design/DesignCriteria.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vkr::design {

// Working-stress constants of one design run. The integer and single-precision fields
// are stored as such before the next one is derived, so every later step sees the
// rounded values (k, j and R come from the rounded fc and n).
struct DesignConstants {
    std::int32_t fcPrime = 0; // ksc
    float factor = 0;
    std::int32_t fc = 0; // ksc
    std::int32_t Es = SteelModulus;
    std::int32_t Ec = 0; // ksc
    std::int16_t n = 0;
    std::int32_t fs = 0, Fy = 0;
    std::int32_t fv = StirrupSteelStress;
    float k = 0, j = 0, R = 0;
    // With the section:
    float d = 0;      // cm
    float Mc = 0;     // kg-m, moment capacity of the singly reinforced section
    float kPrime = 0; // compression steel per unit of extra tension steel
    float Vc = 0;     // kg, shear carried by the concrete
    // False when d <= 0 or k = d'/d: k' then has no value and stays 0. It is negative
    // when k < d'/d (a section too shallow for compression steel).
    bool kPrimeDefined = false;
};

// Constants of the material choices only (fc' to R).
DesignConstants computeDesignConstants(const DesignCriteria& criteria);

// Constants of the choices and of a section B, D, d' in cm.
DesignConstants computeDesignConstants(const DesignCriteria& criteria, double B, double D, double cover);

// Texts of the "3. Design Parameter Information" labels.
struct DesignConstantTexts {
    std::string LblFcpi, LblFc, LblEs, LblFs, LblFv, LblEc, Lbl_n;
    std::string Lbl_k, Lbl_j, Lbl_R;
    // Empty when k' has no value (d <= 0): the label keeps what it showed before.
    std::optional<std::string> Lbl_kpi;
    std::string Lbl_Mc, Lbl_Vc;
    std::string factorText; // "#0.000", as the printouts write the factor
};

DesignConstantTexts designConstantTexts(const DesignConstants& c);

// Text of a single-precision value in its shortest form: single precision carries about
// seven digits, so 17.85f reads "17.85", not its double expansion.
std::string singleText(float value);
// The same with one blank before a non-negative value.
std::string singleTextBlankLed(float value);
// "#0.00" of a single-precision area or spacing.
std::string twoDecimals(float value);

} // namespace vkr::design
