#include "editor/inspectors/core/CropOverlayGeometry.h"

#include "editor/inspectors/core/CropDraft.h"
#include "editor/session/CropFacet.h"
#include "recording/CaptureRegionGeometry.h"

#include <algorithm>

namespace vido {

CropOverlayGeometry CropOverlayGeometry::make(QSizeF space, QSizeF videoSize, const SourceCrop& draft)
{
    const double w = videoSize.width();
    const double h = videoSize.height();
    const double s = std::min(space.width() / std::max(w, 1.0), h >= 1 ? space.height() / h : space.height());
    const QSizeF shown(w * s, h * s);
    const QPointF origin((space.width() - shown.width()) / 2, (space.height() - shown.height()) / 2);
    const SourceCrop c = draft.clamped();
    return {QRectF(origin, shown),
            QRectF(c.x * shown.width(), c.y * shown.height(), c.width * shown.width(), c.height * shown.height())};
}

void dragCropHandle(CropFacet session, int handle, const QRectF& origin, QPointF translation, const QRectF& bounds)
{
    if (handle < 0 || handle > 7)
        return;
    const auto points = CaptureRegionGeometry::handles(origin);
    QPointF p = points[handle] + translation;
    p.setX(std::clamp(p.x(), 0.0, std::max(bounds.width(), 0.0)));
    p.setY(std::clamp(p.y(), 0.0, std::max(bounds.height(), 0.0)));
    const std::optional<double> ratio = cropAspectRatio(session.cropPreset(), session.videoSize());
    const QRectF rect = handle % 2 == 1
        ? CaptureRegionGeometry::resizeEdge(handle, origin, p, ratio, bounds)
        : CaptureRegionGeometry::resizeCorner(points[(handle + 4) % 8], p, ratio, bounds);
    setCropDraft(session, rect, bounds);
}

} // namespace vido
