#include "render/raster/CursorBlur.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/FramePointerPass.h"
#include "render/effects/PointerSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vido {

int cursorBlurSampleCount(double length)
{
    if (!std::isfinite(length) || length < 2)
        return 1;
    return int(std::clamp(std::ceil(length / 2), 2.0, 16.0));
}

PlacedImage FrameEffects::cursorImage(const PointerSample& sample, QPointF point, double c) const
{
    const PointerStyle::Kind kind = style && style->kind ? *style->kind : PointerStyle::Kind::classic;
    if (kind == PointerStyle::Kind::classic && sample.cursorID) {
        if (const auto recorded = cursors.value(*sample.cursorID)) {
            const CursorSprite& g = recorded->geometry;
            const Image& image = recorded->image;
            return placeImage(image.view(), {c * g.width / image.width(), c * g.height / image.height(),
                                             point.x() - c * g.hotX, point.y() - c * g.hotY});
        }
    }
    const vido::Sprite& sprite = kind == PointerStyle::Kind::touch ? PointerSprites::touch()
        : kind == PointerStyle::Kind::pixel                  ? PointerSprites::pixel()
                                                             : PointerSprites::classic();
    // The arrow's tip, 4 points from the left and from the top, lies on the
    // point; the touch disc's centre lies 9 points further in.
    const double inset = kind == PointerStyle::Kind::touch ? 13 : 4;
    const double k = c / sprite.scale;
    return placeImage(sprite.image.view(), {k, k, point.x() - inset * c, point.y() - inset * c});
}

std::optional<QPointF> FrameEffects::pointerPoint(const FrameTime& time, const QTransform& placement) const
{
    const auto sample = pointerSample(time);
    if (!sample)
        return std::nullopt;
    const auto position = cropPoint({sample->x, sample->y}, false);
    if (!position)
        return std::nullopt;
    return placement.map(*position);
}

void FrameEffects::drawPointer(const PointerPass& pass, ImageView image) const
{
    const FrameTime& time = pass.time;
    const auto sample = pointerSample(time);
    if (!sample)
        return;
    const auto position = cropPoint({sample->x, sample->y}, false);
    if (!position)
        return;
    const bool inLoop = loopProgress(time.output, time.frameDuration).has_value();
    if (!inLoop && !pass.clickActive && style->hideIdle.value_or(false) && isPointerIdle(*sample, time.source)) {
        const bool firstLoopFrame = style->loop && time.output && *time.output == 0 && timing
            && timing->duration() >= 3;
        if (!firstLoopFrame)
            return;
    }
    const QPointF p = pass.placement.map(*position);
    if (pass.coveringLens && pass.coveringLens->geometry.contains(pass.toImageSpace(p),
                                                                  pass.coveringLens->options.shape
                                                                      == LoupeOptions::Shape::rounded))
        return;
    if (!QRectF(pass.clip).contains(p))
        return;
    const FieldRange sizes = *fieldOf(&PointerStyle::size).range;
    const double c = pass.multiplier * sizes.clamped(style->size) * (pass.frame.height() / 1080);
    if (!std::isfinite(c))
        return;
    const PlacedImage sprite = cursorImage(*sample, p, c);
    if (sprite.image.isNull())
        return;

    const double m = style->motionBlurStrength();
    const double d = time.frameDuration;
    if (m > 0 && time.output && timing) {
        const double t = *time.output;
        const double last = timing->lastFrameTime(d);
        const double t0 = std::max(t - 0.25 * d, 0.0);
        const double t1 = std::min(t + 0.25 * d, last);
        const auto pointAt = [&](double output) {
            const FrameTime at{output, timing->sourceTime(output), d};
            return pointerPoint(at, pass.placementAt(*this, at));
        };
        if (t > 0 && t < last && timing->isContinuous(t0, t1)) {
            const auto p0 = pointAt(t0);
            const auto p1 = pointAt(t1);
            if (p0 && p1) {
                const double length = std::hypot(p0->x() - p.x(), p0->y() - p.y())
                    + std::hypot(p1->x() - p.x(), p1->y() - p.y());
                const int n = cursorBlurSampleCount(m * length);
                if (n >= 2) {
                    std::vector<QPointF> offsets;
                    for (int i = 0; i < n; ++i) {
                        const double ti = t + m * (t1 - t0) * ((i + 0.5) / n - 0.5);
                        const auto pi = pointAt(ti);
                        offsets.push_back(pi ? *pi - p : QPointF());
                    }
                    if (const auto blurred = cursorShutter(sprite.image.view(), sprite.origin, offsets)) {
                        compositeOver(*blurred, image, pass.clip);
                        return;
                    }
                }
            }
        }
    }
    compositeOver(sprite, image, pass.clip);
}

} // namespace vido
