#pragma once

#include "composition/CanvasLayers.h"

namespace vido {

// The framing and the camera drawn for the compositor: the stored backdrop,
// the screen framed or in its device, the camera bubble, split half or full
// picture with its matted background, and the logo. Keeps no state; what
// stays the same from frame to frame is held in the LayerCache.
class VideoCanvasLayers : public CanvasLayers {
public:
    void drawBackdrop(ImageView canvas, const CameraFrameInstruction& instruction) const override;
    QRectF screenRect(const QRectF& area, const VideoFraming& framing) const override;
    void placeScreen(ImageView canvas, ConstImageView screen, const QRectF& rect,
                     const VideoFraming& framing) const override;
    std::optional<QRect> copiedScreen(QSize canvas, const QRectF& rect, QSize screen,
                                      const VideoFraming& framing) const override;
    void drawScreenShadow(ImageView canvas, const QRectF& rect, QSize screen,
                          const VideoFraming& framing) const override;
    void drawLogo(ImageView canvas, const CameraFrameInstruction& instruction) const override;
    std::optional<QRectF> cameraRect(const CameraFrameInstruction& instruction, QSizeF canvas,
                                     double compositionTime) const override;
    // The advanced renderer when the instruction's camera needs it, else the
    // plain layout.
    QList<QRectF> drawScene(ImageView canvas, const FrameScene& scene) const override;

    // The camera picture in its layout, as decoded: the layer mirrors it as
    // the placement says while it samples it. The loupe and pointer (when
    // known) are for a bubble to keep clear of. Returns the bubble's settled
    // rectangle (not shrunk near the pointer), if any.
    std::optional<QRectF> drawCamera(ImageView canvas, ConstImageView camera, const CameraFrameInstruction& instruction,
                                     CameraPlacement::Layout layout, const std::optional<QRectF>& cameraRect,
                                     const std::optional<QRectF>& loupe, const std::optional<QPointF>& pointer) const;
    // What replaces the room behind the person when the camera's background
    // is virtual, covering a camera picture of `extent`.
    virtual Image virtualBackdrop(const CameraFrameInstruction& instruction, QSize extent) const;
    // The side of the settled bubble on a canvas of `canvas`, so a camera
    // shown only as a bubble is matted at about its size.
    std::optional<double> bubbleSide(const CameraPlacement& placement, QSizeF canvas) const;
};

} // namespace vido
