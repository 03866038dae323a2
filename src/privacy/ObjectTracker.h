#pragma once

#include "platform/ocr/LumaView.h"

#include <QRectF>
#include <memory>
#include <optional>

namespace vido {

// The rows (normalised, y downwards) through which scrolling content shows:
// the picture's own, or those between a header or toolbar standing above and
// a status bar or footer standing below. Beyond them content is cut off as
// it is at the picture's edge.
struct OpenRows {
    double top = 0;
    double bottom = 1;
    bool operator==(const OpenRows&) const = default;
};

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
    // Where the content is in the next picture, matched on its part inside
    // `open`; none when it cannot say.
    virtual std::optional<Observation> track(const ocr::LumaView& picture, const OpenRows& open = {}) = 0;
};

// Matches the seed's brightness by normalised cross-correlation around the
// last place; the peak is the box, its score the confidence (flat content: 0).
std::unique_ptr<ObjectTracker> makeTemplateTracker();

} // namespace vido
