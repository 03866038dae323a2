#pragma once

#include "model/types/CoverRegion.h"

#include <QList>
#include <QString>
#include <optional>

// The masks lane's decisions as values: the shown range of a cover, its
// block, title, keyframe dots and grips, and the keyframe steps of its menu.
namespace vido::MaskBlocks {

// Blocks this wide or narrower carry no title.
inline constexpr double titleMinimumWidth = 67;

struct Range {
    double start = 0;
    double end = 0;
    bool operator==(const Range&) const = default;
};

// The cover's range, or the drag copy's while its edge is dragged, cut to
// 0…duration; nothing when nothing of it is left.
std::optional<Range> shownRange(const CoverRegion& cover, const std::optional<CoverRegion>& drag, double duration);

// Left edge and width (at least 2) of a shown range.
double blockX(const Range& range, double width, double duration);
double blockWidth(const Range& range, double width, double duration);

// "Maske 1" for the first cover in list order.
QString title(qsizetype index);

struct Dot {
    double x = 0;
    // The tracker lost the content there.
    bool uncertain = false;
    bool operator==(const Dot&) const = default;
};

// The keyframes within start ≤ t < end, at least 4 points apart, in block
// coordinates at `secondsPerPoint`.
QList<Dot> dots(const QList<MaskKeyframe>& keyframes, const Range& range, double secondsPerPoint);

// A grip never takes more than half the block.
double gripWidth(double blockWidth);

// The last keyframe before position − 0.001 s, and the first after position + 0.001 s.
std::optional<double> previousKeyframe(const QList<MaskKeyframe>& keyframes, double position);
std::optional<double> nextKeyframe(const QList<MaskKeyframe>& keyframes, double position);

} // namespace vido::MaskBlocks
