#include "shell/SectionPanel.h"

#include "common/Error.h"
#include "engine/PanelLines.h"
#include "reports/ElementList.h"
#include "store/ModelViews.h"
#include "store/ProjectFiles.h"

namespace vkr::shell {

bool AdditionalSectionPanel::open()
{
    try {
        m_state.file(store::FileSlot::Elements) = m_state.fileName(".elem");
        store::LoadData(m_state, m_state.file(store::FileSlot::Elements),
                        m_state.Control.ElementCount * store::IntsPerElement, store::IntsFrom1);
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
    m_state.DataChanged = false;
    return true;
}

AdditionalSectionPanel::Applied AdditionalSectionPanel::apply(const std::string& count, const std::string& list)
{
    std::string trimmed = list;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    if (trimmed.empty()) return Applied::NothingToDo;
    const std::optional<int> n = engine::additionalSectionCount(count);
    if (!n) {
        m_dialogs.message(engine::AdditionalSectionsTooMany, "Warning", ui::Icon::Warning);
        return Applied::CountRefused;
    }
    const auto elements = store::elementsIn(m_state.IntStore, m_state.Control.ElementCount);
    if (trimmed[0] == 'A' || trimmed[0] == 'a') {
        for (int e = 1; e <= m_state.Control.ElementCount; ++e) elements.sections(e) = *n;
    } else {
        reports::ApplyElementList(trimmed, m_state.Control.ElementCount, m_dialogs,
                                  [&](int e) { elements.sections(e) = *n; });
    }
    m_state.DataChanged = true;
    return Applied::Done;
}

std::vector<std::string> AdditionalSectionPanel::lines() const { return engine::additionalSectionLines(m_state); }

bool AdditionalSectionPanel::close()
{
    return engine::saveWhenChanged(m_state, m_dialogs, [this] {
        m_state.file(store::FileSlot::Elements) = m_state.fileName(".elem");
        store::SaveData(m_state, m_state.file(store::FileSlot::Elements),
                        m_state.Control.ElementCount * store::IntsPerElement, store::IntsFrom1);
    });
}

} // namespace vkr::shell
