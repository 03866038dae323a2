#include "composition/Compositor.h"

#include "composition/CameraMatteSequence.h"
#include "composition/CameraMatting.h"
#include "composition/EditorError.h"
#include "composition/EditorVideo.h"
#include "composition/MediaServices.h"
#include "composition/PlainFrameLayout.h"
#include "composition/RenderTiming.h"
#include "render/effects/AnnotationRenderer.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/KeyboardOverlay.h"

namespace vido {

namespace {

struct FrameMoment {
    double source = 0;
    std::optional<double> output;
    double frameDuration = 1.0 / 30;
    FrameTime frameTime() const { return {output, source, frameDuration}; }
};

// The screen laid into its area (the plain path): what the layers need of it
// afterwards.
struct PlacedScreen {
    std::optional<QRectF> loupe;
    std::optional<QPointF> pointer;
};

// Where the screen goes: its crop, the fitted rectangle, its scale and
// rendered size, and, when placing it only copies it, the canvas pixels it
// is rendered straight into.
struct ScreenFit {
    QRectF crop;
    QRectF fitted;
    double scale = 1;
    QSize rendered;
    std::optional<QRect> copied;
};

ScreenFit fitScreen(QSize canvas, const Image& screen, bool opaque, const QRectF& area,
                    const CameraFrameInstruction& in, const CanvasLayers& layers)
{
    ScreenFit fit;
    fit.crop = in.effects->cropRect(QRectF(QPointF(0, 0), QSizeF(screen.rect().size())));
    fit.fitted = PlainFrameLayout::aspectFit(fit.crop.size(), layers.screenRect(area, in.framing));
    fit.scale = fit.crop.width() > 0 ? fit.fitted.width() / fit.crop.width() : 1;
    fit.rendered = in.effects->renderedSize(screen.view(), fit.scale);
    if (opaque)
        fit.copied = layers.copiedScreen(canvas, fit.fitted, fit.rendered, in.framing);
    return fit;
}

PlacedScreen placeScreen(ImageView canvas, const Image& screen, const ScreenFit& fit, const CameraFrameInstruction& in,
                         const CameraPlacement* camera, const FrameMoment& moment, const CanvasLayers& layers)
{
    PlacedScreen placed;
    std::optional<QRectF> loupeBounds;
    if (fit.copied) {
        layers.drawScreenShadow(canvas, fit.fitted, fit.rendered, in.framing);
        loupeBounds = in.effects->renderInto(screen.view(), moment.frameTime(), fit.scale, canvas.sub(*fit.copied));
    } else {
        const FrameEffects::Rendered rendered = in.effects->render(screen.view(), moment.frameTime(), fit.scale);
        loupeBounds = rendered.loupeBounds;
        layers.placeScreen(canvas, rendered.image.view(), fit.fitted, in.framing);
    }
    if (loupeBounds)
        placed.loupe = PlainFrameLayout::loupeOnCanvas(*loupeBounds, fit.fitted, fit.crop, fit.scale);
    if (camera && camera->effectiveSmartFraming() == CameraPlacement::SmartFraming::shrink) {
        const QRectF extent(QPointF(0, 0), QSizeF(fit.rendered));
        if (const auto pointer = in.effects->pointerLocation(moment.frameTime(), extent))
            placed.pointer = PlainFrameLayout::pointerOnCanvas(*pointer, extent, fit.fitted);
    }
    return placed;
}

void drawBackdrop(ImageView canvas, const CameraFrameInstruction& in, const CanvasLayers& layers)
{
    RenderTiming::measure(RenderTiming::Step::backdrop, [&] { layers.drawBackdrop(canvas, in); });
}

// The frame laid out without the advanced renderer: the backdrop where the
// screen does not hide it, the screen, then the camera as bubble, split half
// or full picture (`opaqueScreen`: no screen pixel lets the backdrop show).
// Returns what the keystrokes keep clear of.
QList<QRectF> composePlain(ImageView canvas, const Image* screen, bool opaqueScreen,
                           std::shared_ptr<const Image> cameraImage, const CameraFrameInstruction& in, double compositionTime, const FrameMoment& moment,
                           const CanvasLayers& layers, CameraMatteSequence* live)
{
    const QRectF canvasRect(0, 0, canvas.width, canvas.height);
    const VideoFraming& framing = in.framing;
    const std::optional<CameraPlacement>& camera = in.camera;
    // No camera drawn: none placed, hidden, or no picture at this time.
    using Layout = CameraPlacement::Layout;
    const bool cameraShown = camera && camera->visible && cameraImage;
    // A scene changing the layout by a cut (or with no transition) needs no
    // blend: the layout at the frame's time is drawn as it is.
    const Layout layout = cameraShown ? camera->layoutAt(moment.source) : Layout::pictureInPicture;

    const QRectF content = PlainFrameLayout::contentRect(canvasRect, framing.padding);
    const PlainFrameLayout::Halves halves = PlainFrameLayout::split(content, canvasRect);
    std::optional<ScreenFit> fit;
    if (!(cameraShown && layout == Layout::full) && screen) {
        const QRectF area = cameraShown && layout == Layout::split ? halves.screen : content;
        fit = fitScreen(QSize(canvas.width, canvas.height), *screen, opaqueScreen, area, in, layers);
    }
    // An opaque screen over the whole canvas hides the backdrop.
    if (!fit || fit->copied != canvas.rect())
        drawBackdrop(canvas, in, layers);
    PlacedScreen placed;
    if (fit)
        placed = RenderTiming::measure(RenderTiming::Step::screen, [&] {
            return placeScreen(canvas, *screen, *fit, in, camera ? &*camera : nullptr, moment, layers);
        });

    std::optional<QRectF> bubble;
    if (cameraShown) {
        bubble = RenderTiming::measure(RenderTiming::Step::camera, [&] {
            // A camera shown only as a bubble is matted at about the bubble's size.
            const auto side = layout == Layout::pictureInPicture ? layers.bubbleSide(*camera, canvasRect.size())
                                                                 : std::nullopt;
            const auto picture = CameraMatting::cameraPicture(std::move(cameraImage), in, side, compositionTime,
                                                              moment.source, layers, live);
            const std::optional<QRectF> cameraRect =
                layout == Layout::split ? std::optional(halves.camera) : std::nullopt;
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

// The camera and the person of one request, made when the advanced renderer
// asks for them.
class RequestSources final : public CameraSources {
public:
    RequestSources(std::shared_ptr<const Image> camera, const CameraFrameInstruction& in, QSizeF canvas,
                   double compositionTime, double sourceTime, const CanvasLayers& layers, CameraMatteSequence* live)
        : camera_(std::move(camera))
        , in_(in)
        , bubbleSide_(layers.bubbleSide(*in.camera, canvas))
        , compositionTime_(compositionTime)
        , sourceTime_(sourceTime)
        , layers_(layers)
        , live_(live)
    {
    }

    std::shared_ptr<const Image> camera(bool bubbleOnly) override
    {
        return CameraMatting::cameraPicture(camera_, in_, bubbleOnly ? bubbleSide_ : std::nullopt, compositionTime_,
                                            sourceTime_, layers_, live_);
    }

    std::optional<CameraSubject> subject(const QRectF& personBox) override
    {
        return CameraMatting::subject(camera_, in_, bubbleSide_, sourceTime_, personBox);
    }

private:
    std::shared_ptr<const Image> camera_;
    const CameraFrameInstruction& in_;
    std::optional<double> bubbleSide_;
    double compositionTime_;
    double sourceTime_;
    const CanvasLayers& layers_;
    CameraMatteSequence* live_;
};

} // namespace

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
    const auto services = MediaServices::current();
    const CanvasLayers& layers = *services->canvas;
    Image canvas(size_.width(), size_.height());
    const QRectF canvasRect(0, 0, size_.width(), size_.height());

    FrameMoment moment;
    moment.source = EditorVideo::sourceTime(request.compositionTime, in.segments).seconds();
    if (in.outputTiming)
        moment.output = request.compositionTime.seconds() - in.outputTiming->start();
    moment.frameDuration = in.frameDuration;

    std::shared_ptr<const Image> cameraImage;
    if (in.cameraID)
        cameraImage = request.sourceFrames.value(*in.cameraID);
    const auto screen = request.sourceFrames.value(in.screenID);
    const Image* screenImage = screen && !screen->isNull() ? screen.get() : nullptr;
    QList<QRectF> obstacles;
    if (in.cameraTimeline && in.camera && cameraImage && !cameraImage->isNull()) {
        RequestSources sources(cameraImage, in, canvasRect.size(), request.compositionTime.seconds(),
                               moment.source, layers, live_.get());
        // The advanced renderer lays the screen and the camera together.
        drawBackdrop(canvas.view(), in, layers);
        obstacles = RenderTiming::measure(RenderTiming::Step::camera, [&] {
            return layers.drawAdvanced(canvas.view(), screenImage, in, sources, moment.frameTime(),
                                       request.compositionTime.seconds());
        });
    } else {
        obstacles = composePlain(canvas.view(), screenImage, request.opaqueSources.contains(in.screenID),
                                 std::move(cameraImage), in, request.compositionTime.seconds(), moment, layers,
                                 live_.get());
    }

    RenderTiming::measure(RenderTiming::Step::overlays, [&] {
        // Only frames on the output timeline show keystrokes.
        if (moment.output && in.effects->keyboard) {
            const std::optional<QRectF> captionArea =
                in.captions ? in.captions->overlay(*moment.output) : std::nullopt;
            in.effects->keyboard->composite(canvas.view(), obstacles, captionArea, *moment.output);
        }

        layers.drawLogo(canvas.view(), in);
        const double annotationTime = moment.output.value_or(moment.source);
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
