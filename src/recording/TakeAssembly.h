#pragma once

#include "camera/types/CameraRecords.h"
#include "recording/TakeSegment.h"

namespace vido {

// The segments of a take on the clock of the joined screen movie.
struct TakeTimeline {
    MediaTime duration = MediaTime::zero();
    QList<RecordedClick> clicks;
    QList<PointerSample> pointer;
    QList<CameraPart> cameras;
    std::optional<InputRecording> input;
};

namespace TakeAssembly {

// Segment k begins where segments 0 to k−1 end. Items outside their
// segment's [0, length) are dropped; between two segments the pointer gets a
// hidden sample so it does not glide across the seam.
TakeTimeline timeline(const QList<TakeSegment>& segments);

} // namespace TakeAssembly

} // namespace vido
