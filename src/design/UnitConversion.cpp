#include "design/UnitConversion.h"

#include "common/Numbers.h"

namespace vkr::design {

namespace {

struct Factor {
    const char* name;
    double value;
};

double factorOf(std::string_view unit, std::initializer_list<Factor> table)
{
    const std::string upper = common::toUpper(unit);
    for (const auto& f : table)
        if (upper == f.name) return f.value;
    return 1.0;
}

} // namespace

double ConvLengthToCm(double x, std::string_view lengthUnit)
{
    return x * factorOf(lengthUnit, {{"MM", 0.1}, {"CM", 1.0}, {"M", 100.0}, {"IN", 2.54}, {"FT", 30.48}});
}

double ConvLengthToM(double x, std::string_view lengthUnit)
{
    return x * factorOf(lengthUnit, {{"MM", 0.001}, {"CM", 0.01}, {"M", 1.0}, {"IN", 0.0254}, {"FT", 0.3048}});
}

double ConvForceToKg(double x, std::string_view forceUnit)
{
    return x * factorOf(forceUnit,
                        {{"KG", 1.0}, {"TON", 1000.0}, {"N", 0.1}, {"KN", 100.0}, {"LB", 0.453}, {"KIP", 453.0}});
}

double ConvMomentToKgM(double x, std::string_view forceUnit, std::string_view lengthUnit)
{
    return ConvLengthToM(ConvForceToKg(x, forceUnit), lengthUnit);
}

} // namespace vkr::design
