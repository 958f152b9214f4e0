#include "reports/ResultBrowser.h"

#include "common/Error.h"
#include "reports/DisplacementReport.h"
#include "reports/Envelope.h"
#include "reports/PrintPipeline.h"
#include "reports/ReactionReport.h"
#include "reports/StressReport.h"
#include "reports/VolumeReport.h"
#include "ui/Dialogs.h"

#include <algorithm>

namespace vkr::reports {

namespace {

const ResultWindowDescription Displacements{ResultKind::Displacements,
                                            "FrmResDisp",
                                            "<< Displacements >>",
                                            "Node List for output",
                                            ListKind::Nodes,
                                            false,
                                            false,
                                            "CdmPrtDisp",
                                            "CmdViewDisp",
                                            "CmdCloseDisp",
                                            "&Close",
                                            "<< Save Displacements to Text File >>",
                                            "(Format --> Node, Z-Disp, X-Rotation, Y-Rotation)",
                                            true,
                                            {"LblMaxZ_Disp", "LblMaxX_Rotn", "LblMaxY_Rotn"},
                                            {"Z-Disp", "X-Rotn", "Y-Rotn"},
                                            "Node no.",
                                            {ResultKind::Stresses, ResultKind::Reactions},
                                            true,
                                            LoadDataNotComplete};

const ResultWindowDescription Stresses{ResultKind::Stresses,
                                       "FrmResStress",
                                       "Stress",
                                       "Element List for output",
                                       ListKind::Elements,
                                       true,
                                       false,
                                       "CdmPrtStress",
                                       "CmdViewStress",
                                       "CmdCloseStress",
                                       "&Close",
                                       "<< Save Stresses to Text File >>",
                                       "(Saved Format --> Elem, Section, Torsion, Shear, Moment)",
                                       true,
                                       {"LblMaxT", "LblMaxV", "LblMaxM"},
                                       {"Torsion", "Shear", "Moment"},
                                       "Elem",
                                       {ResultKind::Displacements, ResultKind::Reactions},
                                       true,
                                       StressLoadDataNotComplete};

const ResultWindowDescription Reactions{ResultKind::Reactions,
                                        "FrmResReaction",
                                        "<< Reactions >>",
                                        nullptr,
                                        ListKind::Nodes,
                                        false,
                                        false,
                                        "CdmPrtReaction",
                                        "CmdViewReaction",
                                        "CmdCloseReaction",
                                        "&Close",
                                        "<< Save Reactions to Text File >>",
                                        "(Saved Format --> Node, Rz,  Mx,  My)",
                                        true,
                                        {"LblMaxRz", "LblMaxMx", "LblMaxMy"},
                                        {"Rz", "Mx", "My"},
                                        "Node no.",
                                        {ResultKind::Displacements, ResultKind::Stresses},
                                        true,
                                        LoadDataNotComplete};

const ResultWindowDescription Volumes{ResultKind::Volumes,
                                      "FrmResVolume",
                                      "<< Volume of Materials >>",
                                      nullptr,
                                      ListKind::Nodes,
                                      false,
                                      true,
                                      "CdmPrtVolume",
                                      "CmdViewVolume",
                                      "CmdCloseVolume",
                                      "&Quit",
                                      "<< Save Volume of Materials to Text File >>",
                                      "(Format --> Set, Volume)",
                                      false,
                                      {nullptr, nullptr, nullptr},
                                      {nullptr, nullptr, nullptr},
                                      nullptr,
                                      {},
                                      false,
                                      LoadDataNotComplete};

constexpr const char* ErrorTitle = ui::ErrorTitle;

} // namespace

const ResultWindowDescription& resultWindow(ResultKind kind)
{
    switch (kind) {
    case ResultKind::Displacements: return Displacements;
    case ResultKind::Stresses: return Stresses;
    case ResultKind::Reactions: return Reactions;
    case ResultKind::Volumes: break;
    }
    return Volumes;
}

const char* resultButtonName(ResultKind kind)
{
    switch (kind) {
    case ResultKind::Displacements: return "CmdDisp";
    case ResultKind::Stresses: return "CmdStress";
    case ResultKind::Reactions: return "CmdReaction";
    case ResultKind::Volumes: break;
    }
    return "CmdVolume";
}

const char* resultButtonCaption(ResultKind kind)
{
    switch (kind) {
    case ResultKind::Displacements: return "&Displacements";
    case ResultKind::Stresses: return "&Stresses";
    case ResultKind::Reactions: return "&Reactions";
    case ResultKind::Volumes: break;
    }
    return "&Volume of Materials";
}

ResultBrowser::ResultBrowser(store::AppState& state, ui::Dialogs& dialogs, ResultKind kind)
    : m_state(state), m_dialogs(dialogs), m_desc(resultWindow(kind))
{}

bool ResultBrowser::open()
{
    m_open = false;
    if (m_state.Control.LoadCaseCount <= 0) {
        m_dialogs.message(m_desc.noLoadCasesMessage, ErrorTitle, ui::Icon::Critical);
        return false;
    }
    if (m_desc.kind == ResultKind::Stresses) {
        try {
            m_elementRecords = readElementRecords(m_state);
        } catch (const Error& e) {
            m_dialogs.message(e.what(), ErrorTitle, ui::Icon::Critical);
            return false;
        }
    }
    m_caseChoices = reports::resultChoices(m_state, Envelopes::Offered);
    m_listChoices = {"ALL"};
    m_caseText = "Combination", m_listText = "ALL", m_setText = "ALL", m_unitWeight = "1.0";
    const int count = m_desc.listKind == ListKind::Nodes ? m_state.Control.NodeCount : m_state.Control.ElementCount;
    m_items.clear();
    if (m_desc.listLabel)
        for (int i = 1; i <= count; ++i) m_items.push_back(i);
    m_shown = false;
    m_open = true;
    rebuild(true);
    return true;
}

std::vector<std::string> ResultBrowser::materialSetChoices() const
{
    std::vector<std::string> choices{"ALL"};
    for (int set = 1; set <= m_state.Control.MaterialSetCount; ++set) choices.push_back(std::to_string(set));
    return choices;
}

bool ResultBrowser::CboLC_Click(const std::string& text)
{
    if (!m_open) return false;
    m_caseText = text;
    return rebuild(false);
}

bool ResultBrowser::applyList(const std::string& text)
{
    const int count = m_desc.listKind == ListKind::Nodes ? m_state.Control.NodeCount : m_state.Control.ElementCount;
    const OutputList list = applyOutputList(text, count, m_desc.listKind, m_dialogs);
    if (list.state == OutputList::State::Typing) return false;
    m_listText = list.text;
    if (std::find(m_listChoices.begin(), m_listChoices.end(), list.text) == m_listChoices.end())
        m_listChoices.push_back(list.text);
    m_items = list.items;
    // The material-set filter applies to what was parsed, also after an invalid item.
    const int set = materialSetFilter(m_setText);
    if (m_desc.materialFilter && set > 0 && !m_items.empty())
        m_items = filterByMaterialSet(m_items, m_elementRecords, set);
    return true;
}

std::string ResultBrowser::shownListText(const std::string& typed) const
{
    const auto first = typed.find_first_not_of(' ');
    const bool all = m_listText == "ALL" && first != std::string::npos && (typed[first] == 'A' || typed[first] == 'a');
    return all ? "ALL" : typed;
}

bool ResultBrowser::CboList_Change(const std::string& text)
{
    if (!m_open || !m_desc.listLabel) return false;
    // An unfinished text changes nothing, and so rebuilds nothing.
    applyList(text);
    return rebuild(false);
}

bool ResultBrowser::CboMat_Click(const std::string& text, const std::optional<std::string>& listText)
{
    if (!m_open || !m_desc.materialFilter) return false;
    m_setText = text;
    if (!applyList(listText.value_or(m_listText))) return false;
    return rebuild(false);
}

bool ResultBrowser::TxtUnitWT_Change(const std::string& text)
{
    if (!m_open || !m_desc.unitWeight) return false;
    m_unitWeight = text;
    return rebuild(false);
}

bool ResultBrowser::CmdView_Click() { return m_open && rebuild(true); }

bool ResultBrowser::rebuild(bool force)
{
    std::string key = m_caseText + '\n' + m_listText + '\n' + m_setText + '\n' + m_unitWeight + '\n';
    for (int i : m_items) key += std::to_string(i) + ' ';
    if (!force && m_shown && key == m_shownKey) return false;
    m_shownKey = key;
    m_shown = true;
    ++m_builds;
    try {
        const LoadSelection sel = selectionFromText(m_state, m_caseText);
        if (sel.isEnvelope() && m_desc.kind != ResultKind::Volumes) {
            const EnvelopeKind kind = m_desc.kind == ResultKind::Displacements ? EnvelopeKind::Displacements
                                      : m_desc.kind == ResultKind::Stresses    ? EnvelopeKind::Stresses
                                                                               : EnvelopeKind::Reactions;
            m_table = envelopeReport(m_state, sel.name, kind, m_items, m_elementRecords);
            return true;
        }
        switch (m_desc.kind) {
        case ResultKind::Displacements: m_table = displacementReport(m_state, sel, m_items); break;
        case ResultKind::Stresses: m_table = stressReport(m_state, sel, m_items, m_elementRecords); break;
        case ResultKind::Reactions: m_table = reactionReport(m_state, sel); break;
        case ResultKind::Volumes: m_table = volumeReport(m_state, m_unitWeight); break;
        }
    } catch (const Error& e) {
        m_table = ResultTable{};
        m_table.frameCaption = m_desc.frameCaption;
        std::string text = e.what();
        if (!e.file().empty()) text += "\n(" + e.file() + ")";
        m_dialogs.message(text, ErrorTitle, ui::Icon::Critical);
    }
    return true;
}

bool ResultBrowser::print(ui::PrintDevice& printer)
{
    // A failed view has nothing to print; the box that explained it has been shown.
    if (!m_open || m_table.printHead.empty()) return false;
    if (!confirmPrinting(m_dialogs, PrintTitleReport)) return false;
    const bool ended = printTextReport(m_state, printer, m_table.printHead, m_table.printBody);
    reportPrintOutcome(printer, m_dialogs, ended);
    return ended;
}

} // namespace vkr::reports
