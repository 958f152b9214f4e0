#pragma once
#include "store/AppState.h"
#include "ui/Dialogs.h"
#include "ui/PrintDevice.h"

#include <string>
#include <vector>

// Fixed-width listings of the input data (nodes, elements, material sets, the loads of a
// load case, or everything at once), read afresh from the project's files, for the
// project-data window's frame and for the printer.
namespace vkr::reports {

struct Listing {
    std::string caption;              // the frame caption
    std::vector<std::string> heading; // the heading box lines
    std::vector<std::string> lines;   // the list
};

Listing nodeDataView(store::AppState& s);
Listing elementDataView(store::AppState& s);
Listing materialDataView(store::AppState& s);
// The current load case (CurrentLoadCase and its LoadCaseFiles).
Listing loadDataView(store::AppState& s);
// Nodes, elements, material sets, then the loads of every load case in table order; the
// current load case is left as it was.
Listing allDataView(store::AppState& s);

// Printouts, each its own job after the confirm-printing prompt. They print nothing
// (false) on Cancel or when there is nothing of their kind.
bool printNodeData(store::AppState& s, ui::PrintDevice& printer, ui::Dialogs& dialogs);
bool printElementData(store::AppState& s, ui::PrintDevice& printer, ui::Dialogs& dialogs);
bool printMaterialData(store::AppState& s, ui::PrintDevice& printer, ui::Dialogs& dialogs);
bool printLoadData(store::AppState& s, ui::PrintDevice& printer, ui::Dialogs& dialogs);
// Everything in one job; needs nodes or elements.
bool printAllData(store::AppState& s, ui::PrintDevice& printer, ui::Dialogs& dialogs);
// The same without the prompt, for a headless command whose user asked for the printout.
bool printAllData(store::AppState& s, ui::PrintDevice& printer);

} // namespace vkr::reports
