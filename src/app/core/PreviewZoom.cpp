#include "app/core/PreviewZoom.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <memory>
#include <unicode/numfmt.h>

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
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createPercentInstance(icu::Locale(QLocale().name().toUtf8().constData()), status));
    if (U_FAILURE(status) || !format)
        return QStringLiteral("%1 %").arg(scale * 100);
    icu::UnicodeString text;
    format->format(scale, text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

PreviewZoom steppedPreviewZoom(PreviewZoom zoom, int step)
{
    const auto& levels = allPreviewZooms();
    const qsizetype position = std::clamp<qsizetype>(levels.indexOf(zoom) + step, 0, levels.size() - 1);
    return levels[position];
}

} // namespace vido
