#pragma once

#include "base/MediaTime.h"

namespace vido {

// A stretch of media time: where it starts and how long it lasts.
struct MediaTimeRange {
    MediaTime start = MediaTime::zero();
    MediaTime duration = MediaTime::zero();

    static MediaTimeRange between(MediaTime start, MediaTime end) { return {start, end - start}; }
    // Both ends at the given timescale.
    static MediaTimeRange fromSeconds(double start, double end, int32_t timescale = MediaTime::defaultTimescale)
    {
        return between(MediaTime::fromSeconds(start, timescale), MediaTime::fromSeconds(end, timescale));
    }

    MediaTime end() const { return start + duration; }

    bool operator==(const MediaTimeRange&) const = default;
};

} // namespace vido
