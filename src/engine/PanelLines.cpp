#include "engine/PanelLines.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "store/ModelViews.h"
#include "store/ProjectFiles.h"

#include <cmath>
#include <cstdlib>

namespace vkr::engine {

std::vector<std::string> loadFactorLines(const store::AppState& s)
{
    using namespace common;
    std::vector<std::string> lines;
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string factor = pictureFormat(s.Cases.LoadFactors[k], "##0.000");
        std::string line = padRight(blankLed(std::int64_t{s.Cases.LoadCaseNumbers[k]}), 7);
        line += std::string(static_cast<std::size_t>(std::max(0, 14 - static_cast<int>(factor.size()))), ' ');
        lines.push_back(line + factor);
    }
    lines.emplace_back();
    return lines;
}

std::vector<std::string> additionalSectionLines(const store::AppState& s)
{
    using namespace common;
    std::vector<std::string> lines;
    const store::ElementsView<const std::int32_t> elements(s.IntStore.data(), s.Control.ElementCount);
    for (int e = 1; e <= s.Control.ElementCount; ++e) {
        const std::int32_t n = elements.sections(e);
        if (n == 0) continue;
        const std::string count = blankLed(std::int64_t{n});
        std::string line = padRight(blankLed(std::int64_t{e}), 5);
        line += std::string(static_cast<std::size_t>(std::max(0, 12 - static_cast<int>(count.size()))), ' ');
        lines.push_back(line + count);
    }
    lines.emplace_back();
    return lines;
}

std::optional<int> additionalSectionCount(std::string_view text)
{
    // Checked as a real first: a huge number would otherwise saturate to the largest
    // integer, whose negative has no absolute value.
    const double v = common::leadingNumber(text);
    if (!(std::fabs(v) <= 2.0 * store::MaxAdditionalSections)) return std::nullopt;
    const int n = std::abs(common::roundHalfEven(v));
    if (n > store::MaxAdditionalSections) return std::nullopt;
    return n;
}

std::vector<std::string> LoadFactorPanel::open()
{
    m_state.DataChanged = false;
    std::vector<std::string> out;
    for (int i = 1; i <= m_state.Control.LoadCaseCount; ++i)
        out.push_back(common::blankLed(std::int64_t{m_state.Cases.LoadCaseNumbers[static_cast<std::size_t>(i)]}));
    return out;
}

std::string LoadFactorPanel::factorText(int index) const
{
    if (index < 0 || index >= m_state.Control.LoadCaseCount) return {};
    return common::shortestDecimal(m_state.Cases.LoadFactors[static_cast<std::size_t>(index + 1)]);
}

void LoadFactorPanel::setFactor(int index, const std::string& typed)
{
    if (index < 0 || index >= m_state.Control.LoadCaseCount) return;
    m_state.Cases.LoadFactors[static_cast<std::size_t>(index + 1)] = common::leadingNumber(typed);
    m_state.DataChanged = true;
}

bool saveWhenChanged(store::AppState& state, ui::Dialogs& dialogs, const std::function<void()>& write)
{
    if (!state.DataChanged) return true;
    try {
        write();
        state.DataChanged = false;
    } catch (const Error& e) {
        dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
    return true;
}

bool LoadFactorPanel::close()
{
    return saveWhenChanged(m_state, m_dialogs, [this] {
        m_state.file(store::FileSlot::Control) = m_state.fileName(".cont");
        store::SaveTxt(m_state, m_state.file(store::FileSlot::Control), store::ControlFile);
    });
}

} // namespace vkr::engine
