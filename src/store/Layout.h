#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The layout of every file of a project in one place: which file-table slot holds which
// file, the record sizes of the model, load and result arrays, and the names the
// solution gives its files. Readers, writers and views take their numbers from here and
// nowhere else.
namespace vkr::store {

class AppState;

// Model constants: fixed by the file formats, never changed at run time.
inline constexpr int CoordsPerNode = 2;
inline constexpr int DofPerNode = 3;
inline constexpr int NodesPerElement = 2;
inline constexpr int IntsPerElement = 5;
inline constexpr int RealsPerMaterialSet = 8;
inline constexpr int AnalysisMaterialValues = 5;

// Capacities of the file formats and of the program.
inline constexpr int FileTableSize = 25;
inline constexpr int LoadCaseSlots = 20;
inline constexpr int MaxResultBlocks = 50;
inline constexpr int MaxNodes = 9999;
inline constexpr int MaxElements = 9998; // 9999 marks an all-elements load record
inline constexpr int MaxMaterialSets = 999;
inline constexpr int MaxLoadCases = LoadCaseSlots;
// The most additional sections the program lets an engineer give an element: more make
// no sense for a beam and would only blow up the force records.
inline constexpr int MaxAdditionalSections = 999;
// Beyond this a section count in a file can only come from damage.
inline constexpr int MaxStoredSections = 1000000;

// Slots of the file table. A load case's load-case file sits in slot number + 4.
enum class FileSlot { Control = 0, Coordinates = 1, Elements = 2, Materials = 3, Boundary = 4 };
inline constexpr int loadCaseSlot(int caseNumber) { return caseNumber + 4; }

// Element fields (1-based within a record).
enum ElementField { StartNode = 1, EndNode = 2, MaterialSetField = 3, HingeCode = 4, AdditionalSections = 5 };
// Material-set fields.
enum MaterialField {
    ModulusE = 1,
    Area = 2,
    Inertia = 3,
    ModulusG = 4,
    TorsionJ = 5,
    SectionKind = 6,
    WidthB = 7,
    DepthD = 8
};

// Element-load kinds, in the order the solution applies them.
enum class LoadKind { Point = 0, Uniform = 1, Volume = 2 };
inline constexpr int LoadKindCount = 3;
inline constexpr std::array<LoadKind, LoadKindCount> AllLoadKinds{LoadKind::Point, LoadKind::Uniform, LoadKind::Volume};
// Reals per record: element, value and (point loads) distance.
inline constexpr int loadRecordSize(LoadKind k) { return k == LoadKind::Point ? 3 : 2; }
// Where the kind's file name stands in the current load-case record (LoadCaseFiles) and
// where its record count stands (LoadCaseCounts).
inline constexpr int loadFileSlot(LoadKind k) { return static_cast<int>(k) + 2; }
inline constexpr int loadCountSlot(LoadKind k) { return static_cast<int>(k) + 1; }
inline constexpr const char* loadExtension(LoadKind k)
{
    return k == LoadKind::Point ? ".pl" : k == LoadKind::Uniform ? ".ul" : ".vl";
}
// Slot of the nodal-values file in the load-case record.
inline constexpr int NodalFileSlot = 1;
// Element number of a record that loads every element.
inline constexpr int AllElements = 9999;

// An element's force record: torsion, shear and moment at its start, at each additional
// section and at its end, then its length.
inline constexpr int ForcesPerSection = 3;
inline constexpr std::int64_t forceRecordSize(std::int64_t sections) { return (sections + 2) * ForcesPerSection + 1; }

// A reaction-and-volume file: the number m of supported nodes, m records of node, Rz, Mx,
// My, then the volume of every material set.
inline constexpr int ReactionRecordSize = 4;

// Case number that stands for the combination of all load cases by their factors.
inline constexpr int Combination = 0;

// The load-case suffix NN and the result-block suffix BB: two digits at least.
std::string caseSuffix(int number);

// A single load case with factor 1 is its own combination: the solution writes no
// combined displacement file for it.
bool combinationIsSingleCase(const AppState& s);

// Names of the solution's files (base name + extension).
std::string displacementFileName(const AppState& s, int caseNumber);             // ".ds" + NN, the combination's file
std::string elementResultFileName(const AppState& s, int caseNumber, int block); // ".s" + NN + BB, ".scb" + BB
std::string reactionFileName(const AppState& s, int caseNumber);                 // ".R" + NN, ".reac"
std::string loadCaseFileName(const AppState& s, int caseNumber);                 // ".lc" + NN
std::string nodalFileName(const AppState& s, int caseNumber);                    // ".fc" + NN
std::string elementLoadFileName(const AppState& s, LoadKind kind, int caseNumber);
std::string profileFileName(const AppState& s, int block);     // ".K" + b
std::string columnTableFileName(const AppState& s, int block); // ".J" + b
std::string loadVectorFileName(const AppState& s, int number); // ".R" + n
std::string equationSummaryFileName(const AppState& s);        // ".PCN"
std::string equationNumbersFileName(const AppState& s);        // ".EQU"
std::string combinedDisplacementFileName(const AppState& s);   // ".Dcom"

// A family of project files: the base name, a dot-led stem and, for a numbered family,
// one or more digits after it and nothing else. Letters are compared without case.
struct FileFamily {
    const char* stem;
    bool numbered;
};
inline constexpr FileFamily EquationSummaryFiles{".PCN", false};
inline constexpr FileFamily EquationNumberFiles{".EQU", false};
inline constexpr FileFamily ProfileFiles{".K", true};
inline constexpr FileFamily ColumnTableFiles{".J", true};
inline constexpr FileFamily LoadVectorAndReactionFiles{".R", true}; // ".R" + n and ".R" + NN
inline constexpr FileFamily DisplacementFiles{".ds", true};
inline constexpr FileFamily ElementResultFiles{".s", true}; // ".s" + NN + BB
inline constexpr FileFamily CombinedDisplacementFiles{".Dcom", false};
inline constexpr FileFamily CombinedResultFiles{".scb", true};
inline constexpr FileFamily CombinedReactionFiles{".reac", false};
// What the results were computed from (no clean-up pattern of the solution matches it).
inline constexpr FileFamily ResultFingerprintFiles{".fingerprint", false};

// The temporary files of a solution, the files of the solving stage and those of the
// force stages.
inline constexpr std::initializer_list<FileFamily> TemporarySolutionFiles{EquationSummaryFiles, EquationNumberFiles,
                                                                          ProfileFiles, ColumnTableFiles};
inline constexpr std::initializer_list<FileFamily> SolvingResultFiles{DisplacementFiles, CombinedDisplacementFiles};
inline constexpr std::initializer_list<FileFamily> ForceResultFiles{LoadVectorAndReactionFiles, ElementResultFiles,
                                                                    CombinedResultFiles, CombinedReactionFiles};

bool belongsTo(std::string_view fileName, std::string_view baseName, FileFamily family);
// True for every file the program writes for the project: master, control, model,
// load-case, load and solution files. A user's own "NAME.txt" or "NAME.notes.pdf" is not.
bool isProjectFile(std::string_view fileName, std::string_view baseName);

// Deletes the files of the families in `dir`; returns how many went.
int deleteFamilies(const std::filesystem::path& dir, std::string_view baseName,
                   std::initializer_list<FileFamily> families);
// The project files of `baseName` in `dir` (isProjectFile), for deleting or counting.
std::vector<std::filesystem::path> projectFilesIn(const std::filesystem::path& dir, std::string_view baseName);

} // namespace vkr::store
