#pragma once

#include "base/Image.h"
#include "camera/types/VideoFraming.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <optional>

namespace vido {

struct CameraFrameInstruction;
struct FrameScene;

// Rectangles here are canvas coordinates with y growing upwards, origin at
// the bottom left, as the keystroke overlay takes them.

// The output canvas around the screen (camera subsystem): backdrop, screen
// placement, device body, logo and camera. The default is exactly the
// default framing: a black canvas with the screen fitted into its rectangle.
class CanvasLayers {
public:
    virtual ~CanvasLayers() = default;
    virtual void drawBackdrop(ImageView canvas, const CameraFrameInstruction& instruction) const;
    // The screen's rectangle inside its area (a device leaves room for its body).
    virtual QRectF screenRect(const QRectF& area, const VideoFraming& framing) const;
    // The rendered screen placed into `rect`.
    virtual void placeScreen(ImageView canvas, ConstImageView screen, const QRectF& rect,
                             const VideoFraming& framing) const;
    // Where placeScreen of an opaque screen of `screen` pixels into `rect`
    // only copies it: the canvas pixels (rows downwards) it fills, all inside
    // the canvas, so the screen can be rendered straight into them after
    // drawScreenShadow. Nothing when placing it changes pixels (a device
    // body, rounded corners, a fractional edge).
    virtual std::optional<QRect> copiedScreen(QSize canvas, const QRectF& rect, QSize screen,
                                              const VideoFraming& framing) const;
    // What placeScreen draws under such a screen.
    virtual void drawScreenShadow(ImageView canvas, const QRectF& rect, QSize screen,
                                  const VideoFraming& framing) const;
    virtual void drawLogo(ImageView canvas, const CameraFrameInstruction& instruction) const;
    // Where the instruction's camera shows at `compositionTime` on a canvas of
    // `canvas`, as a frame places it before the pointer is known; a change of
    // layout gives the morphed rectangle, or both layouts' union. None when
    // no camera shows.
    virtual std::optional<QRectF> cameraRect(const CameraFrameInstruction& instruction, QSizeF canvas,
                                             double compositionTime) const;
    // The backdrop, the screen and the camera of a frame, under its
    // overlays. Returns the rectangles the keystroke overlay keeps clear of.
    // The default draws the backdrop and the screen fitted into the padded
    // canvas, without a camera.
    virtual QList<QRectF> drawScene(ImageView canvas, const FrameScene& scene) const;
};

} // namespace vido
