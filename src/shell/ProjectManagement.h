#pragma once
#include "store/AppState.h"

#include <string>
#include <vector>

// Creating, deleting and copying a project's file set.
namespace vkr::shell {

// Characters a master file name may not hold (a blank included).
inline constexpr const char* ForbiddenNameCharacters = "\\/.,;:*\"><| ";

// The box text shown for a forbidden character in a name.
std::string forbiddenNameMessage();

// True when the name holds none of the forbidden characters.
bool isValidProjectName(const std::string& name);

// True when `dir` already holds a master file `name` + ".dirc" (any letter case).
bool projectExists(const std::string& dir, const std::string& name);

// The files of project `name` in `dir`: its master, control, model, load-case, load and
// result files. A user's own "NAME.txt" or "NAME.notes.pdf" beside them is not one.
std::vector<std::string> projectFileNames(const std::string& dir, const std::string& name);
// Deletes those files; returns how many went.
int deleteProjectFiles(const std::string& dir, const std::string& name);

// The master files ("*.dirc") in `dir`, sorted: the project list of the main window.
std::vector<std::string> masterFilesIn(const std::string& dir);

// Which result files the menus offer: the stress-only solution needs displacements, the
// design of analysed beams the combined element forces.
struct ResultFilesPresent {
    bool displacements = false, combinedForces = false;
};
ResultFilesPresent resultFilesPresent(const store::AppState& s);

// Copying onto itself: same name and directory, compared without regard to case.
bool isCopyOntoItself(const store::AppState& s, const std::string& destDir, const std::string& newName);

// Copies the input data of the open project (every file of the file table and the load
// files named by its load-case files) to `destDir` under `newName`, rewrites the copied
// master file and load-case files with the new names. Result and solution files are not
// copied. Returns the number of files copied from the file table; throws vkr::Error when
// a copy fails (what was copied stays).
int copyProjectData(const store::AppState& s, const std::string& destDir, const std::string& newName);

} // namespace vkr::shell
