#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vido {

// The editor preview's zoom levels, in menu order.
enum class PreviewZoom { Fit, Half, Actual, Double };

const QList<PreviewZoom>& allPreviewZooms();

// "Einpassen", or the scale as a percentage of the current locale.
QString previewZoomTitle(PreviewZoom zoom);

// 0, 50, 100 or 200: the scale in percent, 0 for fitting.
int previewZoomRawValue(PreviewZoom zoom);
// Exactly the four raw values make a level.
std::optional<PreviewZoom> previewZoomFromRawValue(int raw);

// The level `step` places away, clamped to the first and last level.
PreviewZoom steppedPreviewZoom(PreviewZoom zoom, int step);

} // namespace vido
