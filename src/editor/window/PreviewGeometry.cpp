#include "editor/window/PreviewGeometry.h"

#include <algorithm>
#include <cmath>

namespace vido::PreviewGeometry {

QRectF videoRect(PreviewZoom zoom, QSizeF videoSize, QSizeF container, double displayScale)
{
    const double vw = videoSize.width(), vh = videoSize.height();
    const double cw = container.width(), ch = container.height();
    // Negated so that NaN fails too.
    if (!(cw > 0 && ch > 0 && vw > 0 && vh > 0))
        return {};
    if (zoom == PreviewZoom::Fit) {
        const QSizeF fitted = videoSize.scaled(container, Qt::KeepAspectRatio);
        return {(cw - fitted.width()) / 2, (ch - fitted.height()) / 2, fitted.width(), fitted.height()};
    }
    const double k = previewZoomRawValue(zoom) / 100.0 / std::max(displayScale, 1.0);
    const double w = vw * k, h = vh * k;
    return {(cw - w) / 2, (ch - h) / 2, w, h};
}

QRectF normalizedRect(QPointF from, QPointF to, QRectF in)
{
    if (!(in.width() > 0 && in.height() > 0))
        return {};
    const auto fraction = [](double value, double origin, double length) {
        const double f = (value - origin) / length;
        return std::isnan(f) ? 0.0 : std::clamp(f, 0.0, 1.0);
    };
    const double a0 = fraction(from.x(), in.left(), in.width()), b0 = fraction(from.y(), in.top(), in.height());
    const double a1 = fraction(to.x(), in.left(), in.width()), b1 = fraction(to.y(), in.top(), in.height());
    return {std::min(a0, a1), std::min(b0, b1), std::abs(a0 - a1), std::abs(b0 - b1)};
}

QSizeF contentSize(bool placing, QSizeF videoSize, std::optional<QSizeF> previewPixels, QSizeF croppedVideoSize,
                   double outputAspect)
{
    if (placing)
        return videoSize;
    if (previewPixels)
        return *previewPixels;
    return {croppedVideoSize.height() * outputAspect, croppedVideoSize.height()};
}

} // namespace vido::PreviewGeometry
