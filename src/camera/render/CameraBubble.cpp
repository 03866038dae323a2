#include "camera/render/CameraBubble.h"

#include "camera/render/LayerCache.h"
#include "camera/render/VideoCanvas.h"
#include "camera/types/CameraLookFields.h"
#include "render/raster/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vido::CameraBubble {

namespace {

double margin(const QRectF& output) { return 0.032 * std::min(output.width(), output.height()); }

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

} // namespace

double shapeFraction(CameraPlacement::Shape shape)
{
    switch (shape) {
    case CameraPlacement::Shape::circle:
        return 0.5;
    case CameraPlacement::Shape::rounded:
        return 0.16;
    case CameraPlacement::Shape::square:
        break;
    }
    return 0;
}

double ringWidth(const CameraPlacement& placement, double side)
{
    return std::max(side * placement.borderWidth.value_or(0.012), 1.0);
}

double size(const CameraPlacement& placement, const QRectF& output)
{
    // Below the smallest size and not a number count as the smallest.
    constexpr FieldRange sizes = *cameraLookFields::size.range;
    const double fraction = placement.size > sizes.minimum ? std::min(placement.size, sizes.maximum) : sizes.minimum;
    return std::min(0.7 * output.height(), output.width() * fraction);
}

QRectF rect(const CameraPlacement& placement, std::optional<double> side, const std::optional<QRectF>& avoiding,
            const QRectF& output)
{
    const double s = side.value_or(size(placement, output));
    const double g = margin(output);
    const QRectF candidate(output.left() + g + (output.width() - 2 * g - s) * horizontalFactor(placement.anchor) * 0.5,
                           output.top() + g + (output.height() - 2 * g - s) * verticalFactor(placement.anchor) * 0.5,
                           s, s);
    if (!avoiding || !candidate.intersects(avoiding->adjusted(-g / 2, -g / 2, g / 2, g / 2)))
        return candidate;
    // QRectF's top is the smaller y, here the bottom of the output.
    const std::array<QRectF, 4> corners{QRectF(output.left() + g, output.top() + g, s, s),
                                        QRectF(output.left() + g, output.bottom() - g - s, s, s),
                                        QRectF(output.right() - g - s, output.top() + g, s, s),
                                        QRectF(output.right() - g - s, output.bottom() - g - s, s, s)};
    std::optional<QRectF> nearest;
    for (const QRectF& corner : corners) {
        if (corner.intersects(*avoiding))
            continue;
        if (!nearest || distance(corner.center(), candidate.center()) < distance(nearest->center(), candidate.center()))
            nearest = corner;
    }
    return nearest.value_or(candidate);
}

double pointerShrink(const QRectF& bubble, const QPointF& pointer)
{
    const double d = std::max(std::abs(pointer.x() - bubble.center().x()), std::abs(pointer.y() - bubble.center().y()));
    const double t = bubble.width() > 0 ? std::clamp((d / bubble.width() - 0.38) / 0.3, 0.0, 1.0) : 1.0;
    return 0.34 + 0.66 * t * t * (3 - 2 * t);
}

QRectF composite(ImageView canvas, ConstImageView camera, const CameraPlacement& placement,
                 const std::optional<QPointF>& pointer, const std::optional<QRectF>& avoiding,
                 const std::optional<QRectF>& given)
{
    const QRectF output(0, 0, canvas.width, canvas.height);
    double side = size(placement, output);
    if (pointer)
        side *= pointerShrink(rect(placement, side, avoiding, output), *pointer);
    const QRectF bubble = given.value_or(rect(placement, side, avoiding, output));
    const double w = bubble.width();
    const double radius = shapeFraction(placement.shape) * w;

    const double ring = placement.border ? ringWidth(placement, w) : 0;
    const double shadow = placement.shadow.value_or(0);
    if (ring > 0 || shadow > 0) {
        // Shadow and ring stay while the bubble does: drawn once for its rectangle.
        const auto layer = LayerCache::layer(
            "bubble " + LayerCache::numbers({double(canvas.width), double(canvas.height), bubble.x(), bubble.y(), w,
                                             radius, ring, shadow}),
            [&] {
                return VideoCanvas::layerAround(
                    QSize(canvas.width, canvas.height), bubble, std::max(ring + 1, VideoCanvas::shadowReach(bubble)),
                    [&](ImageView view, QPointF shift) {
                        const QRectF moved = bubble.translated(shift);
                        VideoCanvas::shadowInto(view, moved, radius, shadow);
                        if (ring > 0)
                            VideoCanvas::fillRounded(view, moved.adjusted(-ring, -ring, ring, ring), radius + ring,
                                                     {240, 240, 245, 255});
                    });
            });
        LayerCache::draw(canvas, *layer);
    }
    const int square = std::min(camera.width, camera.height);
    ConstImageView centre = camera.sub(QRect((camera.width - square) / 2, (camera.height - square) / 2, square, square));
    // A camera picture more than twice the bubble's side is halved first,
    // so the filter runs over a quarter of the pixels with half the taps.
    Image halved;
    while (centre.width >= 2 * std::ceil(w)) {
        Image half(centre.width / 2, centre.height / 2);
        halve(centre, half.view());
        halved = std::move(half);
        centre = halved.view();
    }
    VideoCanvas::drawRounded(canvas, centre, bubble, radius, placement.mirrored.value_or(false));
    return bubble;
}

} // namespace vido::CameraBubble
