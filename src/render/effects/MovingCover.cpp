#include "render/effects/MovingCover.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

QRectF lerp(const QRectF& a, const QRectF& b, double f)
{
    const auto mix = [f](double u, double v) { return u + (v - u) * f; };
    return {mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height())};
}

} // namespace

MovingCover::MovingCover(CoverRegion region)
    : region_(std::move(region))
{
    if (!region_.keyframes)
        return;
    for (const MaskKeyframe& keyframe : *region_.keyframes) {
        if (!keyframe.isFinite()) {
            unreadable_ = true;
            keyframes_.clear();
            return;
        }
        // Standardised once: a negative width or height counts by its size
        // everywhere, so neither a blend nor the margin shrinks it.
        keyframes_.append({keyframe.time, keyframe.rect.normalized(), keyframe.obscuresUncertainFrame.value_or(false)});
    }
    std::stable_sort(keyframes_.begin(), keyframes_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

double MovingCover::opacity(double t) const
{
    if (region_.start <= t && t < region_.end)
        return 1;
    const double fade = region_.fade.value_or(0);
    if (!(fade > 0) || !std::isfinite(t))
        return 0;
    const double d = t < region_.start ? region_.start - t : t - region_.end;
    const double s = std::max(1 - d / fade, 0.0);
    return s * s * (3 - 2 * s);
}

MovingCover::Shape MovingCover::rect(double t) const
{
    if (unreadable_)
        return {QRectF(0, 0, 1, 1), true};
    if (keyframes_.isEmpty())
        return {QRectF(region_.x, region_.y, region_.width, region_.height).normalized(), false};
    // A time that is no time has no place: hide everything rather than guess.
    if (std::isnan(t))
        return {QRectF(0, 0, 1, 1), true};
    // At or beyond an end, and at a keyframe, its own rectangle; a flagged
    // keyframe still leaves the place unknown there.
    if (t <= keyframes_.first().time)
        return {keyframes_.first().rect, keyframes_.first().obscuresUncertainFrame};
    if (t >= keyframes_.last().time)
        return {keyframes_.last().rect, keyframes_.last().obscuresUncertainFrame};
    const auto next = std::upper_bound(keyframes_.cbegin(), keyframes_.cend(), t,
                                       [](double time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    if (std::abs(t - k0.time) <= 1e-6)
        return {k0.rect, k0.obscuresUncertainFrame};
    if (k0.obscuresUncertainFrame || k1.obscuresUncertainFrame)
        return {QRectF(0, 0, 1, 1), true};
    if (region_.followsSourceFrames.value_or(false))
        return {k0.rect.united(k1.rect), false};
    return {lerp(k0.rect, k1.rect, (t - k0.time) / std::max(k1.time - k0.time, 1e-6)), false};
}

} // namespace vido
