#include "design/BarSelection.h"

#include "common/Numbers.h"

#include <cmath>

namespace vkr::design {

namespace {

BarCount countFor(float as, const MainBar& bar)
{
    BarCount c;
    // A negative or non-finite area cannot come from a design run; treat it as none.
    const double area = std::isfinite(as) && as > 0 ? static_cast<double>(as) : 0.0;
    const double bars = std::floor(area / bar.area) + 1.0;
    c.count = bars > 1.0e6 ? 1000000 : static_cast<int>(bars);
    if (c.count == 1) c.count = 2;
    c.provided = c.count * bar.area;
    c.countText = std::to_string(c.count);
    c.areaText = common::shortestDecimal(c.provided);
    return c;
}

} // namespace

BarSelection emptyBarSelection()
{
    BarSelection s;
    for (auto& c : s.ast) c.countText = "#", c.areaText = "Ast";
    for (auto& c : s.asc) c.countText = "#", c.areaText = "Asc";
    return s;
}

BarSelection GetNoBarAscAst(float Ast, float Asc)
{
    BarSelection s;
    s.selected = true;
    for (std::size_t i = 0; i < MainBars.size(); ++i) {
        s.ast[i] = countFor(Ast, MainBars[i]);
        s.asc[i] = countFor(Asc, MainBars[i]);
    }
    return s;
}

int chosenBarCount(const std::array<BarCount, 5>& counts, int barChoice)
{
    if (barChoice < 1 || barChoice > 5) return 0;
    return counts[static_cast<std::size_t>(barChoice - 1)].count;
}

} // namespace vkr::design
