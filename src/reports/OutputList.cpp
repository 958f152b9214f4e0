#include "reports/OutputList.h"

#include "common/Numbers.h"
#include "store/ModelViews.h"

#include <cstdlib>
#include <set>

namespace vkr::reports {

namespace {

using common::trimBlanks;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int64_t partValue(std::string_view part) { return std::llabs(static_cast<long long>(common::typedInteger(part))); }

} // namespace

OutputList parseOutputList(std::string_view text, int count)
{
    OutputList out;
    const std::string_view t = trimBlanks(text);
    if (t.empty() || t.front() == 'A' || t.front() == 'a') {
        out.state = OutputList::State::All;
        out.text = "ALL";
        for (int i = 1; i <= count; ++i) out.items.push_back(i);
        return out;
    }
    if (!isDigit(t.back())) return out; // still being typed
    out.state = OutputList::State::Listed;
    out.text = std::string(t);

    std::set<int> chosen;
    auto inRange = [&](std::int64_t v) { return v >= 1 && v <= count; };
    std::size_t pos = 0;
    while (pos <= t.size() && !out.invalid) {
        std::size_t blank = t.find(' ', pos);
        if (blank == std::string_view::npos) blank = t.size();
        const std::string_view item = t.substr(pos, blank - pos);
        pos = blank + 1;
        if (common::leadingNumber(item) == 0.0) continue; // blank runs, "0", text

        // Up to three parts; anything after a third "/" is not part of the item.
        std::int64_t part[3] = {0, 0, 0};
        std::size_t from = 0;
        for (int k = 0; k < 3 && from <= item.size(); ++k) {
            std::size_t slash = item.find('/', from);
            if (slash == std::string_view::npos) slash = item.size();
            part[k] = partValue(item.substr(from, slash - from));
            from = slash + 1;
        }
        std::int64_t first = part[0], last = part[1], step = part[2];
        if (step == 0 && first > 0 && last > 0) step = 1;
        if (!inRange(first)) {
            out.invalid = first;
            break;
        }
        chosen.insert(static_cast<int>(first));
        if (step == 0) continue;
        if (!inRange(last)) {
            out.invalid = last;
            break;
        }
        chosen.insert(static_cast<int>(last));
        if (last < first) step = -step;
        // 64-bit so that a huge typed step cannot overflow.
        for (first += step; step * (last - first) >= 0; first += step) chosen.insert(static_cast<int>(first));
    }
    out.items.assign(chosen.begin(), chosen.end());
    return out;
}

std::string invalidListItemMessage(ListKind kind, std::int64_t number, int count)
{
    const bool nodes = kind == ListKind::Nodes;
    return std::string(nodes ? "Invalid node no." : "Invalid element no.") + common::blankLed(number) + " is found.\n" +
           (nodes ? "==> Maximum nodes = " : "==> Maximum elements = ") + common::blankLed(std::int64_t{count}) +
           "\nPlease specify a new one.";
}

OutputList applyOutputList(std::string_view text, int count, ListKind kind, ui::Dialogs& dialogs)
{
    OutputList out = parseOutputList(text, count);
    if (out.invalid)
        dialogs.message(invalidListItemMessage(kind, *out.invalid, count), ListWarningTitle, ui::Icon::Critical);
    return out;
}

std::vector<int> filterByMaterialSet(const std::vector<int>& elements, const std::vector<std::int32_t>& elementRecords,
                                     int set)
{
    std::vector<int> out;
    const auto count =
        static_cast<std::int64_t>(elementRecords.empty() ? 0 : (elementRecords.size() - 1) / store::IntsPerElement);
    const store::ElementsView<> records(elementRecords.data(), count);
    for (int e : elements)
        if (e >= 1 && e <= count && records.materialSet(e) == set) out.push_back(e);
    return out;
}

int materialSetFilter(std::string_view text)
{
    const std::string_view t = trimBlanks(text);
    if (t.empty() || t.front() == 'A' || t.front() == 'a') return 0;
    return common::typedInteger(t);
}

} // namespace vkr::reports
