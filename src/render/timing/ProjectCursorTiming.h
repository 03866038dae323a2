#pragma once

#include "model/EditingProject.h"
#include "render/timing/CursorTiming.h"

namespace vido {

// The project's map for a source range: its video segments laid end to end
// from output time 0, each lasting its source length ÷ its rate.
CursorTiming cursorTiming(const EditingProject& project, const MediaTimeRange& range);

} // namespace vido
