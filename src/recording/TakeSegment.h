#pragma once

#include "base/MediaTime.h"
#include "input/types/InputRecording.h"
#include "model/types/PointerSample.h"
#include "model/types/RecordedClick.h"

#include <QList>
#include <QString>

#include <optional>

namespace vido {

// One finished stretch of a take, between a start or resume and the next
// pause or stop. Its times are seconds from the segment's own start.
struct TakeSegment {
    QString screen; // the segment's screen movie
    MediaTime duration; // of the movie's first video track
    QList<RecordedClick> clicks;
    QList<PointerSample> pointer;
    std::optional<QString> cameraFile;
    double cameraOffset = 0;
    std::optional<InputRecording> input;
};

} // namespace vido
