#include "base/ParallelRows.h"
#include "render/effects/AnnotationRenderer.h"
#include "render/raster/Compositing.h"
#include "render/effects/CoverDrawing.h"
#include "render/raster/CursorBlur.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/FramePointerPass.h"
#include "render/motion/LoupeShadow.h"
#include "render/raster/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vido {

namespace {

// Image space (y upwards) of a rectangle of `height` pixels to its rows (y downwards).
QTransform flipped(double height) { return QTransform(1, 0, 0, -1, 0, height); }

// The map in pixels, with the source and destination views starting at the
// given offsets of the full pictures.
ScaleTranslate pixelMap(const QTransform& map, QPoint sourceOffset, QPoint destinationOffset)
{
    return {map.m11(), map.m22(), map.dx() + map.m11() * sourceOffset.x() - destinationOffset.x(),
            map.dy() + map.m22() * sourceOffset.y() - destinationOffset.y()};
}

QRect pixelsOf(const QRectF& imageRect, double height)
{
    return flipped(height).mapRect(imageRect).toAlignedRect();
}

// Frame pixels the resampler reads on each side of a sample point when one
// frame pixel becomes `perPixel` output pixels (wider when it shrinks).
int filterReach(double perPixel) { return int(std::ceil(2 / std::min(1.0, perPixel))) + 1; }

Image copyOf(ConstImageView frame)
{
    Image copy(frame.width, frame.height);
    parallelRows(frame.height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            std::memcpy(copy.row(y), frame.row(y), std::size_t(frame.width) * 4);
    });
    return copy;
}

// The screen as the zoom and the loupe see it: the crop of the recorded
// frame, and a covered copy of only the pixels around the visible covers.
struct CoveredScreen {
    ConstImageView crop;
    QPoint cropOrigin;
    Image patch;
    ConstImageView patchView;
    QPoint patchOrigin;
    // Frame pixels the covers change.
    QRect covered;

    // Fills `destination` (the output's pixels from `origin` on) through
    // `map` (frame pixels to output pixels): all of it from the frame, then
    // again from the covered copy where the covers reach.
    void resampleInto(ImageView destination, QPoint origin, const QTransform& map) const
    {
        resample(crop, destination, pixelMap(map, cropOrigin, origin), EdgeMode::Clamp);
        if (patch.isNull())
            return;
        // Output pixels whose filter taps reach a covered frame pixel.
        const int reach = filterReach(std::min(std::abs(map.m11()), std::abs(map.m22())));
        const QRect around = covered.adjusted(-reach, -reach, reach, reach);
        const QRect reached = map.mapRect(QRectF(around)).toAlignedRect().adjusted(-1, -1, 1, 1).translated(-origin)
            & destination.rect();
        if (!reached.isEmpty())
            resample(patchView, destination.sub(reached), pixelMap(map, patchOrigin, origin + reached.topLeft()),
                     EdgeMode::Clamp);
    }
};

// `scale`: the fewest output pixels per frame pixel of any stage, which
// sets how far the resampler reaches around the covers.
CoveredScreen coveredScreen(ConstImageView frame, const QRect& cropPixels, const QList<MovingCover>& covers,
                            double source, double scale)
{
    CoveredScreen screen{frame.sub(cropPixels), cropPixels.topLeft(), {}, {}, {}, {}};
    const QSize size(frame.width, frame.height);
    const QRect area = coveredArea(covers, size, source);
    screen.covered = area & cropPixels;
    if (screen.covered.isEmpty())
        return screen;
    // The redrawn output pixels lie up to one filter reach (and the rounding
    // of an output pixel) beyond the covers, and their taps reach once more.
    const int margin = 2 * filterReach(scale) + 2 * int(std::ceil(1 / scale)) + 2;
    const QRect patchRect = area.adjusted(-margin, -margin, margin, margin) & QRect(QPoint(), size);
    screen.patch = copyOf(frame.sub(patchRect));
    drawCovers(covers, screen.patch.view(), patchRect.topLeft(), size, source);
    const QRect readable = patchRect & cropPixels;
    screen.patchView = screen.patch.view(readable.translated(-patchRect.topLeft()));
    screen.patchOrigin = readable.topLeft();
    return screen;
}

} // namespace

QTransform outputPlacement(const QRectF& frame, const QTransform& transform)
{
    const QTransform normalised(frame.width(), 0, 0, -frame.height(), frame.left(), frame.top() + frame.height());
    return normalised * transform * flipped(frame.height());
}

QSize FrameEffects::renderedSize(ConstImageView frame, double scale) const
{
    if (frame.isEmpty())
        return {};
    // A scale that says nothing (not a number, zero) keeps the frame's pixels.
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;
    const QRectF crop = cropRect(QRectF(0, 0, frame.width, frame.height));
    return {int(std::lround(std::clamp(crop.width() * scale, 1.0, 16384.0))),
            int(std::lround(std::clamp(crop.height() * scale, 1.0, 16384.0)))};
}

FrameEffects::Rendered FrameEffects::render(ConstImageView frame, const FrameTime& time, double scale) const
{
    const QSize size = renderedSize(frame, scale);
    if (size.isEmpty())
        return {};
    Rendered result{Image(size.width(), size.height()), std::nullopt};
    result.loupeBounds = renderInto(frame, time, scale, result.image.view());
    return result;
}

std::optional<QRectF> FrameEffects::renderInto(ConstImageView frame, const FrameTime& time, double scale,
                                               ImageView destination) const
{
    if (frame.isEmpty() || destination.isEmpty())
        return std::nullopt;
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;
    const QRectF extent(0, 0, frame.width, frame.height);
    const QRectF crop = cropRect(extent);
    const int width = destination.width;
    const int height = destination.height;
    const QRectF out(0, 0, width, height);
    // The frame rectangle to the output, image space.
    const QTransform toOutput = QTransform::fromTranslate(-crop.left(), -crop.top())
        * QTransform::fromScale(width / crop.width(), height / crop.height());
    const QTransform sourceToOutput = flipped(frame.height) * toOutput;

    // Covers belong to the recorded frame: drawn before the crop and the
    // zoom, so they scale and move with the content.
    const QRect cropPixels = pixelsOf(crop, frame.height) & QRect(0, 0, frame.width, frame.height);
    const CoveredScreen screen = coveredScreen(frame, cropPixels, covers, time.source, width / crop.width());

    // Crop, zoom and fit in one pass.
    const ZoomCamera::Pose pose = this->pose(time);
    const QTransform zoom = pose.transform(out);
    const QTransform sourceToPixels = sourceToOutput * zoom * flipped(height);

    // Camera motion blur: the sharp frame goes to a scratch picture first.
    const double strength = style ? style->motionBlurStrength() : 0;
    QPointF pan;
    double zoomAmount = 0;
    if (strength > 0 && hasZooms && style->cameraBlur.value_or(false) && time.output && timing) {
        const double t = *time.output, d = time.frameDuration;
        if (timing->isContinuous(t - d / 2, t + d / 2)) {
            const ZoomCamera::Pose before = this->pose({t - d / 2, timing->sourceTime(t - d / 2), d});
            const ZoomCamera::Pose after = this->pose({t + d / 2, timing->sourceTime(t + d / 2), d});
            const double dx = pose.zoom * width * (after.x - before.x);
            const double dy = pose.zoom * height * (before.y - after.y);
            const double dz = std::abs(after.zoom - before.zoom);
            const double zoomSmear = dz * std::min(width, height) / std::max(pose.zoom, 1.0);
            if (std::hypot(dx, dy) >= 12)
                pan = QPointF(0.3 * strength * dx, 0.3 * strength * dy);
            zoomAmount = zoomSmear >= 12 ? 0.3 * strength * dz / std::max(pose.zoom, 1.0) : 0;
        }
    }
    if (!pan.isNull() || zoomAmount > 0) {
        Image sharp(width, height);
        screen.resampleInto(sharp.view(), {}, sourceToPixels);
        const QPointF centre = flipped(height).map(zoom.map(imagePoint({pose.x, pose.y}, out)));
        cameraShutter(sharp.view(), destination, {pan.x(), -pan.y()}, zoomAmount, centre);
    } else {
        screen.resampleInto(destination, {}, sourceToPixels);
    }

    const double annotationTime = time.output.value_or(time.source);
    annotations->composite(destination, Annotation::Anchor::content, toOutput * zoom, annotationTime,
                           extent, out, scale * std::max(std::ceil(pose.zoom), 1.0));

    const std::optional<Lens> loupe = lens(time, out);
    const bool pointerShown = style && style->visible;

    // The click effect and the pointer of one pass; whether a click animates.
    const auto drawPointerStage = [&](ImageView image, PointerPass pass, double clickHeight) {
        bool clickActive = false;
        if (style->pulse && !loopProgress(time.output, time.frameDuration)) {
            const auto click = activeClick(time.output, *style, time.source);
            if (click && pointer.sample(time.source)) {
                clickActive = true;
                if (const auto position = cropPoint({click->click.x, click->click.y}, false)) {
                    const QPointF p = pass.placement.map(*position);
                    if (QRectF(out).contains(p))
                        drawClick(click->click.right.value_or(false), *style, image, click->age, p, pass.clip,
                                  clickHeight);
                }
            }
        }
        pass.clickActive = clickActive;
        drawPointer(pass, image);
    };

    if (pointerShown) {
        PointerPass pass{time, out, outputPlacement(out, zoom), true, QRect(0, 0, width, height)};
        pass.coveringLens = loupe ? &*loupe : nullptr;
        drawPointerStage(destination, pass, height);
    }
    if (!loupe)
        return std::nullopt;

    // The loupe magnifies the covered, unzoomed frame.
    const QRect lensPixels = pixelsOf(loupe->geometry.bounds, height) & QRect(0, 0, width, height);
    if (lensPixels.isEmpty())
        return std::nullopt;
    Image content(width, height);
    const QTransform magnify = loupe->geometry.transform;
    screen.resampleInto(content.view(lensPixels), lensPixels.topLeft(), sourceToOutput * magnify * flipped(height));
    annotations->composite(content.view(), Annotation::Anchor::content, toOutput * magnify, annotationTime, extent,
                           loupe->geometry.bounds, scale * loupe->geometry.scale);
    if (pointerShown) {
        PointerPass pass{time, out, outputPlacement(out, magnify), false, lensPixels, loupe->geometry.scale};
        drawPointerStage(content.view(), pass, loupe->geometry.scale * height);
    }
    const double bounds = std::min(loupe->geometry.bounds.width(), loupe->geometry.bounds.height());
    const double radius = bounds * (loupe->options.shape == LoupeOptions::Shape::circle ? 0.5 : 0.19);
    const PlacedImage lensImage = LoupeShadow::lens(content.view(), loupe->geometry.bounds, loupe->options, radius,
                                                    loupe->opacity, out);
    LoupeShadow::apply(destination, loupe->options.shape, loupe->geometry.bounds,
                       loupe->opacity * loupe->options.shadow);
    compositeOver(lensImage, destination, QRect(0, 0, width, height));
    return toOutput.inverted().mapRect(loupe->geometry.bounds);
}

Image FrameEffects::renderImage(ConstImageView frame, const FrameTime& time, double scale) const
{
    return render(frame, time, scale).image;
}

} // namespace vido
