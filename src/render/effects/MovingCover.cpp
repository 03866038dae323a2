#include "render/effects/MovingCover.h"

#include "base/JsonReader.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

// Rectangles are stored as [[x, y], [width, height]].
QRectF readRect(const json::Node& node)
{
    const json::Node origin = node.at(0);
    const json::Node size = node.at(1);
    const QRectF rect(origin.at(0).as<double>(), origin.at(1).as<double>(), size.at(0).as<double>(),
                      size.at(1).as<double>());
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width())
        || !std::isfinite(rect.height()))
        node.failCorrupted(QStringLiteral("Rechteck mit ungültiger Zahl"));
    return rect;
}

MovingCover::Keyframe readKeyframe(const QByteArray& encoded)
{
    const auto document = json::Document::parse(encoded);
    const json::Node node = document.root();
    MovingCover::Keyframe keyframe;
    keyframe.time = node.get<double>("time");
    keyframe.rect = readRect(node["rect"]);
    keyframe.obscuresUncertainFrame = node.getOptional<bool>("obscuresUncertainFrame").value_or(false);
    if (!std::isfinite(keyframe.time))
        node.failCorrupted(QStringLiteral("Zeit ist keine Zahl"));
    return keyframe;
}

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
    try {
        for (const MaskKeyframe& keyframe : *region_.keyframes)
            keyframes_.append(readKeyframe(keyframe.encoded()));
    } catch (const std::exception&) {
        unreadable_ = true;
        keyframes_.clear();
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
        return {QRectF(region_.x, region_.y, region_.width, region_.height), false};
    if (t <= keyframes_.first().time)
        return {keyframes_.first().rect, false};
    if (t >= keyframes_.last().time)
        return {keyframes_.last().rect, false};
    const auto next = std::upper_bound(keyframes_.cbegin(), keyframes_.cend(), t,
                                       [](double time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    if (std::abs(t - k0.time) <= 1e-6)
        return {k0.rect, false};
    if (std::abs(t - k1.time) <= 1e-6)
        return {k1.rect, false};
    if (k0.obscuresUncertainFrame || k1.obscuresUncertainFrame)
        return {QRectF(0, 0, 1, 1), true};
    if (region_.followsSourceFrames.value_or(false))
        return {k0.rect.united(k1.rect), false};
    return {lerp(k0.rect, k1.rect, (t - k0.time) / std::max(k1.time - k0.time, 1e-6)), false};
}

} // namespace vido
