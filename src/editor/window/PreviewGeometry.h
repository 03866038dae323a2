#pragma once

#include "ui/theme/PreviewZoom.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace vido::PreviewGeometry {

// The video's rectangle in a container: fitted and centred, or at the
// level's scale in device pixels (a display scale below 1 counts as 1),
// centred and overhanging when larger. Empty without a container or a size.
QRectF videoRect(PreviewZoom zoom, QSizeF videoSize, QSizeF container, double displayScale);

// The rectangle the two points span, as fractions 0…1 of `in` (y down),
// each point limited to `in`; empty for an empty `in`.
QRectF normalizedRect(QPointF from, QPointF to, QRectF in);

// What the stage shows, in pixels: the source while something is placed,
// else the preview's render size, else the cropped height at the output's aspect.
QSizeF contentSize(bool placing, QSizeF videoSize, std::optional<QSizeF> previewPixels, QSizeF croppedVideoSize,
                   double outputAspect);

} // namespace vido::PreviewGeometry
