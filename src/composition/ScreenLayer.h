#pragma once

#include "base/Image.h"

#include <QPointF>
#include <QRectF>
#include <optional>

namespace vido {

class CanvasLayers;
struct FrameScene;

// The screen of a frame laid into its area over the backdrop, as every
// layout draws it.
namespace ScreenLayer {

// Where the placed screen shows what other layers keep clear of (y-up
// canvas coordinates).
struct Placed {
    std::optional<QRectF> loupe;
    std::optional<QPointF> pointer;
};

// The backdrop where the screen does not hide it, then the scene's screen
// fitted into `area` (none: the backdrop alone). `withPointer`: also where
// the pointer shows.
Placed draw(ImageView canvas, const FrameScene& scene, const std::optional<QRectF>& area, bool withPointer,
            const CanvasLayers& layers);

} // namespace ScreenLayer

} // namespace vido
