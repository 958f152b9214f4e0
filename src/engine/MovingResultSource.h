#pragma once
#include "store/MovingResults.h"

#include <memory>

namespace vkr::engine {

// The moving load's walk for the readers of results: the model check's errors, an unknown
// vehicle or lane, and a lane on which no wheel meets the grid are Errors. The last few
// walks are kept by the project's files as they stood (the results' digest of the model
// with the moving load, its vehicle and lane), so a window or command asks again at no
// cost and an edit of the model walks afresh.
std::shared_ptr<const store::MovingResults> computeMovingResults(const store::AppState& s,
                                                                 const store::MovingLoad& load);

// Hands computeMovingResults to store::movingResults; the program does it once at start.
void installMovingResultSource();

} // namespace vkr::engine
