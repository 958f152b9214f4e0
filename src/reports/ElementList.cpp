#include "reports/ElementList.h"

#include "common/Numbers.h"
#include "reports/OutputList.h"

#include <cstdlib>

namespace vkr::reports {

namespace {

using common::trimBlanks;

} // namespace

ElementListResult elementListTargets(std::string_view text, int elementCount)
{
    ElementListResult out;
    const std::string_view t = trimBlanks(text);
    if (t.empty()) return out;
    if (t.front() == 'a' || t.front() == 'A') {
        out.state = ElementListResult::State::All;
        return out;
    }
    out.state = ElementListResult::State::Listed;
    auto inRange = [&](std::int64_t v) { return v >= 1 && v <= elementCount; };

    std::size_t pos = 0;
    while (pos < t.size()) {
        // A group runs up to and including the next blank, so repeated blanks give empty
        // groups, which read as 0 and are skipped.
        std::size_t blank = t.find(' ', pos);
        const std::size_t end = blank == std::string_view::npos ? t.size() : blank + 1;
        const std::string_view group = t.substr(pos, end - pos);
        pos = end;
        if (common::leadingNumber(group) == 0.0) continue;

        std::int64_t piece[3] = {0, 0, 0};
        std::size_t from = 0;
        for (int k = 0; k < 3 && from <= group.size(); ++k) {
            std::size_t slash = group.find('/', from);
            if (slash == std::string_view::npos) slash = group.size();
            piece[k] = std::llabs(static_cast<long long>(common::typedInteger(group.substr(from, slash - from))));
            from = slash + 1;
        }
        std::int64_t d = piece[0], e = piece[1], f = piece[2];
        if (f == 0 && d > 0 && e > 0) f = 1;
        if (!inRange(d)) {
            out.invalid = d;
            return out;
        }
        out.reached.push_back(static_cast<int>(d));
        if (f == 0) continue;
        if (!inRange(e)) {
            out.invalid = e;
            return out;
        }
        out.reached.push_back(static_cast<int>(e));
        if (e < d) f = -f;
        for (d += f; (e - d) * f >= 0; d += f) out.reached.push_back(static_cast<int>(d));
    }
    return out;
}

ElementListResult ApplyElementList(std::string_view text, int elementCount, ui::Dialogs& dialogs,
                                   const std::function<void(int)>& apply)
{
    ElementListResult out = elementListTargets(text, elementCount);
    for (int e : out.reached) apply(e);
    if (out.invalid) ShowInvalidElementMessage(dialogs, *out.invalid, elementCount);
    return out;
}

std::string invalidElementMessage(std::int64_t number, int elementCount)
{
    return invalidListItemMessage(ListKind::Elements, number, elementCount);
}

void ShowInvalidElementMessage(ui::Dialogs& dialogs, std::int64_t number, int elementCount)
{
    dialogs.message(invalidElementMessage(number, elementCount), ListWarningTitle, ui::Icon::Critical);
}

} // namespace vkr::reports
