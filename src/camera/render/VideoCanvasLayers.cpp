#include "camera/render/VideoCanvasLayers.h"

#include "base/Error.h"
#include "camera/render/AdvancedCameraFrame.h"
#include "camera/render/CameraBubble.h"
#include "camera/render/CameraMatting.h"
#include "camera/render/CameraTimeline.h"
#include "camera/render/LayerCache.h"
#include "camera/render/PlainCameraLayout.h"
#include "camera/render/VideoCanvas.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/EditorVideo.h"
#include "composition/FrameScene.h"
#include "composition/RenderTiming.h"
#include "render/effects/FrameEffects.h"
#include "render/raster/Compositing.h"

#include <QCoreApplication>

namespace vido {

namespace {

bool inDevice(const VideoFraming& framing)
{
    return framing.device && *framing.device != VideoFraming::Device::none;
}

// The decoded picture; a picture that cannot be read stops the frame with
// `problem` rather than showing black where the user chose a picture.
std::shared_ptr<const Layer> readablePicture(const QByteArray& file, QSize covering, const char* problem)
{
    auto decoded = LayerCache::picture(file, covering);
    if (!decoded)
        throw Error(QCoreApplication::translate("VideoCanvasLayers", problem));
    return decoded;
}

// The camera and the person of one frame, made when the advanced renderer
// asks for them.
class RequestSources final : public CameraSources {
public:
    RequestSources(const FrameScene& scene, QSizeF canvas, const VideoCanvasLayers& layers)
        : scene_(scene)
        , bubbleSide_(layers.bubbleSide(*scene.instruction.camera, canvas))
        , layers_(layers)
    {
    }

    std::shared_ptr<const Image> camera(bool bubbleOnly) override
    {
        return CameraMatting::cameraPicture(scene_.camera, scene_.instruction, bubbleOnly ? bubbleSide_ : std::nullopt,
                                            scene_.compositionTime, scene_.time.source, layers_, scene_.live);
    }

    std::optional<CameraSubject> subject(const QRectF& personBox) override
    {
        return CameraMatting::subject(scene_.camera, scene_.instruction, bubbleSide_, scene_.time.source, personBox);
    }

private:
    const FrameScene& scene_;
    std::optional<double> bubbleSide_;
    const VideoCanvasLayers& layers_;
};

} // namespace

void VideoCanvasLayers::drawBackdrop(ImageView canvas, const CameraFrameInstruction& instruction) const
{
    const VideoFraming& framing = instruction.framing;
    const bool picture = framing.backdrop == VideoFraming::Backdrop::image && framing.image;
    const QByteArray file = picture ? *framing.image : QByteArray();
    const std::string key = "backdrop " + std::to_string(int(framing.backdrop)) + " "
        + (picture ? LayerCache::pictureKey(file) : std::string()) + " " + std::to_string(canvas.width) + "x"
        + std::to_string(canvas.height);
    const auto layer = LayerCache::layer(
        key,
        [&] {
            const auto custom = picture ? readablePicture(file, QSize(canvas.width, canvas.height),
                                                          QT_TRANSLATE_NOOP("VideoCanvasLayers",
                                                                            "Das Hintergrundbild lässt sich nicht lesen."))
                                        : nullptr;
            return Layer{VideoCanvas::backdrop(framing.backdrop, custom ? &custom->image : nullptr,
                                               QSize(canvas.width, canvas.height)),
                         QPoint(0, 0)};
        });
    // Opaque and canvas-sized: a copy.
    copyPixels(layer->image.view(), canvas);
}

QRectF VideoCanvasLayers::screenRect(const QRectF& area, const VideoFraming& framing) const
{
    return VideoCanvas::screenRect(framing.device, area);
}

void VideoCanvasLayers::placeScreen(ImageView canvas, ConstImageView screen, const QRectF& rect,
                                    const VideoFraming& framing) const
{
    if (inDevice(framing))
        VideoCanvas::deviceFrame(canvas, screen, *framing.device, rect, framing.shadow);
    else
        VideoCanvas::framedImage(canvas, screen, rect, framing.corners, framing.shadow);
}

std::optional<QRect> VideoCanvasLayers::copiedScreen(QSize canvas, const QRectF& rect, QSize screen,
                                                     const VideoFraming& framing) const
{
    if (inDevice(framing))
        return std::nullopt;
    return VideoCanvas::framedCopy(canvas, screen, rect, framing.corners);
}

void VideoCanvasLayers::drawScreenShadow(ImageView canvas, const QRectF& rect, QSize screen,
                                         const VideoFraming& framing) const
{
    if (!inDevice(framing))
        VideoCanvas::framedShadow(canvas, screen, rect, framing.corners, framing.shadow);
}

std::optional<QRectF> VideoCanvasLayers::drawCamera(ImageView canvas, ConstImageView camera,
                                                    const CameraFrameInstruction& instruction,
                                                    CameraPlacement::Layout layout,
                                                    const std::optional<QRectF>& cameraRect,
                                                    const std::optional<QRectF>& loupe,
                                                    const std::optional<QPointF>& pointer) const
{
    using Layout = CameraPlacement::Layout;
    if (camera.isEmpty() || !instruction.camera)
        return std::nullopt;
    const QRectF whole(0, 0, canvas.width, canvas.height);
    const bool mirrored = instruction.camera->mirrored.value_or(false);
    switch (layout) {
    case Layout::full:
        VideoCanvas::aspectFill(canvas, camera, whole, mirrored, true);
        return std::nullopt;
    case Layout::split:
        if (cameraRect)
            VideoCanvas::framedImage(canvas, camera, *cameraRect, instruction.framing.corners,
                                     instruction.framing.shadow, mirrored);
        return std::nullopt;
    case Layout::pictureInPicture:
        CameraBubble::composite(canvas, camera, *instruction.camera, pointer, loupe);
        // The keystroke overlay keeps clear of the settled bubble, not of one shrunk for a moment.
        return CameraBubble::rect(*instruction.camera, std::nullopt, loupe, whole);
    case Layout::cutout:
        break;
    }
    return std::nullopt;
}

void VideoCanvasLayers::drawLogo(ImageView canvas, const CameraFrameInstruction& instruction) const
{
    if (!instruction.framing.logo)
        return;
    // The top-left corner of the frame.
    const double m = std::min(canvas.width, canvas.height);
    const QRectF box(0.025 * m, canvas.height - 0.025 * m - 0.1 * m, 0.18 * m, 0.1 * m);
    const auto logo = readablePicture(*instruction.framing.logo, box.size().toSize().expandedTo(QSize(1, 1)),
                                      QT_TRANSLATE_NOOP("VideoCanvasLayers", "Das Logo lässt sich nicht lesen."));
    VideoCanvas::framedImage(canvas, logo->image.view(), box, 0, 0);
}

Image VideoCanvasLayers::virtualBackdrop(const CameraFrameInstruction& instruction, QSize extent) const
{
    const VirtualCameraBackdrop backdrop =
        instruction.camera ? instruction.camera->virtualBackdrop.value_or(VirtualCameraBackdrop())
                           : VirtualCameraBackdrop();
    const bool picture = backdrop.style == VirtualCameraBackdrop::Style::image && backdrop.image;
    const std::string key = "virtual " + std::to_string(int(backdrop.style)) + " " + std::to_string(backdrop.color)
        + " " + (picture ? LayerCache::pictureKey(*backdrop.image) : std::string()) + " "
        + std::to_string(extent.width()) + "x" + std::to_string(extent.height());
    // Made once for the camera's size; every frame gets its own copy to draw the person over.
    const auto layer = LayerCache::layer(key, [&] {
        const auto custom =
            picture ? readablePicture(*backdrop.image, extent,
                                      QT_TRANSLATE_NOOP("VideoCanvasLayers",
                                                        "Das Hintergrundbild der Kamera lässt sich nicht lesen."))
                    : nullptr;
        return Layer{VideoCanvas::virtualBackdrop(backdrop, custom ? &custom->image : nullptr, extent), QPoint(0, 0)};
    });
    return layer->image.clone();
}

std::optional<double> VideoCanvasLayers::bubbleSide(const CameraPlacement& placement, QSizeF canvas) const
{
    return CameraBubble::size(placement, QRectF(QPointF(0, 0), canvas));
}

std::optional<QRectF> VideoCanvasLayers::cameraRect(const CameraFrameInstruction& instruction, QSizeF canvas,
                                                    double compositionTime) const
{
    if (!instruction.camera || !instruction.cameraID || !instruction.camera->visible)
        return std::nullopt;
    const double source = EditorVideo::sourceTime(MediaTime::fromSeconds(compositionTime), instruction.segments).seconds();
    const CameraTimeline* timeline = instruction.cameraTimeline.get();
    const double timelineTime = instruction.outputTiming ? compositionTime - instruction.outputTiming->start()
                                : timeline                ? compositionTime - timeline->timing().start()
                                                          : compositionTime;
    return AdvancedCameraRenderer::cameraRect(instruction, timeline, canvas, source, timelineTime);
}

QList<QRectF> VideoCanvasLayers::drawScene(ImageView canvas, const FrameScene& scene) const
{
    const CameraFrameInstruction& in = scene.instruction;
    if (!in.cameraTimeline || !in.camera || !scene.camera || scene.camera->isNull())
        return PlainCameraLayout::draw(canvas, scene, *this);
    RequestSources sources(scene, QSizeF(canvas.width, canvas.height), *this);
    // The advanced renderer lays the screen and the camera together.
    RenderTiming::measure(RenderTiming::Step::backdrop, [&] { drawBackdrop(canvas, in); });
    const CameraTimeline& timeline = *in.cameraTimeline;
    // Exports run on the output time; the preview's timeline starts with its composition.
    const double timelineTime = scene.time.output.value_or(scene.compositionTime - timeline.timing().start());
    return RenderTiming::measure(RenderTiming::Step::camera, [&] {
        return AdvancedCameraRenderer::render(canvas, scene.screen, in, timeline, sources, *this, scene.time,
                                              timelineTime);
    });
}

} // namespace vido
