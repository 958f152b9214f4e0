#pragma once
#include "engine/Model.h"
#include "store/AppState.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

// The solution's file traffic over the store's readers and writers: bulk reads and writes
// of array files in the project directory, and the model and load cases as the stages
// hold them. Every failure throws vkr::Error naming the file.
namespace vkr::engine {

// The first `count` items of an array file, placed from index `first` of the returned
// vector (so a 1-based array comes back with first = 1). A shorter file is an error.
std::vector<double> readRealItems(const store::AppState& s, const std::string& name, std::size_t count,
                                  std::size_t first = 1);
std::vector<std::int32_t> readIntItems(const store::AppState& s, const std::string& name, std::size_t count,
                                       std::size_t first = 1);

// Writes the items as the whole file, named exactly as given.
void writeRealItems(const store::AppState& s, const std::string& name, std::span<const double> items);
void writeIntItems(const store::AppState& s, const std::string& name, std::span<const std::int32_t> items);

// Deletes the solution's files of the given families in the project directory (and no
// other file: a user's "NAME.jpg" beside the project stays).
int deleteSolutionFiles(const store::AppState& s, std::initializer_list<store::FileFamily> families);

// Reads the four model files named in the file table for the counts of the control
// file, and checks every node and material-set reference. A project without a boundary
// file has every dof free.
Model readModel(const store::AppState& s);

// Reads load case `index` of the table: its load-case file and the load files it names,
// checking the record counts and element numbers.
LoadCaseData readLoadCase(const store::AppState& s, const Model& model, int index);

} // namespace vkr::engine
