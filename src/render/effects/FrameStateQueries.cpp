#include "render/effects/FrameEffects.h"

#include <algorithm>
#include <cmath>

namespace vido {

double FrameEffects::sourceAtOutput(double output) const
{
    return timing ? timing->sourceTime(output) : output;
}

std::optional<double> FrameEffects::loopWindowStart(double frameDuration) const
{
    if (!timing || !(timing->duration() >= 3) || !style || !style->loop || !loopStartPointer)
        return std::nullopt;
    const FieldRange durations = *fieldOf(&PointerStyle::CursorLoop::duration).range;
    const double length
        = std::isfinite(style->loop->duration) ? durations.clamped(style->loop->duration) : durations.minimum;
    return timing->lastFrameTime(frameDuration) - length;
}

std::optional<double> FrameEffects::loopProgress(std::optional<double> output, double frameDuration) const
{
    const auto start = loopWindowStart(frameDuration);
    if (!output || !start || !(*output >= *start))
        return std::nullopt;
    const double length = timing->lastFrameTime(frameDuration) - *start;
    return springEase((*output - *start) / length);
}

ZoomCamera::Pose FrameEffects::pose(const FrameTime& time) const
{
    const bool outputClock = time.output && zoomInOutputTime;
    const ZoomCamera::Pose base = zoomCamera.pose(outputClock ? *time.output : time.source);
    if (!style || !style->loop || !style->loop->camera || !timing)
        return base;
    const auto f = loopProgress(time.output, time.frameDuration);
    if (!f)
        return base;
    const double start = *loopWindowStart(time.frameDuration);
    const ZoomCamera::Pose p0 = zoomCamera.pose(zoomInOutputTime ? start : timing->sourceTime(start));
    const ZoomCamera::Pose& p1 = loopStartPose;
    const auto mix = [f = *f](double a, double b) { return a + (b - a) * f; };
    return ZoomCamera::Pose{mix(p0.x, p1.x), mix(p0.y, p1.y), mix(p0.zoom, p1.zoom)}.clamped();
}

std::optional<PointerSample> FrameEffects::pointerSample(const FrameTime& time) const
{
    const std::optional<PointerSample> base = pointer.sample(time.source);
    if (!style || !style->loop || !timing)
        return base;
    if (timing->duration() >= 3 && time.output && std::abs(*time.output) <= 1e-6)
        return loopStartPointer;
    const auto f = loopProgress(time.output, time.frameDuration);
    if (!loopStartPointer || !f)
        return base;
    if (*f >= 0.9999999)
        return loopStartPointer;
    std::optional<PointerSample> from = pointer.sample(timing->sourceTime(*loopWindowStart(time.frameDuration)));
    if (!from)
        from = base;
    if (!from)
        return std::nullopt;
    from->x += (loopStartPointer->x - from->x) * *f;
    from->y += (loopStartPointer->y - from->y) * *f;
    return from;
}

std::optional<FrameEffects::ActiveClick> FrameEffects::activeClick(std::optional<double> output,
                                                                   const PointerStyle& style, double source) const
{
    const double duration = style.clickStyle == PointerStyle::ClickStyle::spotlight ? 0.6 : 0.34;
    if (output && timing) {
        const double t = *output;
        const auto after = std::upper_bound(clicks.cbegin(), clicks.cend(), t + 1e-6,
                                            [](double time, const OutputClick& click) { return time < click.time; });
        if (after == clicks.cbegin())
            return std::nullopt;
        const OutputClick& last = *(after - 1);
        const double age = std::max(t - last.time, 0.0);
        if (duration > age)
            return ActiveClick{last.click, age};
        return std::nullopt;
    }
    const auto last = pointer.lastClick(source);
    if (!last)
        return std::nullopt;
    const double age = source - last->seconds;
    if (duration > age)
        return ActiveClick{*last, age};
    return std::nullopt;
}

bool FrameEffects::isPointerIdle(const PointerSample& sample, double source) const
{
    if (!(source > 2))
        return false;
    for (double back : {0.4, 0.8, 1.2, 1.6, 2.0}) {
        const auto earlier = pointer.sample(source - back);
        if (!earlier || std::hypot(earlier->x - sample.x, earlier->y - sample.y) >= 0.003)
            return false;
    }
    return true;
}

std::optional<FrameEffects::Lens> FrameEffects::lens(const FrameTime& time, const QRectF& frame) const
{
    const double t = time.output && zoomInOutputTime ? *time.output : time.source;
    const auto begun = std::find_if(loupeSegments.crbegin(), loupeSegments.crend(),
                                    [t](const ZoomSegment& zoom) { return zoom.start <= t; });
    if (begun == loupeSegments.crend())
        return std::nullopt;
    const ZoomSegment& segment = *begun;
    const double end = segment.start + segment.duration;
    if (!(t < end))
        return std::nullopt;
    const double r = std::clamp(4 * std::min(t - segment.start, end - t), 0.0, 1.0);
    const double opacity = r * r * (3 - 2 * r);
    if (!(opacity > 0))
        return std::nullopt;
    const LoupeOptions options = segment.loupe.value_or(LoupeOptions());
    QPointF centre(segment.x, segment.y);
    if (options.followsCursor)
        if (const auto sample = pointerSample(time))
            centre = {sample->x, sample->y};
    if (sourceCrop)
        centre = *sourceCrop->mapPoint(centre, true);
    return Lens{LoupeGeometry(options, frame, imagePoint(centre, frame), opacity), options, opacity};
}

std::optional<QPointF> FrameEffects::pointerLocation(const FrameTime& time, const QRectF& frame) const
{
    const auto sample = pointerSample(time);
    if (!sample)
        return std::nullopt;
    const auto position = cropPoint({sample->x, sample->y}, false);
    if (!position)
        return std::nullopt;
    return pose(time).transform(frame).map(imagePoint(*position, frame));
}

} // namespace vido
