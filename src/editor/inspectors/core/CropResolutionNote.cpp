#include "editor/inspectors/core/CropResolutionNote.h"

#include "editor/session/CropFacet.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

double largestZoom(const QList<ZoomSegment>& zooms)
{
    double largest = 1;
    for (const ZoomSegment& zoom : zooms) {
        if (!zoom.enabled)
            continue;
        const double magnification = zoom.resolvedStyle() == ZoomSegment::Style::loupe
            ? zoom.loupe.value_or(LoupeOptions()).magnification
            : zoom.magnification;
        if (std::isfinite(magnification))
            largest = std::max(largest, magnification);
    }
    return largest;
}

long long truncated(double value) { return std::isfinite(value) ? static_cast<long long>(std::trunc(value)) : 0; }

} // namespace

QString CropResolutionNote::text() const
{
    return QCoreApplication::translate("CropInspector", "Effektive Auflösung bei maximalem Zoom: %1 × %2 px")
        .arg(width)
        .arg(height);
}

QString CropResolutionNote::upscaleWarning()
{
    return QCoreApplication::translate("CropInspector", "Zuschnitt und Zoom werden für diese Ausgabe hochskaliert.");
}

CropResolutionNote cropResolutionNote(const CropFacet& session)
{
    QSizeF crop = session.croppedVideoSize();
    if (session.cropping()) {
        const SourceCrop c = session.cropDraft().clamped();
        crop = QSizeF(session.videoSize().width() * c.width, session.videoSize().height() * c.height);
    }
    const double g = largestZoom(session.project().zooms);
    const EditingProject previewed = session.variantProject();
    const VideoFramingAspect aspect =
        previewed.framing ? previewed.framing->aspect : VideoFramingAspect::original;
    const QSizeF output =
        FramingAspect::renderSize(aspect, crop, session.variantExportSettings().effectiveShortEdge());
    const double sx = crop.width() >= 1 ? output.width() / crop.width() : output.width();
    const double sy = crop.height() >= 1 ? output.height() / crop.height() : output.height();
    return {truncated(crop.width() / g), truncated(crop.height() / g), g * std::min(sx, sy) > 1.01};
}

} // namespace vido
