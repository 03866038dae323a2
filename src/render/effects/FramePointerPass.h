#pragma once

#include "render/effects/FrameEffects.h"

#include <QTransform>

namespace vido {

// Crop-normalised points (y downwards) to pixels of an output frame (y
// downwards) whose image-space rectangle is `frame`, through `transform`
// (image space, y upwards).
QTransform outputPlacement(const QRectF& frame, const QTransform& transform);

// One drawing of the pointer: on the main frame, or inside a loupe.
struct FrameEffects::PointerPass {
    FrameTime time;
    // The output frame in image space, origin at (0, 0).
    QRectF frame;
    QTransform placement;
    // Main frame: points at other moments follow the camera of that moment.
    bool followsCamera = true;
    QRect clip;
    double multiplier = 1;
    bool clickActive = false;
    // Main frame only: the open loupe, which draws the pointer itself.
    const Lens* coveringLens = nullptr;

    QPointF toImageSpace(QPointF pixel) const { return {pixel.x(), frame.height() - pixel.y()}; }
    QTransform placementAt(const FrameEffects& effects, const FrameTime& at) const
    {
        return followsCamera ? outputPlacement(frame, effects.pose(at).transform(frame)) : placement;
    }
};

} // namespace vido
