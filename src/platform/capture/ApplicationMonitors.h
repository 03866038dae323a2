#pragma once

#include "platform/capture/CaptureService.h"

#include <vector>

namespace vido {

// The monitors of the X display that shows this application's windows, by
// RandR output name; empty on any other platform.
std::vector<CaptureDisplay> applicationMonitors();

} // namespace vido
