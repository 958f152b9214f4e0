#pragma once
#include "store/AppState.h"

#include <optional>
#include <string>

// What a project's results were computed from. A solution records two digests in
// NAME.fingerprint once its results are on the disk: one of everything the displacements
// depend on (nodes, elements without their additional sections, materials, supports, the
// load cases and their loads) and one that adds what the forces and the combination
// depend on (additional sections, load factors). Every reader of results compares them
// with the project as it stands, so an edit after the solution, or a solution that failed
// or was cut short, is never shown as a result. A project without the file (solved by an
// earlier version) is judged by the shapes of its result files alone.
namespace vkr::store {

struct ResultFingerprint {
    std::string displacements; // "" while no displacements are to be believed
    std::string results;       // "" while no forces, reactions or combination are
};

// The digests of the project as its files stand now (the master and control file as
// loaded into `s`, the model and load files as on the disk). A file that is missing or
// unreadable enters as such, so it never matches a digest taken when it was there.
ResultFingerprint currentFingerprint(const AppState& s);

// The recorded fingerprint: nothing when the project has no fingerprint file; a damaged
// one reads as nothing to be believed ("" and "").
std::optional<ResultFingerprint> readFingerprint(const AppState& s);

// Written with the safe write (synced), so that a crash never leaves a half-written one.
void writeFingerprint(const AppState& s, const ResultFingerprint& f);

// Which results a reader needs: per-case displacements, or anything else.
enum class ResultNeed { Displacements, Results };

// Removes the fingerprint file (a project without results needs none).
void removeFingerprint(const AppState& s);

// Throws NoResults with ResultsOutOfDateText when a fingerprint is recorded and the
// project no longer matches it (or it records that the results are not complete).
void requireCurrentResults(const AppState& s, ResultNeed need);

} // namespace vkr::store
