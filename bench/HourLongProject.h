#pragma once

#include "model/EditingProject.h"

namespace vido::bench {

// A one-hour recording's project: 432,000 pointer samples, 20,000 input
// events with 5,000 clicks, 200 cursor images and 20,000 transcript words;
// as much of each per hour for other lengths.
EditingProject hourLongProject(int minutes = 60);

} // namespace vido::bench
