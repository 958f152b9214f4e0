#pragma once
#include "store/Layout.h"
#include "store/PrintState.h"
#include "store/WorkStore.h"
#include "ui/Clock.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vkr::store {

// Highest position of the two work stores (positions 0..StoreTop).
inline constexpr int StoreTop = 1000000;
// Default number of store cells the solution stages allow themselves.
inline constexpr std::int64_t DefaultWorkLimit = 67108864;

struct StatusRow {
    std::string date, start, end;
};

// The control file's data: what the project is and how large its model is.
struct ControlData {
    std::string ProjectTitle, Engineer, ForceUnit, LengthUnit;
    std::int32_t SystemType = 0;
    std::int32_t NodeCount = 0, ElementCount = 0, MaterialSetCount = 0;
    std::int16_t LoadCaseCount = 0;
    std::int32_t MaxLoadRecords = 0;
    // The date line of the control file as last read (the date it was saved); writing
    // takes the clock's date instead. Kept so an exported model can carry it.
    std::string ControlFileDate;
};

// The load-case table, entries 1..LoadCaseCount (index 0 unused).
struct LoadCaseTable {
    std::array<std::int16_t, LoadCaseSlots + 1> LoadCaseNumbers{};
    std::array<std::int32_t, LoadCaseSlots + 1> LoadCaseMaxRecords{};
    std::array<double, LoadCaseSlots + 1> LoadFactors{};
};

// Where the element results of each block end in the result files.
struct ResultBlockTable {
    std::int32_t ResultBlockCount = 0;
    std::array<std::int32_t, MaxResultBlocks + 1> ResultBlockEnds{};
    std::int32_t ResultBlockMaxLength = 0;
    std::int32_t ResultBlockReserved = 0;
};

// The load case being edited or listed: its number, its files and their record counts.
struct CurrentLoadCaseRecord {
    std::int32_t CurrentLoadCase = 0;
    std::array<std::string, 6> LoadCaseFiles;     // 0 title, 1..4 load files, 5 reserved
    std::array<std::int32_t, 5> LoadCaseCounts{}; // 1..4
    bool NewLoadCasePending = false;
};

// Where the program and the open project live. Directories end in "/". No project is
// open while the name is empty.
struct ProjectLocation {
    std::string ProgramDir, ProjectDir, ProjectName;
    bool hasProject() const { return !ProjectName.empty(); }
};

// What a solution may use.
struct SolutionOptions {
    std::int64_t WorkLimit = DefaultWorkLimit;
};

// The main window's settings and fixed texts.
struct ShellSettings {
    std::array<std::string, 4> SystemTypeNames{"", "Beam Grid System", "Plate Bending", "Grid-Plate System"};
    std::string EntryToolTip = "Press slash (/) to copy data from the above cell";
    bool ShowGeometry = true;
};

// The program-wide state, by concern: the open project's control data, load-case and
// result-block tables, its files and status, the work stores, the current load case, where
// things live, the solution's options, the print state and the main window's settings.
// Created once in main() and handed by reference to every window and stage; nothing else
// holds program-wide mutable data.
class AppState {
public:
    AppState();

    // Model constants and capacity limits (fixed by the file formats, see Layout.h).
    static constexpr int CoordsPerNode = store::CoordsPerNode;
    static constexpr int DofPerNode = store::DofPerNode;
    static constexpr int NodesPerElement = store::NodesPerElement;
    static constexpr int IntsPerElement = store::IntsPerElement;
    static constexpr int RealsPerMaterialSet = store::RealsPerMaterialSet;
    static constexpr int AnalysisMaterialValues = store::AnalysisMaterialValues;
    static constexpr int MaxNodes = store::MaxNodes;
    static constexpr int MaxElements = store::MaxElements;
    static constexpr int MaxMaterialSets = store::MaxMaterialSets;
    static constexpr int MaxLoadCases = store::MaxLoadCases;

    ControlData Control;
    LoadCaseTable Cases;
    std::array<std::string, FileTableSize> FileTable;
    // Rows 1..6 (index 0 unused).
    std::array<StatusRow, 7> StatusTable;
    ResultBlockTable Blocks;

    // Work stores, positions 0..StoreTop.
    WorkStore<double> RealStore;
    WorkStore<std::int32_t> IntStore;

    CurrentLoadCaseRecord Current;
    bool DataChanged = false;

    ProjectLocation Project;
    SolutionOptions Solution;
    ShellSettings Shell;
    PrintState Print;

    const ui::Clock& clock() const { return *m_clock; }
    void setClock(std::shared_ptr<const ui::Clock> clock) { m_clock = std::move(clock); }

    bool hasProject() const { return Project.hasProject(); }
    // Bare project file name: base name + extension.
    std::string fileName(const std::string& extension) const { return Project.ProjectName + extension; }
    // Full path of a bare file name in the project directory.
    std::string pathOf(const std::string& name) const { return Project.ProjectDir + name; }
    // The project directory as a path ("." before any project is open).
    std::filesystem::path projectDirectory() const
    {
        return Project.ProjectDir.empty() ? std::filesystem::path(".") : std::filesystem::path(Project.ProjectDir);
    }

    // File-table entries by slot; a load case's load-case file by its number (1..20).
    std::string& file(FileSlot slot) { return FileTable[static_cast<std::size_t>(slot)]; }
    const std::string& file(FileSlot slot) const { return FileTable[static_cast<std::size_t>(slot)]; }
    std::string& loadCaseFile(int number) { return FileTable[static_cast<std::size_t>(loadCaseSlot(number))]; }
    const std::string& loadCaseFile(int number) const
    {
        return FileTable[static_cast<std::size_t>(loadCaseSlot(number))];
    }

    // Empties the model: file, load-case, status and block tables, control data, the
    // current load case and both stores (what opening or beginning a project starts from).
    void clearModel();
    void clearStores();
    void clearRealStore(int first, int last);
    void clearIntStore(int first, int last);

private:
    std::shared_ptr<const ui::Clock> m_clock;
};

} // namespace vkr::store
