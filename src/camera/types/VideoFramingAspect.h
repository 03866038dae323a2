#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

namespace vido {

// The output picture's aspect ratio of a framing.
enum class VideoFramingAspect { original, wide, vertical, square, portrait };

namespace FramingAspect {

// Width ÷ height; none for the source's own ratio.
std::optional<double> ratio(VideoFramingAspect aspect);
// Output size in even whole pixels, at least 2, the long side at most 3840
// (an original output without a short edge keeps the source size).
QSizeF renderSize(VideoFramingAspect aspect, QSizeF source, std::optional<int> shortEdge);

} // namespace FramingAspect

} // namespace vido
