#pragma once

#include "base/Image.h"

#include <QRectF>
#include <cstdint>
#include <memory>
#include <optional>

namespace vido {

// The person cut out of the camera: the camera picture, its matte (white
// where the person is, in alpha) of the same size, and the person's box in
// y-up picture coordinates. Mirrored already when the placement says so.
// Shared, as frames of one camera picture show the same pixels.
struct CameraSubject {
    std::shared_ptr<const Image> image;
    std::shared_ptr<const Image> mask;
    QRectF bounds;
    // Names the picture and matte: two subjects with the same number, not
    // 0, have the same pixels, so what is drawn from them may be kept.
    uint64_t serial = 0;
};

// What the advanced camera renderer asks the compositor for while it draws
// one frame, so that only what the frame's layouts show is made.
class CameraSources {
public:
    virtual ~CameraSources() = default;
    // The camera picture with its background as the placement says, not
    // mirrored (the drawing does that); matted at about bubble size when
    // `bubbleOnly`. Null without one.
    virtual std::shared_ptr<const Image> camera(bool bubbleOnly) = 0;
    // The person at about bubble size, or none without a matte. `personBox`
    // is where the person is, fractions of the camera frame with y up.
    virtual std::optional<CameraSubject> subject(const QRectF& personBox) = 0;
};

} // namespace vido
