#pragma once
#include <string_view>

// Analysis results come in the project's units; all design arithmetic is in kg, cm and
// kg-m. Unit names are compared without regard to case; a name outside the table
// converts with factor 1. The force factors are deliberately round (1 N = 0.1 kg,
// 1 kip = 453 kg): the design tables were built on them.
namespace vkr::design {

double ConvLengthToCm(double x, std::string_view lengthUnit);
double ConvLengthToM(double x, std::string_view lengthUnit);
double ConvForceToKg(double x, std::string_view forceUnit);

// Moment or torsion (force x length) to kg-m: ConvForceToKg, then ConvLengthToM.
double ConvMomentToKgM(double x, std::string_view forceUnit, std::string_view lengthUnit);

} // namespace vkr::design
