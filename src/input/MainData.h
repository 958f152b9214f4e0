#pragma once
#include "reports/InputListings.h"
#include "store/AppState.h"
#include "ui/Dialogs.h"
#include "ui/PrintDevice.h"
#include "ui/Windows.h"

#include <optional>
#include <string>

// The rules of the project-data window: which of its commands are offered, the three count
// commands, the listings, what is loaded before an editor opens, and leaving.
namespace vkr::input {

// The menu items whose state depends on the model.
enum class MainDataItem {
    Coor,
    Boun,
    ViewNodeData,
    PrtNodeData,
    ElemConnec,
    HingeCode,
    ViewElemData,
    PrtElemData,
    OverallData,
    Property,
    ViewMaterialData,
    PrtMaterialData,
    ListLoadCase,
    LoadTitle,
    LoadCaseContent,
    NodalLoad,
    ElementLoad,
    ViewLoadData,
    PrtLoadData,
    DeleteLoadCase,
    Graphics,
};
inline constexpr MainDataItem AllMainDataItems[] = {
    MainDataItem::Coor,
    MainDataItem::Boun,
    MainDataItem::ViewNodeData,
    MainDataItem::PrtNodeData,
    MainDataItem::ElemConnec,
    MainDataItem::HingeCode,
    MainDataItem::ViewElemData,
    MainDataItem::PrtElemData,
    MainDataItem::OverallData,
    MainDataItem::Property,
    MainDataItem::ViewMaterialData,
    MainDataItem::PrtMaterialData,
    MainDataItem::ListLoadCase,
    MainDataItem::LoadTitle,
    MainDataItem::LoadCaseContent,
    MainDataItem::NodalLoad,
    MainDataItem::ElementLoad,
    MainDataItem::ViewLoadData,
    MainDataItem::PrtLoadData,
    MainDataItem::DeleteLoadCase,
    MainDataItem::Graphics,
};

enum class ModelCount { Nodes, Elements, MaterialSets };
enum class ListingKind { Nodes, Elements, Materials, Loads, All };

// The check marks of the load items: what the current load case holds.
struct LoadMarkers {
    bool forces = false, displacements = false, point = false, uniform = false, volume = false;
};

// The information frame's values.
struct MainDataInformation {
    std::string system, nodes, elements, loadCases, materialSets;
};

class MainDataPresenter {
public:
    MainDataPresenter(store::AppState& state, ui::Dialogs& dialogs, ui::PrintDevice& printer);

    // The window is built: the work stores start empty and the data-input row of the
    // status table records when this visit began.
    void onLoad();

    MainDataInformation information() const;
    // Whether a command is offered for the model as it stands (the graphics command: once
    // the coordinates have been saved).
    bool isEnabled(MainDataItem item) const;

    // Asks for a count with the current one as default. True when the count changed (the
    // window then refreshes its labels and items); an answer above the capacity gets the
    // warning box and changes nothing.
    bool askCount(ModelCount count);

    // Loads what `editor` edits. False, after an error box naming the file, when a file
    // cannot be read; the editor is then not opened.
    bool prepare(ui::WindowId editor);

    // A listing for the frame; nothing after an error box (a damaged file).
    std::optional<reports::Listing> view(ListingKind kind);
    // Prints a listing after the confirm-printing prompt; false when nothing was printed.
    bool print(ListingKind kind);

    // The load-case menu's caption: "&Load case no." and, once a case was chosen here, its
    // number.
    const std::string& loadCaseCaption() const { return m_loadCaseCaption; }
    // Asks for the current load case (the prompt lists the cases). True when the current
    // case changed; a number above the capacity gets the warning box and changes nothing.
    bool chooseLoadCase();
    // Asks for the current case's title; rewrites its load-case file when it has one.
    bool editLoadTitle();
    // What the current case holds, row by row.
    reports::Listing loadCaseContents() const;
    // Every case of the table by number, with its title; nothing after an error box.
    std::optional<reports::Listing> loadCaseList();
    // Deletes the current case and its files after the engineer confirms. True when the
    // current case was given up (the window disables the load items).
    bool deleteLoadCase();
    // Read afresh from the files of the current case; none without one.
    LoadMarkers loadMarkers() const;

    // Leaving the window: with any count above zero the control and master files and the
    // directory memory are written. False when the engineer chose to stay after a failed
    // save (the box says why); true when the window is to go back.
    bool quit();

private:
    store::AppState& m_state;
    ui::Dialogs& m_dialogs;
    ui::PrintDevice& m_printer;
    std::string m_loadCaseCaption = "&Load case no.";
};

} // namespace vkr::input
