#include "design/DesignPrintout.h"

#include "common/Numbers.h"

namespace vkr::design {

namespace {

const std::string B10(10, ' ');
const std::string B8(8, ' ');
const std::string B4(4, ' ');
const std::string Rule = B10 + std::string(72, '-');

} // namespace

std::vector<std::string> generalPrintHead(const DesignConstantTexts& t)
{
    return {
        "",
        "> GENERAL RC BEAM DESIGN",
        "",
        B10 + "n  = " + t.Lbl_n + B8 + "Factor = " + t.factorText,
        B10 + "Fc ' = " + t.LblFcpi + " ksc" + B8 + "Fc = " + t.LblFc + " ksc",
        B10 + "Fs = " + t.LblFs + " ksc" + B8 + "Fv = " + t.LblFv + " ksc",
        B10 + "k = " + t.Lbl_k + B8 + "j = " + t.Lbl_j + B8 + "k ' = " + t.Lbl_kpi.value_or(""),
        B10 + "R = " + t.Lbl_R + " ksc" + B4 + "Mc = " + t.Lbl_Mc + " kg-m" + B4 + "Vc = " + t.Lbl_Vc + " kg",
        "",
    };
}

std::vector<std::string> generalPrintBody(const GeneralPrintFields& f, const SectionDesignResult& r)
{
    using common::blankLed;
    using common::leadingNumber;
    const double halfDepth = (leadingNumber(f.depthText) - leadingNumber(f.coverText)) / 2.0;
    return {
        Rule,
        B10 + "Beam (B x D) = " + f.widthText + " x " + f.depthText + " cm" + B8 + "d ' = " + f.coverText + " cm",
        B10 + "T = " + blankLed(leadingNumber(f.tText)) + " kg-m" + B8 + "V = " + blankLed(leadingNumber(f.vText)) +
            " kg" + B8 + "M = " + blankLed(leadingNumber(f.mText)) + " kg-m",
        B10 + "Steel required (sq.cm) :  Ast = " + twoDecimals(r.Ast) + B8 + "Asc = " + twoDecimals(r.Asc),
        B10 + "Stirrup Spacing (cm) : RB6 = " + r.spacingText[0] + B8 + "RB9 = " + r.spacingText[1],
        std::string(45, ' ') + "RB12 = " + r.spacingText[2] + B8 + "d/2 = " + common::shortestDecimal(halfDepth),
        Rule,
        "",
    };
}

} // namespace vkr::design
