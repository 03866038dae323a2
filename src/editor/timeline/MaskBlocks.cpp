#include "editor/timeline/MaskBlocks.h"

#include <QCoreApplication>
#include <algorithm>

namespace vido::MaskBlocks {

namespace {

constexpr double keyframeTolerance = 0.001;
constexpr double dotSpacing = 4;

} // namespace

std::optional<Range> shownRange(const CoverRegion& cover, const std::optional<CoverRegion>& drag, double duration)
{
    const CoverRegion& shown = drag && drag->id == cover.id ? *drag : cover;
    const double start = std::min(std::max(shown.start, 0.0), duration);
    const double end = std::min(std::max(shown.end, start), duration);
    if (!(end > start))
        return std::nullopt;
    return Range{start, end};
}

double blockX(const Range& range, double width, double duration)
{
    return width * range.start / duration;
}

double blockWidth(const Range& range, double width, double duration)
{
    return std::max(width * (range.end - range.start) / duration, 2.0);
}

QString title(qsizetype index)
{
    return QCoreApplication::translate("TimelineMasksLane", "Maske %1").arg(index + 1);
}

QList<Dot> dots(const QList<MaskKeyframe>& keyframes, const Range& range, double secondsPerPoint)
{
    QList<Dot> dots;
    double last = -5;
    for (const MaskKeyframe& keyframe : keyframes) {
        if (!(range.start <= keyframe.time && keyframe.time < range.end))
            continue;
        const double x = (keyframe.time - range.start) / secondsPerPoint;
        if (x - last < dotSpacing)
            continue;
        dots.append({x, keyframe.obscuresUncertainFrame.value_or(false)});
        last = x;
    }
    return dots;
}

double gripWidth(double blockWidth)
{
    return std::min(blockWidth * 0.5, 13.0);
}

std::optional<double> previousKeyframe(const QList<MaskKeyframe>& keyframes, double position)
{
    for (auto keyframe = keyframes.crbegin(); keyframe != keyframes.crend(); ++keyframe)
        if (keyframe->time < position - keyframeTolerance)
            return keyframe->time;
    return std::nullopt;
}

std::optional<double> nextKeyframe(const QList<MaskKeyframe>& keyframes, double position)
{
    for (const MaskKeyframe& keyframe : keyframes)
        if (keyframe.time > position + keyframeTolerance)
            return keyframe.time;
    return std::nullopt;
}

} // namespace vido::MaskBlocks
