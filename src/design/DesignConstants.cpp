#include "design/DesignConstants.h"

#include "common/Numbers.h"

#include <cmath>

namespace vkr::design {

DesignConstants computeDesignConstants(const DesignCriteria& criteria)
{
    DesignConstants c;
    c.fcPrime = concreteStrength(criteria.concrete);
    c.factor = concreteFactor(criteria.factor);
    // 300 x 0.375 = 112.5 must give 112: ties go to the even neighbour.
    c.fc = common::roundHalfEven(static_cast<double>(c.fcPrime) * static_cast<double>(c.factor));
    c.Ec = common::roundHalfEven(15210.0 * std::sqrt(static_cast<double>(c.fcPrime)));
    c.n = static_cast<std::int16_t>(common::roundHalfEven(2.04e6 / static_cast<double>(c.Ec)));
    c.fs = allowableSteelStress(criteria.steel);
    c.Fy = yieldStrength(criteria.steel);
    c.fv = StirrupSteelStress;
    c.k = static_cast<float>(1.0 / (1.0 + static_cast<double>(c.fs) / (static_cast<double>(c.n) * c.fc)));
    c.j = static_cast<float>(1.0 - static_cast<double>(c.k) / 3.0);
    c.R = static_cast<float>(0.5 * c.fc * static_cast<double>(c.j) * static_cast<double>(c.k));
    return c;
}

DesignConstants computeDesignConstants(const DesignCriteria& criteria, double B, double D, double cover)
{
    DesignConstants c = computeDesignConstants(criteria);
    c.d = static_cast<float>(D - cover);
    const double d = c.d;
    c.Mc = static_cast<float>(static_cast<double>(c.R) * (B / 100.0) * d * d);
    c.kPrime = 0;
    c.kPrimeDefined = false;
    if (d > 0) {
        const double gap = static_cast<double>(c.k) - cover / d;
        if (gap != 0) {
            c.kPrime = static_cast<float>(0.5 * (1.0 - static_cast<double>(c.k)) / gap);
            c.kPrimeDefined = std::isfinite(c.kPrime);
            if (!c.kPrimeDefined) c.kPrime = 0;
        }
    }
    c.Vc = static_cast<float>(0.292 * std::sqrt(static_cast<double>(c.fcPrime)) * B * d);
    return c;
}

std::string singleText(float value) { return common::shortestDecimal(static_cast<double>(value), 7); }

std::string singleTextBlankLed(float value) { return (value < 0 ? "" : " ") + singleText(value); }

std::string twoDecimals(float value) { return common::pictureFormatSingle(value, "#0.00"); }

DesignConstantTexts designConstantTexts(const DesignConstants& c)
{
    DesignConstantTexts t;
    t.LblFcpi = std::to_string(c.fcPrime);
    t.LblFc = std::to_string(c.fc);
    t.LblEs = std::to_string(c.Es);
    t.LblFs = std::to_string(c.fs);
    t.LblFv = std::to_string(c.fv);
    t.LblEc = std::to_string(c.Ec);
    t.Lbl_n = std::to_string(c.n);
    t.Lbl_k = common::pictureFormatSingle(c.k, "#0.000");
    t.Lbl_j = common::pictureFormatSingle(c.j, "#0.000");
    t.Lbl_R = common::pictureFormatSingle(c.R, "#0.00");
    if (c.kPrimeDefined) t.Lbl_kpi = common::pictureFormatSingle(c.kPrime, "#0.000");
    t.Lbl_Mc = common::pictureFormatSingle(c.Mc, "#0");
    t.Lbl_Vc = common::pictureFormatSingle(c.Vc, "#0");
    t.factorText = common::pictureFormatSingle(c.factor, "#0.000");
    return t;
}

} // namespace vkr::design
