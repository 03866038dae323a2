#include "composition/Compositor.h"

#include "base/Error.h"
#include "camera/types/CameraMatteSequence.h"
#include "composition/EditorError.h"
#include "composition/EditorVideo.h"
#include "composition/FrameScene.h"
#include "composition/MovieCaptions.h"
#include "composition/RenderTiming.h"
#include "render/effects/AnnotationRenderer.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/KeyboardOverlay.h"

namespace vido {

Compositor::Compositor(CompositorKind kind, QSize renderSize, std::shared_ptr<CameraMatteSequence> live)
    : kind_(kind)
    , size_(renderSize)
    , live_(kind == CompositorKind::rgbaPreview ? std::move(live) : nullptr)
{
}

ComposedFrame Compositor::compose(const FrameRequest& request) const
{
    const auto& instruction = request.instruction;
    if (!instruction)
        throw EditorError(EditorError::Kind::unsupportedExport);
    // The writer's picture first: without one there is nothing to render into.
    std::optional<YuvFrame> picture;
    if (instruction->exportOnly && kind_ == CompositorKind::yuvExport) {
        picture = instruction->outputPool->makeFrame(size_);
        if (!picture)
            throw EditorError(EditorError::Kind::unsupportedExport);
    }
    const uint64_t start = instruction->metrics ? RenderTiming::uptimeNanoseconds() : 0;
    ComposedFrame composed;
    // One composite interval per frame, its conversion included.
    RenderTiming::measure(RenderTiming::Stage::composite, [&] {
        Image frame = draw(request);
        if (picture) {
            RenderTiming::measure(RenderTiming::Step::yuv,
                                  [&] { rgbaToYuv420(frame.view(), picture->planes, YuvRange::Video); });
            composed.yuv = std::move(picture);
        } else {
            composed.rgba = std::move(frame);
        }
    });
    if (instruction->metrics)
        instruction->metrics->record(start);
    return composed;
}

Image Compositor::composeImage(const FrameRequest& request) const
{
    return RenderTiming::measure(RenderTiming::Stage::composite, [&] { return draw(request); });
}

Image Compositor::draw(const FrameRequest& request) const
{
    const CameraFrameInstruction& in = *request.instruction;
    const CanvasLayers& layers = *in.layers;
    Image canvas(size_.width(), size_.height());
    const QRectF canvasRect(0, 0, size_.width(), size_.height());

    FrameScene scene{.instruction = in};
    scene.time.source = EditorVideo::sourceTime(request.compositionTime, in.segments).seconds();
    if (in.outputTiming)
        scene.time.output = request.compositionTime.seconds() - in.outputTiming->start();
    scene.time.frameDuration = in.frameDuration;
    scene.compositionTime = request.compositionTime.seconds();
    if (in.cameraID)
        scene.camera = request.sourceFrames.value(*in.cameraID);
    const auto screen = request.sourceFrames.value(in.screenID);
    scene.screen = screen && !screen->isNull() ? screen.get() : nullptr;
    scene.opaqueScreen = request.opaqueSources.contains(in.screenID);
    scene.live = live_.get();
    const QList<QRectF> obstacles = layers.drawScene(canvas.view(), scene);

    RenderTiming::measure(RenderTiming::Step::overlays, [&] {
        // Only frames on the output timeline show keystrokes.
        if (scene.time.output && in.effects->keyboard) {
            const std::optional<QRectF> captionArea =
                in.captions ? in.captions->overlay(*scene.time.output) : std::nullopt;
            in.effects->keyboard->composite(canvas.view(), obstacles, captionArea, *scene.time.output);
        }

        if (kind_ == CompositorKind::rgbaPreview) {
            // An unreadable logo leaves the preview without it, not blank;
            // an export says what is wrong.
            try {
                layers.drawLogo(canvas.view(), in);
            } catch (const Error&) {
            }
        } else {
            layers.drawLogo(canvas.view(), in);
        }
        const double annotationTime = scene.time.output.value_or(scene.time.source);
        in.effects->annotations->composite(canvas.view(), Annotation::Anchor::screen, QTransform(),
                                           annotationTime, canvasRect, canvasRect, 1);
        if (in.captions) {
            const auto text = in.captions->text(annotationTime);
            if (text && !in.effects->annotations->hidesCaption(*text, annotationTime))
                in.captions->composite(canvas.view(), annotationTime);
        }
    });
    return canvas;
}

} // namespace vido
