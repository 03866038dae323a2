#include "camera/render/PlainCameraLayout.h"

#include "camera/render/CameraMatting.h"
#include "camera/render/VideoCanvasLayers.h"
#include "camera/types/FrameAreas.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/FrameScene.h"
#include "composition/RenderTiming.h"
#include "composition/ScreenLayer.h"

namespace vido::PlainCameraLayout {

QList<QRectF> draw(ImageView canvas, const FrameScene& scene, const VideoCanvasLayers& layers)
{
    const CameraFrameInstruction& in = scene.instruction;
    const QRectF canvasRect(0, 0, canvas.width, canvas.height);
    const std::optional<CameraPlacement>& camera = in.camera;
    // No camera drawn: none placed, hidden, or no picture at this time.
    using Layout = CameraPlacement::Layout;
    const bool cameraShown = camera && camera->visible && scene.camera;
    // A scene changing the layout by a cut (or with no transition) needs no
    // blend: the layout at the frame's time is drawn as it is.
    const Layout layout = cameraShown ? camera->layoutAt(scene.time.source) : Layout::pictureInPicture;
    const FrameAreas::SplitSides sides =
        camera ? FrameAreas::splitSides(*camera) : FrameAreas::SplitSides{};

    const std::optional<QRectF> screenArea = FrameAreas::screenArea(
        canvasRect, in.framing.padding, cameraShown ? std::optional(layout) : std::nullopt, sides);
    const bool withPointer = camera && camera->effectiveSmartFraming() == CameraPlacement::SmartFraming::shrink;
    const ScreenLayer::Placed placed = ScreenLayer::draw(canvas, scene, screenArea, withPointer, layers);

    std::optional<QRectF> bubble;
    if (cameraShown) {
        bubble = RenderTiming::measure(RenderTiming::Step::camera, [&] {
            // A camera shown only as a bubble is matted at about the bubble's size.
            const auto side = layout == Layout::pictureInPicture ? layers.bubbleSide(*camera, canvasRect.size())
                                                                 : std::nullopt;
            const auto picture = CameraMatting::cameraPicture(scene.camera, in, side, scene.compositionTime,
                                                              scene.time.source, layers, scene.live);
            const auto cameraRect = FrameAreas::cameraArea(canvasRect, in.framing.padding, layout, sides);
            return layers.drawCamera(canvas, picture->view(), in, layout, cameraRect, placed.loupe, placed.pointer);
        });
    }
    QList<QRectF> obstacles;
    if (bubble && layout == Layout::pictureInPicture)
        obstacles.append(*bubble);
    if (placed.loupe)
        obstacles.append(*placed.loupe);
    return obstacles;
}

} // namespace vido::PlainCameraLayout
