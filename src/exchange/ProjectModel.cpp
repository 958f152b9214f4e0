#include "exchange/ProjectModel.h"

#include <cmath>

namespace vkr::exchange {

RectangleProperties rectangleProperties(double b, double d)
{
    RectangleProperties p;
    p.A = b * d;
    p.I = b * d * d * d / 12.0;
    const double a = std::max(b, d), c = std::min(b, d);
    if (a > 0.0) p.J = a * c * c * c * (1.0 / 3.0 - 0.21 * (c / a) * (1.0 - std::pow(c / a, 4) / 12.0));
    return p;
}

} // namespace vkr::exchange
