#include "camera/render/AdvancedCameraFrame.h"

#include "camera/render/AdvancedCameraLayers.h"
#include "camera/render/AdvancedCameraRenderer.h"
#include "camera/render/CameraBubble.h"
#include "camera/render/CameraTimeline.h"
#include "camera/render/VideoCanvas.h"
#include "camera/types/FrameAreas.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/CameraSources.h"
#include "composition/CanvasLayers.h"
#include "render/effects/FrameEffects.h"
#include "render/raster/Compositing.h"

namespace vido::AdvancedCameraRenderer {

namespace {

using Layout = CameraPlacement::Layout;

// What every layer of one frame reads.
struct Frame {
    const CameraFrameInstruction& in;
    const CameraPlacement& placement;
    const CanvasLayers& layers;
    QSize size;
    std::optional<CameraSubject> subject;
    std::shared_ptr<const Image> camera;
    // The screen rendered once, at the size the current geometry shows it.
    std::optional<FrameEffects::Rendered> screen;
    QRectF crop;
};

// The screen over the backdrop; below full opacity drawn apart and faded,
// and put on the canvas only outside `covered` (rows downwards), which the
// camera replaces next.
void drawScreen(ImageView canvas, const Frame& f, const Geometry& g, const QRect& covered = {})
{
    if (!f.screen || !(g.screenOpacity > 0))
        return;
    const QRectF rect = f.layers.screenRect(g.screen, f.in.framing);
    if (g.screenOpacity >= 1) {
        f.layers.placeScreen(canvas, f.screen->image.view(), rect, f.in.framing);
        return;
    }
    Image faded(canvas.width, canvas.height);
    fill(faded.view(), {}); // cleared band-parallel
    f.layers.placeScreen(faded.view(), f.screen->image.view(), rect, f.in.framing);
    const QRect skipped = covered & canvas.rect();
    if (skipped.isEmpty()) {
        compositeOver(faded.view(), canvas, g.screenOpacity);
        return;
    }
    for (const QRect& part : VideoCanvas::around(skipped, QSize(canvas.width, canvas.height)))
        if (!part.isEmpty())
            compositeOver(faded.view(part), canvas.sub(part), g.screenOpacity);
}

const Image& placeholder()
{
    static const Image colour = [] {
        Image made(2, 2);
        fill(made.view(), placeholderColour);
        return made;
    }();
    return colour;
}

// The picture one side shapes: a placeholder for a cut-out without a person,
// else the camera picture (none without one); not for a cut-out person.
struct Shaped {
    ConstImageView picture;
    double shadow;
    bool mirrored;
};

std::optional<Shaped> shaped(const Frame& f, Layout layout, const Geometry& g)
{
    if (layout == Layout::cutout)
        return Shaped{placeholder().view(), f.placement.shadow.value_or(0), false};
    if (!f.camera)
        return std::nullopt;
    const double shadow = g.cameraFit * f.in.framing.shadow + (1 - g.cameraFit) * f.placement.shadow.value_or(0);
    return Shaped{f.camera->view(), shadow, f.placement.mirrored.value_or(false)};
}

// The camera layer of one side: the person, a placeholder bubble for a
// cut-out without one, or the shaped camera picture.
Layer sideLayer(const Frame& f, Layout layout, const Geometry& g)
{
    if (layout == Layout::cutout && f.subject)
        return cutoutLayer(*f.subject, f.placement, g.camera, f.size);
    const auto side = shaped(f, layout, g);
    return side ? cameraLayer(side->picture, g, side->shadow, f.size, side->mirrored) : Layer{};
}

// sideLayer drawn straight onto the canvas.
void drawSide(ImageView canvas, const Frame& f, Layout layout, const Geometry& g)
{
    if (layout == Layout::cutout && f.subject)
        drawCutout(canvas, *f.subject, f.placement, g.camera);
    else if (const auto side = shaped(f, layout, g))
        drawCamera(canvas, side->picture, g, side->shadow, side->mirrored);
}

// The canvas pixels that drawSide replaces outright.
QRect sideCover(const Frame& f, Layout layout, const Geometry& g)
{
    if (layout == Layout::cutout && f.subject)
        return {};
    const auto side = shaped(f, layout, g);
    return side ? cameraCover(side->picture, g, f.size) : QRect();
}

// A settled layout with a camera picture, drawn as outside any change: the
// bubble, the framed half or the whole frame, their shadows stamped once.
// False for a cut-out or without a picture.
bool drawSettled(ImageView canvas, const Frame& f, Layout layout, const Geometry& g)
{
    if (!f.camera || layout == Layout::cutout)
        return false;
    drawScreen(canvas, f, g);
    const bool mirrored = f.placement.mirrored.value_or(false);
    switch (layout) {
    case Layout::pictureInPicture:
        CameraBubble::composite(canvas, f.camera->view(), f.placement, std::nullopt, std::nullopt, g.camera);
        break;
    case Layout::split:
        VideoCanvas::framedImage(canvas, f.camera->view(), g.camera, f.in.framing.corners, f.in.framing.shadow,
                                 mirrored);
        break;
    case Layout::full:
        VideoCanvas::aspectFill(canvas, f.camera->view(), g.camera, mirrored, true);
        break;
    case Layout::cutout:
        break;
    }
    return true;
}

// A whole frame of one side's layout, for a dissolve, drawn over the
// backdrop on `canvas`: as that layout looks before and after the change,
// so the blend starts and ends without a jump.
void drawSideFrame(ImageView canvas, const Frame& f, Layout layout, const Geometry& g)
{
    if (!drawSettled(canvas, f, layout, g)) {
        drawScreen(canvas, f, g, sideCover(f, layout, g));
        drawSide(canvas, f, layout, g);
    }
}

// drawSideFrame on a copy of `backdrop`.
Image sideFrame(ConstImageView backdrop, const Frame& f, Layout layout, const Geometry& g)
{
    Image frame(backdrop.width, backdrop.height);
    // The full camera hides the backdrop wholly.
    if (layout != Layout::full || !f.camera)
        copyPixels(backdrop, frame.view());
    drawSideFrame(frame.view(), f, layout, g);
    return frame;
}

// The geometry of one side's layout: a cut-out at its own anchor, each on
// its own avoiding path; `drawn` is how that side is drawn.
Geometry sideGeometry(Layout layout, Layout drawn, const CameraPlacement& placement, const CameraTimeline* timeline,
                      double timelineTime, const std::optional<QPointF>& pointer, const QRectF& whole,
                      const QRectF& content, const std::optional<QRectF>& loupe, double corners)
{
    CameraPlacement side = placement;
    if (layout == Layout::cutout)
        side.anchor = placement.cutoutAnchor();
    std::optional<QPointF> origin;
    if (timeline) {
        const std::optional<SmartCameraPath>& path = layout == Layout::cutout ? timeline->cutoutPath() : timeline->path();
        if (path)
            origin = path->point(timelineTime, whole.size());
    }
    return geometry(drawn, side, origin, pointer, whole, content, loupe, corners);
}

} // namespace

QRectF cameraRect(const CameraFrameInstruction& in, const CameraTimeline* timeline, QSizeF canvas,
                  double sourceTime, double timelineTime)
{
    const CameraPlacement& placement = *in.camera;
    const QRectF whole(QPointF(0, 0), canvas);
    const QRectF content = FrameAreas::contentRect(whole, in.framing.padding);
    const auto rectOf = [&](Layout l) {
        return sideGeometry(l, l, placement, timeline, timelineTime, std::nullopt, whole, content, std::nullopt,
                            in.framing.corners)
            .camera;
    };
    if (!timeline)
        return rectOf(placement.layoutAt(sourceTime));
    const CameraTimeline::Phase phase = timeline->index(timelineTime);
    const QRectF to = rectOf(phase.to);
    if (phase.from == phase.to)
        return to;
    const QRectF from = rectOf(phase.from);
    return phase.transition == CameraScene::Transition::morph ? lerpRect(from, to, phase.fraction) : from | to;
}

QList<QRectF> render(ImageView canvas, const Image* screen, const CameraFrameInstruction& in,
                     const CameraTimeline& timeline, CameraSources& sources, const CanvasLayers& layers,
                     const FrameTime& time, double timelineTime)
{
    const CameraPlacement& placement = *in.camera;
    const CameraTimeline::Phase phase = timeline.index(timelineTime);
    Frame f{in, placement, layers, QSize(canvas.width, canvas.height), {}, {}, {}, {}};
    if (phase.from == Layout::cutout || phase.to == Layout::cutout)
        f.subject = sources.subject(timeline.framing() ? timeline.framing()->box(timelineTime) : QRectF(0, 0, 1, 1));
    if (phase.from != Layout::cutout || phase.to != Layout::cutout) {
        f.camera = sources.camera(phase.from == Layout::pictureInPicture && phase.to == Layout::pictureInPicture);
        if (f.camera && f.camera->isNull())
            f.camera.reset();
    }

    const QRectF whole(0, 0, canvas.width, canvas.height);
    const QRectF content = FrameAreas::contentRect(whole, in.framing.padding);
    // The screen's place for pointer and loupe: the content rectangle's.
    std::optional<QRectF> display;
    std::optional<QPointF> pointer;
    std::optional<QRectF> loupe;
    if (screen) {
        f.crop = in.effects->cropRect(QRectF(QPointF(0, 0), QSizeF(screen->rect().size())));
        display = FrameAreas::aspectFit(f.crop.size(), layers.screenRect(content, in.framing));
        if (placement.effectiveSmartFraming() == CameraPlacement::SmartFraming::shrink)
            if (const auto p = in.effects->pointerLocation(time, f.crop))
                pointer = FrameAreas::pointerOnCanvas(*p, f.crop, *display);
        if (const auto lens = in.effects->lens(time, f.crop))
            loupe = mapRect(lens->geometry.bounds, f.crop, *display);
    }

    // A cut-out without a person is laid out as a bubble, in the cut-out's corner.
    const auto effective = [&](Layout l) { return l == Layout::cutout && !f.subject ? Layout::pictureInPicture : l; };
    const auto geometryOf = [&](Layout l) {
        return sideGeometry(l, effective(l), placement, &timeline, timelineTime, pointer, whole, content, loupe,
                            in.framing.corners);
    };
    const Layout from = effective(phase.from), to = effective(phase.to);
    const bool changing = from != to;
    const Geometry toGeometry = geometryOf(phase.to);
    const Geometry fromGeometry = changing ? geometryOf(phase.from) : toGeometry;
    const bool morph = changing && phase.transition == CameraScene::Transition::morph;
    const Geometry current = morph ? fromGeometry.interpolated(toGeometry, phase.fraction) : toGeometry;

    // Where a geometry shows the screen, and at what scale.
    const auto shownBy = [&](const Geometry& g) {
        return FrameAreas::aspectFit(f.crop.size(), layers.screenRect(g.screen, in.framing));
    };
    const auto scaleOf = [&](const QRectF& rect) { return f.crop.width() > 0 ? rect.width() / f.crop.width() : 1; };
    const QRectF shown = shownBy(current);
    const double scale = scaleOf(shown);
    // Rendered at the size it is placed at: in a dissolve into a layout
    // without the screen, the first layout's.
    if (screen && (fromGeometry.screenOpacity > 0 || toGeometry.screenOpacity > 0))
        f.screen = in.effects->render(screen->view(), time,
                                      current.screenOpacity > 0 ? scale : scaleOf(shownBy(fromGeometry)));

    if (changing && phase.transition == CameraScene::Transition::dissolve) {
        // The second side apart, the first straight over the backdrop, which the blend replaces.
        const Image second = sideFrame(canvas, f, phase.to, toGeometry);
        drawSideFrame(canvas, f, phase.from, fromGeometry);
        crossFade(canvas, second.view(), canvas, phase.fraction);
    } else if (!morph && to == Layout::cutout) {
        drawScreen(canvas, f, current);
        drawCutout(canvas, *f.subject, placement, current.camera);
    } else if (morph && (from == Layout::cutout) != (to == Layout::cutout)) {
        // Between a person and a shaped camera the two cross-fade as the geometry moves.
        const Layer layer = dissolve(sideLayer(f, phase.from, current), sideLayer(f, phase.to, current), phase.fraction);
        drawScreen(canvas, f, current);
        LayerCache::draw(canvas, layer);
    } else if (morph || !drawSettled(canvas, f, phase.to, current)) {
        drawScreen(canvas, f, current, sideCover(f, phase.to, current));
        drawSide(canvas, f, phase.to, current);
    }

    QList<QRectF> obstacles;
    if (to == Layout::pictureInPicture || to == Layout::cutout)
        obstacles.append(current.camera);
    if (f.screen && f.screen->loupeBounds)
        obstacles.append(FrameAreas::loupeOnCanvas(*f.screen->loupeBounds, shown, f.crop, scale));
    return obstacles;
}

} // namespace vido::AdvancedCameraRenderer
