#pragma once

#include "base/MediaTimeRange.h"

namespace vido::EditorVideo {

// One stretch of the recording placed in the output.
struct Segment {
    // Output position where the stretch begins.
    MediaTime at = MediaTime::zero();
    // The stretch in source time.
    MediaTimeRange source;
    // Source seconds per output second.
    double rate = 1;

    bool operator==(const Segment&) const = default;
};

} // namespace vido::EditorVideo
