#pragma once

#include "base/Uuid.h"

#include <QHash>

namespace vido {

struct EditingProject;

namespace ChapterLaneGeometry {

inline constexpr double flagWidth = 102;
// Movement before a press on a flag becomes a drag.
inline constexpr double dragThreshold = 3;

// The flag's left edge: at its time, moved by `dx`, never outside the lane;
// a value that is not a number counts as 0.
double flagOffset(double width, double time, double duration, double dx);
// The time a flag dragged by `dx` lands on; it keeps growing past the lane's ends.
double dragTime(double time, double duration, double dx, double width);
// Each transcript word's start in the recording; the smallest of a repeated id.
QHash<Uuid, double> wordStarts(const EditingProject& project);

} // namespace ChapterLaneGeometry

} // namespace vido
