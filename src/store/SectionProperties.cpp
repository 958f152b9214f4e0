#include "store/SectionProperties.h"

#include <algorithm>

namespace vkr::store {

RectangleSection rectangleSection(double b, double d)
{
    RectangleSection s;
    if (!(b > 0.0) || !(d > 0.0)) return s;
    s.A = b * d;
    s.I = b * d * d * d / 12.0;
    const double a = std::max(b, d), c = std::min(b, d);
    const double r = c / a;
    s.J = a * c * c * c * (1.0 / 3.0 - 0.21 * r * (1.0 - r * r * r * r / 12.0));
    return s;
}

} // namespace vkr::store
