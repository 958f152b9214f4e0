#pragma once
#include "reports/OutputList.h"
#include "reports/ReportCommon.h"
#include "reports/ResultTable.h"
#include "store/AppState.h"
#include "ui/Dialogs.h"
#include "ui/PrintDevice.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a result window is and does, without the toolkit: one description per kind of
// result (its object and control names, captions, which choices it offers, which windows
// its buttons lead to) and one presenter that holds the choices, rebuilds the table from
// the report core when a choice changes, prints it and hands it to the save panel. The
// one generic window copies the presenter's texts into its widgets.
namespace vkr::reports {

enum class ResultKind { Displacements, Stresses, Reactions, Volumes };

struct ResultWindowDescription {
    ResultKind kind;
    const char* objectName;   // "FrmResDisp"
    const char* frameCaption; // the table frame before the first view
    const char* listLabel;    // the output list's label; nullptr: no list
    ListKind listKind;
    bool materialFilter;      // the "Material Set" box
    bool unitWeight;          // the "Unit Weight" box
    const char* printButton;  // "CdmPrtDisp"
    const char* viewButton;   // "CmdViewDisp" (hidden)
    const char* closeButton;  // "CmdCloseDisp"
    const char* closeCaption; // "&Close" or "&Quit"
    const char* saveFrameCaption;
    const char* saveFormatLabel;
    bool enterInNameSaves;                      // Enter in the name box moves to Save
    std::array<const char*, 3> summaryLabels;   // "LblMaxZ_Disp", ...; nullptr: no summary
    std::array<const char*, 3> summaryCaptions; // the row captions before the first view
    const char* summaryItemHead;                // "Node no." or "Elem"
    std::vector<ResultKind> buttonsTo;          // the result windows its buttons open
    bool graphicsButton;
    const char* noLoadCasesMessage;
};

const ResultWindowDescription& resultWindow(ResultKind kind);
// The button that opens the window of `kind` from another result window ("CmdStress").
const char* resultButtonName(ResultKind kind);
const char* resultButtonCaption(ResultKind kind);

class ResultBrowser {
public:
    ResultBrowser(store::AppState& state, ui::Dialogs& dialogs, ResultKind kind);

    const ResultWindowDescription& description() const { return m_desc; }

    // The window's load step: false, after the "Load data not complete" box, when the
    // project has no load case; otherwise the choices are filled and the first view (the
    // combination, every item) is built.
    bool open();
    bool isOpen() const { return m_open; }

    // The load-case box entries: "Combination", then every case number.
    const std::vector<std::string>& loadCaseChoices() const { return m_caseChoices; }
    // The list box entries: every list applied so far, "ALL" first.
    const std::vector<std::string>& listChoices() const { return m_listChoices; }
    // "ALL", then every material set number.
    std::vector<std::string> materialSetChoices() const;

    // The choices as the boxes show them.
    const std::string& loadCaseText() const { return m_caseText; }
    const std::string& listText() const { return m_listText; }
    // What the list box shows once `typed` was applied: "ALL" for a text that stands for
    // every item ("A", "al", ...), else the text as typed.
    std::string shownListText(const std::string& typed) const;
    const std::string& materialSetText() const { return m_setText; }
    const std::string& unitWeightText() const { return m_unitWeight; }
    const std::vector<int>& items() const { return m_items; }

    // The window's events. Each answers whether the table was built again; nothing is
    // rebuilt when the choices equal those last shown.
    bool CboLC_Click(const std::string& text);
    // Every edit of the list text: an unfinished text (not ending in a digit) waits; an
    // item out of range is answered by the "Warnning" box and the items before it stay.
    bool CboList_Change(const std::string& text);
    // A set picked re-parses the list as the list box shows it (`listText`, else the list
    // last applied); while that text is unfinished nothing happens, and the filter waits
    // for the next change of the list.
    bool CboMat_Click(const std::string& text, const std::optional<std::string>& listText = std::nullopt);
    bool TxtUnitWT_Change(const std::string& text);
    // The hidden "View data" button: builds the table again from the files.
    bool CmdView_Click();

    // The table last built (empty before the first view or after a failure).
    const ResultTable& table() const { return m_table; }
    // How often a table has been built, for checks that nothing is rebuilt needlessly.
    int buildCount() const { return m_builds; }

    // The print button: the confirm-printing prompt, then the table as one job; where the
    // job went (a PDF) or why it failed is told in a box. False on Cancel or failure.
    bool print(ui::PrintDevice& printer);

private:
    bool rebuild(bool force);
    // False when the text is unfinished and nothing was applied.
    bool applyList(const std::string& text);

    store::AppState& m_state;
    ui::Dialogs& m_dialogs;
    const ResultWindowDescription& m_desc;
    bool m_open = false;
    std::vector<std::string> m_caseChoices, m_listChoices;
    std::string m_caseText = "Combination", m_listText = "ALL", m_setText = "ALL", m_unitWeight = "1.0";
    std::vector<int> m_items;
    std::vector<std::int32_t> m_elementRecords;
    // The choices of the table last built; empty before the first.
    std::string m_shownKey;
    bool m_shown = false;
    ResultTable m_table;
    int m_builds = 0;
};

} // namespace vkr::reports
