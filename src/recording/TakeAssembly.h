#pragma once

#include "camera/types/CameraPlacement.h"
#include "platform/fs/FileSystem.h"
#include "recording/TakeSegment.h"

#include <QCoroTask>

#include <stop_token>

namespace vido {

// The segments of a take on the clock of the joined screen movie.
struct TakeTimeline {
    MediaTime duration = MediaTime::zero();
    QList<RecordedClick> clicks;
    QList<PointerSample> pointer;
    QList<CameraPlacement::Part> cameras;
    std::optional<InputRecording> input;
};

namespace TakeAssembly {

// Segment k begins where segments 0 to k−1 end. Items outside their
// segment's [0, length) are dropped; between two segments the pointer gets a
// hidden sample so it does not glide across the seam.
TakeTimeline timeline(const QList<TakeSegment>& segments);

// Joins the segments' screen movies into the MP4 `destination`, which must
// not exist yet, on the take's clock and without re-encoding. A single ".mp4"
// segment is cloned or copied. The work goes on in a hidden ".take-<UUID>.mp4"
// beside the destination, which is always gone afterwards; the segment files
// are never touched. Throws EditorError (noVideo: no segments, or one
// without video), the media read or write error or FileSystemError (EEXIST
// when the destination exists).
void joinScreen(const QList<TakeSegment>& segments, const QString& destination, FileSystem& fs = FileSystem::real(),
                std::stop_token stop = {});
// `joinScreen` on the thread pool; camera movies stay separate files.
QCoro::Task<> join(const QList<TakeSegment>& segments, const QString& destination, FileSystem& fs = FileSystem::real());

} // namespace TakeAssembly

} // namespace vido
