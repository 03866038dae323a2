#include "annotations/AnnotationProjection.h"

#include "camera/types/FrameAreas.h"

#include <algorithm>
#include <cmath>

namespace vido {

QPointF AnnotationProjection::location(const AnnotationPoint& point) const
{
    const QPointF q = transform.map(point.location(reference));
    return {q.x(), canvas.height() - q.y()};
}

AnnotationPoint AnnotationProjection::annotationPoint(const QPointF& view) const
{
    bool invertible = false;
    const QTransform inverse = transform.inverted(&invertible);
    if (!invertible)
        return AnnotationPoint::clamped(0, 0);
    const QPointF r = inverse.map(QPointF(view.x(), canvas.height() - view.y()));
    return AnnotationPoint::clamped((r.x() - reference.left()) / std::max(reference.width(), 1e-6),
                                    (reference.bottom() - r.y()) / std::max(reference.height(), 1e-6));
}

QRectF aspectFitRect(const QSizeF& size, const QRectF& area)
{
    if (!(size.width() > 0) || !(size.height() > 0))
        return QRectF(area.center(), QSizeF(0, 0));
    const double scale = std::min(area.width() / size.width(), area.height() / size.height());
    const QSizeF fitted = size * scale;
    return {area.center().x() - fitted.width() / 2, area.center().y() - fitted.height() / 2, fitted.width(),
            fitted.height()};
}

std::optional<AnnotationProjection> annotationProjection(Annotation::Anchor anchor, const QSizeF& view,
                                                         const PreviewPlacement& preview)
{
    const double width = view.width(), height = view.height();
    if (!(width > 0) || !(height > 0))
        return std::nullopt;
    const QRectF canvas(0, 0, width, height);
    if (anchor == Annotation::Anchor::screen)
        return AnnotationProjection{canvas, canvas, QTransform()};

    const std::optional<QRectF> area =
        FrameAreas::screenArea(canvas, preview.padding, preview.camera, preview.splitSides);
    if (!area)
        return std::nullopt;

    const double videoWidth = preview.videoSize.width(), videoHeight = preview.videoSize.height();
    if (!(videoWidth > 0) || !(videoHeight > 0))
        return std::nullopt;
    const QRectF video(0, 0, videoWidth, videoHeight);
    const QRectF crop = preview.sourceCrop ? preview.sourceCrop->rect(video) : video;
    const QRectF screen = preview.deviceScreen ? preview.deviceScreen(*area) : *area;
    const QRectF display = aspectFitRect(crop.size(), screen);

    ZoomCamera::Pose pose = ZoomCamera::Pose::identity();
    if (preview.effects) {
        std::optional<double> output;
        if (preview.outputTiming)
            output = preview.outputTiming->outputTime(preview.playhead, false);
        pose = preview.effects->pose({output, preview.playhead, preview.frameDuration});
    }
    const double s = display.width() / crop.width();
    const QTransform fit(s, 0, 0, s, display.left() - s * crop.left(), display.top() - s * crop.top());
    return AnnotationProjection{video, canvas, pose.transform(crop) * fit};
}

} // namespace vido
