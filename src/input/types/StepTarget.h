#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// The accessibility description of a step's target. Step recording owns its
// fields; recorded input carries it unchanged as its JSON.
struct StepTarget : OpaqueJson<StepTarget> { };

} // namespace vido
