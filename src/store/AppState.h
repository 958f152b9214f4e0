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

// The program-wide state: the open project's in-memory model, the work stores, the
// current load case and the print state. Created once in main() and handed by reference
// to every window and stage; nothing else holds program-wide mutable data.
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
    std::int64_t WorkLimit = DefaultWorkLimit;

    // Control data.
    std::string ProjectTitle, Engineer, ForceUnit, LengthUnit;
    std::int32_t SystemType = 0;
    std::int32_t NodeCount = 0, ElementCount = 0, MaterialSetCount = 0;
    std::int16_t LoadCaseCount = 0;
    std::int32_t MaxLoadRecords = 0;
    // The date line of the control file as last read (the date it was saved); writing
    // takes the clock's date instead. Kept so an exported model can carry it.
    std::string ControlFileDate;

    std::array<std::string, FileTableSize> FileTable;

    // Load-case table, entries 1..LoadCaseCount (index 0 unused).
    std::array<std::int16_t, LoadCaseSlots + 1> LoadCaseNumbers{};
    std::array<std::int32_t, LoadCaseSlots + 1> LoadCaseMaxRecords{};
    std::array<double, LoadCaseSlots + 1> LoadFactors{};

    // Rows 1..6 (index 0 unused).
    std::array<StatusRow, 7> StatusTable;

    // Element-result block table.
    std::int32_t ResultBlockCount = 0;
    std::array<std::int32_t, MaxResultBlocks + 1> ResultBlockEnds{};
    std::int32_t ResultBlockMaxLength = 0;
    std::int32_t ResultBlockReserved = 0;

    // Work stores, positions 0..StoreTop.
    WorkStore<double> RealStore;
    WorkStore<std::int32_t> IntStore;

    // Current load-case record.
    std::int32_t CurrentLoadCase = 0;
    std::array<std::string, 6> LoadCaseFiles;     // 0 title, 1..4 load files, 5 reserved
    std::array<std::int32_t, 5> LoadCaseCounts{}; // 1..4
    bool NewLoadCasePending = false;

    bool DataChanged = false;

    // Shell state. Directories end in "/".
    std::string ProgramDir, ProjectDir;
    // The text the windows show for a project's names while none is open.
    static constexpr const char* NoProject = "(none)";
    std::string ProjectName = NoProject;
    // Whether a project is open (its name is more than the placeholder).
    bool hasProject() const { return !ProjectName.empty() && ProjectName != NoProject; }
    std::array<std::string, 4> SystemTypeNames{"", "Beam Grid System", "Plate Bending", "Grid-Plate System"};
    std::string EntryToolTip = "Press slash (/) to copy data from the above cell";
    bool ShowGeometry = true;

    PrintState Print;

    const ui::Clock& clock() const { return *m_clock; }
    void setClock(std::shared_ptr<const ui::Clock> clock) { m_clock = std::move(clock); }

    // Bare project file name: base name + extension.
    std::string fileName(const std::string& extension) const { return ProjectName + extension; }
    // Full path of a bare file name in the project directory.
    std::string pathOf(const std::string& name) const { return ProjectDir + name; }
    // The project directory as a path ("." before any project is open).
    std::filesystem::path projectDirectory() const
    {
        return ProjectDir.empty() ? std::filesystem::path(".") : std::filesystem::path(ProjectDir);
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
