#pragma once
#include "store/PrintState.h"
#include "ui/Clock.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vkr::store {

// Highest position of the two work stores (positions 0..StoreTop).
inline constexpr int StoreTop = 1000000;
inline constexpr int FileTableSize = 25;
inline constexpr int LoadCaseSlots = 20;
inline constexpr int MaxResultBlocks = 50;
// Element number of an all-elements record in the element-load files.
inline constexpr int AllElements = 9999;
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

    // Model constants.
    int CoordsPerNode = 2;
    int DofPerNode = 3;
    int NodesPerElement = 2;
    int IntsPerElement = 5;
    int RealsPerMaterialSet = 8;
    int AnalysisMaterialValues = 5;
    std::int64_t WorkLimit = DefaultWorkLimit;

    // Capacity limits.
    int MaxNodes = 9999;
    int MaxElements = 9998; // 9999 marks an all-elements load record
    int MaxMaterialSets = 999;
    int MaxLoadCases = 20;

    // Control data.
    std::string ProjectTitle, Engineer, ForceUnit, LengthUnit;
    std::int32_t SystemType = 0;
    std::int32_t NodeCount = 0, ElementCount = 0, MaterialSetCount = 0;
    std::int16_t LoadCaseCount = 0;
    std::int32_t MaxLoadRecords = 0;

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
    std::vector<double> RealStore;
    std::vector<std::int32_t> IntStore;

    // Current load-case record.
    std::int32_t CurrentLoadCase = 0;
    std::array<std::string, 6> LoadCaseFiles;       // 0 title, 1..4 load files, 5 reserved
    std::array<std::int32_t, 5> LoadCaseCounts{};  // 1..4
    bool NewLoadCasePending = false;

    bool DataChanged = false;

    // Shell state. Directories end in "/".
    std::string ProgramDir, ProjectDir;
    std::string ProjectName = "(none)";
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

    // Empties the model: file, load-case, status and block tables, control data, the
    // current load case and both stores (what opening or beginning a project starts from).
    void clearModel();
    void clearStores();
    void clearRealStore(int first, int last);
    void clearIntStore(int first, int last);

private:
    std::shared_ptr<const ui::Clock> m_clock;
};

// The load-case suffix NN / block suffix BB: two digits at least.
std::string caseSuffix(int number);

} // namespace vkr::store
