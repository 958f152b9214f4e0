#pragma once

namespace vkr::ui {

// Every window one window can ask for. The windows live in different libraries that do
// not know each other; they ask for one another by this name and the program's window
// factory builds the window afresh (so its load step reads the current files).
enum class WindowId {
    // Project data and its editors.
    MainData,
    Coordinates,
    Elements,
    HingeCodes,
    Boundary,
    Materials,
    NodalForces,
    NodalDisplacements,
    PointLoads,
    UniformLoads,
    VolumeLoads,
    // The named load combinations and envelopes (Solution menu).
    Combinations,
    // The elastic supports (project data, Nodes menu).
    Springs,
    // Member loads over part of an element and area loads (project data, Loads menu).
    AreaLoads,
    // Vehicles and lanes, their run and influence surfaces (Solution menu).
    MovingLoads,
    // Results.
    ResultDisplacements,
    ResultStresses,
    ResultReactions,
    ResultVolumes,
    Graphics,
    // The graphics window for the model alone (geometry, no results), as the project-data
    // window shows it.
    ModelGraphics,
    // Design.
    DesignGeneral,
    DesignSingleSection,
    DesignAllSections,
};

// Opens windows in place of one another. The window that asks is hidden while the one it
// opened is shown, and is shown again when that one goes back; the main window is at the
// bottom. A window's Close button and its close box both end in back().
class Navigator {
public:
    // How the window that asks for another is shown again when that one goes back.
    enum class Return {
        AsLeft, // as it was hidden, with what was typed in it
        Afresh, // built again, so it reads the files the other window may have changed
    };
    virtual ~Navigator() = default;
    // Hides the current window and shows `window` above it.
    virtual void open(WindowId window, Return caller = Return::AsLeft) = 0;
    // Shows `window` in place of the current one: going back from it returns to the
    // window the current one would have returned to (result windows and the two
    // analysed-beam design windows lead to one another this way).
    virtual void replace(WindowId window) = 0;
    // Discards the current window and shows the one below it again.
    virtual void back() = 0;
    // Whether the program has this window (a build may lack some).
    virtual bool has(WindowId window) const = 0;
};

} // namespace vkr::ui
