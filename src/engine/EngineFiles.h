#pragma once
#include "engine/Model.h"
#include "store/AppState.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The solution's file traffic: bulk reads and writes of whole array files in the project
// directory, case-insensitive deletions, and the checked reading of the model and the
// load cases. Every failure throws vkr::Error naming the file.
namespace vkr::engine {

// The first `count` items of an array file, placed from index `first` of the returned
// vector (so a 1-based array comes back with first = 1). A shorter file is an error.
std::vector<double> readRealItems(const store::AppState& s, const std::string& name, std::size_t count, std::size_t first = 1);
std::vector<std::int32_t> readIntItems(const store::AppState& s, const std::string& name, std::size_t count, std::size_t first = 1);

// Writes the items as the whole file, named exactly as given.
void writeRealItems(const store::AppState& s, const std::string& name, std::span<const double> items);
void writeIntItems(const store::AppState& s, const std::string& name, std::span<const std::int32_t> items);

// Deletes every file of the project directory whose name begins with `prefix`, letters
// compared without case (the base name is taken literally, never as a pattern).
int deleteByPrefix(const store::AppState& s, const std::string& prefix);
// Deletes every spelling of `name` that differs only in letter case, the exact one too.
int deleteAnyCase(const store::AppState& s, const std::string& name);

// Reads the four model files named in the file table for the counts of the control
// file, and checks every node and material-set reference. A project without a boundary
// file has every dof free.
Model readModel(store::AppState& s);

// Reads load case `index` of the table: its load-case file (into the current load-case
// record of the state, as every stage does) and the load files it names, checking the
// record counts and element numbers.
LoadCaseData readLoadCase(store::AppState& s, const Model& model, int index);

// The displacement file of load-case number n: base + ".ds" + NN.
std::string displacementFileName(const store::AppState& s, int number);

} // namespace vkr::engine
