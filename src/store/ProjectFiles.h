#pragma once
#include "store/AppState.h"

#include <filesystem>
#include <string>

// The project's file routines. Names are bare file names (base name + extension) opened
// in the project directory; every failure throws vkr::Error naming the file and leaves
// the files on disk as they were.
namespace vkr::store {

enum TxtKind { MasterFile = 0, ControlFile = 1, LoadCaseFile = 2 };
enum DataKind { RealsFrom1 = 1, IntsFrom1 = 2, RealsFrom0 = 3 };
enum ArrayKind { RealArray = 1, IntegerArray = 2 };

// Reads a master (0), control (1) or load-case (2) file into the state. An empty name
// does nothing. The state is changed only when the whole file reads correctly.
void LoadTxt(AppState& s, const std::string& name, TxtKind kind);

// Writes a master, control or load-case file (replacing it whole), with the bookkeeping
// that goes with each: the data-entry end time, the largest load-record count, and the
// load-case table upkeep of a load-case file.
void SaveTxt(AppState& s, const std::string& name, TxtKind kind);

// Reads a whole array file into a store: clears DataChanged and store cells 0..count,
// then fills reals from position 1 (kind 1), integers from 1 (kind 2) or reals from 0
// (kind 3). An empty name leaves the cleared cells at 0.
void LoadData(AppState& s, const std::string& name, int count, DataKind kind);

// Writes store positions 1..count (kinds 1, 2) or 0..count (kind 3), then the control
// and master files.
void SaveData(AppState& s, const std::string& name, int count, DataKind kind);

// Names the control file in the file table and writes the control and master files.
void SaveControlAndDircectory(AppState& s);

// Transfers store positions first..last from or to the file's items 1..; kind 1 reals,
// integers, other kinds nothing. Reading a file with fewer items than asked for
// is an error (the file is incomplete).
void ReadArrayFile(AppState& s, const std::string& name, int first, int last, ArrayKind kind);
void WriteArrayFile(AppState& s, const std::string& name, int first, int last, ArrayKind kind);

// The full path of an existing project file found without regard to case, or the path
// as spelt when there is none.
std::string projectPath(const AppState& s, const std::string& name);
bool projectFileExists(const AppState& s, const std::string& name);
// Where a project file is written: over an existing file of the same name in another
// letter case, so that one name never stands twice.
std::filesystem::path writePath(const AppState& s, const std::string& name);

// Opens a project from its master file path (directory + base + ".dirc"): sets
// ProjectDir and ProjectName, clears the model, reads the master file and then the
// control file it names. On failure the model is left cleared and the error thrown.
void openProject(AppState& s, const std::string& masterPath);

} // namespace vkr::store
