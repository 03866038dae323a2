#pragma once

#include "base/MediaTimeRange.h"

namespace vido::test {

// A time range written in seconds, as the tables of cases give them.
inline MediaTimeRange seconds(double start, double end) { return MediaTimeRange::fromSeconds(start, end); }

} // namespace vido::test
