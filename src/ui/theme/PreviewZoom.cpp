#include "ui/theme/PreviewZoom.h"

#include "ui/theme/PercentText.h"

#include <QCoreApplication>
#include <algorithm>

namespace vido {

const QList<PreviewZoom>& allPreviewZooms()
{
    static const QList<PreviewZoom> levels{PreviewZoom::Fit, PreviewZoom::Half, PreviewZoom::Actual,
                                           PreviewZoom::Double};
    return levels;
}

QString previewZoomTitle(PreviewZoom zoom)
{
    if (zoom == PreviewZoom::Fit)
        return QCoreApplication::translate("PreviewZoom", "Einpassen");
    return percentText(previewZoomRawValue(zoom) / 100.0);
}

int previewZoomRawValue(PreviewZoom zoom)
{
    switch (zoom) {
    case PreviewZoom::Fit:
        return 0;
    case PreviewZoom::Half:
        return 50;
    case PreviewZoom::Actual:
        return 100;
    case PreviewZoom::Double:
        return 200;
    }
    return 0;
}

std::optional<PreviewZoom> previewZoomFromRawValue(int raw)
{
    for (const PreviewZoom zoom : allPreviewZooms())
        if (previewZoomRawValue(zoom) == raw)
            return zoom;
    return std::nullopt;
}

PreviewZoom steppedPreviewZoom(PreviewZoom zoom, int step)
{
    const auto& levels = allPreviewZooms();
    const qsizetype position = std::clamp<qsizetype>(levels.indexOf(zoom) + step, 0, levels.size() - 1);
    return levels[position];
}

} // namespace vido
