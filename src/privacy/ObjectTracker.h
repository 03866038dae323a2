#pragma once

#include "platform/ocr/LumaView.h"

#include <QRectF>
#include <memory>
#include <optional>

namespace vido {

// Follows one rectangle of a picture from frame to frame. Boxes are
// normalised, y downwards.
class ObjectTracker {
public:
    struct Observation {
        QRectF box;
        double confidence = 0; // 0…1
    };

    virtual ~ObjectTracker() = default;
    // Starts following what `box` shows in `picture`.
    virtual void seed(const ocr::LumaView& picture, const QRectF& box) = 0;
    // Where the content is in the next picture; none when it cannot say.
    virtual std::optional<Observation> track(const ocr::LumaView& picture) = 0;
};

// Matches the seed's brightness by normalised cross-correlation around the
// last place; the peak is the box, its score the confidence (flat content: 0).
std::unique_ptr<ObjectTracker> makeTemplateTracker();

} // namespace vido
