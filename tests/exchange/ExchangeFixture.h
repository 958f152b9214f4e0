/*
 * Shared helpers for the exchange tests: a snapshot of a directory's files, the documented example
 * JSON read from the source tree, and solveProject, which opens a project under a fixed clock,
 * runs the complete solution and keeps the state for reading results.
 */
#pragma once
#include "engine/SolutionDriver.h"
#include "exchange/ExchangeCommands.h"
#include "store/ProjectFiles.h"
#include "support/TestSupport.h"

#include <map>
#include <sstream>
#include <string>

namespace vkr::test {

using CommandRun = CommandResult;
inline std::map<std::string, std::string> snapshot(const fs::path& dir) { return snapshotDirectory(dir); }

inline std::string exampleJson() { return readFile(fs::path(VKR_SOURCE_DIR) / "docs" / "model-example.json"); }

// Opens a project and runs the COMPLETE solution; the state for reading results.
struct Solved {
    bool ok = false;
    std::unique_ptr<store::AppState> state;
    std::optional<engine::SolutionFailure> failure;
};
inline Solved solveProject(const fs::path& master)
{
    Solved r;
    r.state = std::make_unique<store::AppState>();
    r.state->setClock(fixedClock());
    store::openProject(*r.state, master.string());
    engine::SolutionDriver driver(*r.state);
    r.ok = driver.runComplete();
    // The failure is taken whether or not the run succeeded; tests print its message only when one
    // is present.
    r.failure = driver.failure();
    return r;
}

} // namespace vkr::test
