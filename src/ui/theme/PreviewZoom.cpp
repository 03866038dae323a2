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
    const double scale = zoom == PreviewZoom::Half ? 0.5 : zoom == PreviewZoom::Actual ? 1.0 : 2.0;
    return percentText(scale);
}

PreviewZoom steppedPreviewZoom(PreviewZoom zoom, int step)
{
    const auto& levels = allPreviewZooms();
    const qsizetype position = std::clamp<qsizetype>(levels.indexOf(zoom) + step, 0, levels.size() - 1);
    return levels[position];
}

} // namespace vido
