#pragma once
#include "exchange/ExchangeCommands.h"
#include "store/ProjectFiles.h"
#include "support/ProjectBuilder.h"
#include "support/TestSupport.h"

#include <map>
#include <sstream>
#include <string>

namespace vkr::test {

using CommandRun = CommandResult;
inline std::map<std::string, std::string> snapshot(const fs::path& dir) { return snapshotDirectory(dir); }

inline std::string exampleJson() { return readFile(fs::path(VKR_SOURCE_DIR) / "docs" / "model-example.json"); }

using Solved = SolveResult;

} // namespace vkr::test
