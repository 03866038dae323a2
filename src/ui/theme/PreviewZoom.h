#pragma once

#include <QList>
#include <QString>

namespace vido {

// The editor preview's zoom levels, in menu order.
enum class PreviewZoom { Fit, Half, Actual, Double };

const QList<PreviewZoom>& allPreviewZooms();

// "Einpassen", or the scale as a percentage of the current locale.
QString previewZoomTitle(PreviewZoom zoom);

// The level `step` places away, clamped to the first and last level.
PreviewZoom steppedPreviewZoom(PreviewZoom zoom, int step);

} // namespace vido
