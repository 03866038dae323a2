#pragma once

#include "guides/types/GuideDocument.h"
#include "input/types/InputRecording.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace vido {

// What the picture of one numbered step shows.
struct GuideImagePlan {
    // Seconds in the source recording.
    double time = 0;
    // Normalised to the recorded frame, y downwards.
    std::optional<QPointF> point;
    std::optional<QRectF> element;
    GuideRow::Marker marker = GuideRow::Marker::circle;
    bool detail = false;
    // From 1.
    int number = 1;

    GuideImagePlan() = default;
    // `duration` of the source movie in seconds limits the time; `events` points into the recording.
    GuideImagePlan(const GuideRow& row, const QHash<Uuid, const RecordedInputEvent*>& events, int number,
                   double duration);

    bool operator==(const GuideImagePlan&) const = default;
};

} // namespace vido
