#pragma once

#include "composition/MediaServices.h"

namespace vido {

// The framing and the camera drawn for the compositor: the stored backdrop,
// the screen framed or in its device, the camera bubble, split half or full
// picture, and the logo. Keeps no state; what stays the same from frame to
// frame is held in the LayerCache.
class VideoCanvasLayers final : public CanvasLayers {
public:
    void drawBackdrop(ImageView canvas, const CameraFrameInstruction& instruction) const override;
    QRectF screenRect(const QRectF& area, const VideoFraming& framing) const override;
    void placeScreen(ImageView canvas, ConstImageView screen, const QRectF& rect,
                     const VideoFraming& framing) const override;
    std::optional<QRect> copiedScreen(QSize canvas, const QRectF& rect, QSize screen,
                                      const VideoFraming& framing) const override;
    void drawScreenShadow(ImageView canvas, const QRectF& rect, QSize screen,
                          const VideoFraming& framing) const override;
    std::optional<QRectF> drawCamera(ImageView canvas, ConstImageView camera,
                                     const CameraFrameInstruction& instruction, CameraPlacement::Layout layout,
                                     const std::optional<QRectF>& cameraRect, const std::optional<QRectF>& loupe,
                                     const std::optional<QPointF>& pointer) const override;
    void drawLogo(ImageView canvas, const CameraFrameInstruction& instruction) const override;
    Image virtualBackdrop(const CameraFrameInstruction& instruction, QSize extent) const override;
    std::optional<double> bubbleSide(const CameraPlacement& placement, QSizeF canvas) const override;
    std::optional<QRectF> cameraRect(const CameraFrameInstruction& instruction, QSizeF canvas,
                                     double compositionTime) const override;
    QList<QRectF> drawAdvanced(ImageView canvas, const Image* screen, const CameraFrameInstruction& instruction,
                               CameraSources& sources, const FrameTime& time, double compositionTime) const override;
};

} // namespace vido
