#include "annotations/ui/AnnotationCanvasRules.h"

#include "annotations/AnnotationEditing.h"
#include "ui/theme/Theme.h"

#include <cmath>

namespace vido {

using Kind = Annotation::Kind;

AnnotationCanvasMode annotationCanvasMode(bool toolPlaceable, bool playing, bool selectionPlaceable)
{
    if (toolPlaceable)
        return AnnotationCanvasMode::drawing;
    if (playing || !selectionPlaceable)
        return AnnotationCanvasMode::none;
    return AnnotationCanvasMode::editing;
}

Annotation::Anchor anchorForNewAnnotation(Kind kind)
{
    return isCallout(kind) ? Annotation::Anchor::screen : Annotation::Anchor::content;
}

QList<QPointF> draftAfterMove(Kind kind, const QList<QPointF>& draft, const QPointF& start, const QPointF& current)
{
    if (kind != Kind::freehand || draft.isEmpty())
        return {start, current};
    if (draft.size() >= maxFreehandPoints)
        return draft;
    return QList<QPointF>(draft) << current;
}

QList<AnnotationPoint> drawnPoints(Kind kind, const QList<QPointF>& draft, const QPointF& start, const QPointF& end,
                                   const AnnotationProjection& projection)
{
    QList<QPointF> points = kind == Kind::freehand ? draft : QList<QPointF>{start, end};
    if (kind == Kind::step && points.size() >= 2)
        points.resize(1);
    QList<AnnotationPoint> converted;
    for (const QPointF& p : points)
        converted.append(projection.annotationPoint(p));
    return converted;
}

QPainterPath draftPath(Kind kind, const QList<QPointF>& draft)
{
    QPainterPath path;
    if (draft.isEmpty())
        return path;
    const QRectF box = QRectF(draft.first(), draft.last()).normalized();
    switch (kind) {
    case Kind::rectangle:
    case Kind::roundedRectangle: path.addRect(box); break;
    case Kind::ellipse:
    case Kind::spotlight: path.addEllipse(box); break;
    default:
        path.moveTo(draft.first());
        for (qsizetype i = 1; i < draft.size(); ++i)
            path.lineTo(draft[i]);
    }
    return path;
}

AnnotationProjection rotatedProjection(const Annotation& annotation, const AnnotationProjection& projection)
{
    // QRectF::united ignores empty rectangles, so the box is gathered by hand.
    double left = INFINITY, right = -INFINITY, low = INFINITY, high = -INFINITY;
    for (const AnnotationPoint& point : annotation.points) {
        const QPointF p = point.location(projection.reference);
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    const QPointF c = annotation.points.isEmpty() ? QPointF() : QPointF((left + right) / 2, (low + high) / 2);
    QTransform spin;
    spin.rotateRadians(std::isfinite(annotation.rotation) ? annotation.rotation : 0);
    // Applied left to right: to the centre, turn, back.
    const QTransform turn = QTransform::fromTranslate(-c.x(), -c.y()) * spin * QTransform::fromTranslate(c.x(), c.y());
    AnnotationProjection rotated = projection;
    rotated.transform = turn * projection.transform; // the rotation first, then the projection
    return rotated;
}

std::optional<AnnotationHandlePlaces> annotationHandlePlaces(const Annotation& annotation,
                                                             const AnnotationProjection& projection)
{
    if (annotation.points.isEmpty())
        return std::nullopt;
    const AnnotationPoint& first = annotation.points.first();
    const AnnotationPoint& last = annotation.points.last();
    AnnotationHandlePlaces places;
    places.move = projection.location(AnnotationPoint::clamped((first.x + last.x) / 2, (first.y + last.y) / 2));
    places.rotate = places.move - QPointF(0, 2 * Theme::Annotation::handleSize);
    if (annotation.points.size() >= 2) {
        const AnnotationProjection rotated = rotatedProjection(annotation, projection);
        places.start = rotated.location(first);
        places.end = rotated.location(last);
    }
    return places;
}

QList<AnnotationPoint> movedPoints(const Annotation& start, const AnnotationProjection& projection, const QPointF& from,
                                   const QPointF& to)
{
    const AnnotationPoint a = projection.annotationPoint(from), b = projection.annotationPoint(to);
    QList<AnnotationPoint> moved;
    for (const AnnotationPoint& p : start.points)
        moved.append(AnnotationPoint::clamped(p.x + b.x - a.x, p.y + b.y - a.y));
    return moved;
}

QList<AnnotationPoint> endPointMoved(const Annotation& start, const AnnotationProjection& rotated, qsizetype index,
                                     const QPointF& to)
{
    QList<AnnotationPoint> points = start.points;
    if (index < 0 || index >= points.size())
        return points;
    const AnnotationPoint r = rotated.annotationPoint(to);
    if (start.kind != Kind::freehand || points.size() < 2) {
        points[index] = r;
        return points;
    }
    const AnnotationPoint o = index == 0 ? points.last() : points.first();
    const AnnotationPoint e = points[index];
    const double sx = std::abs(e.x - o.x) > 0.001 ? (r.x - o.x) / (e.x - o.x) : 1;
    const double sy = std::abs(e.y - o.y) > 0.001 ? (r.y - o.y) / (e.y - o.y) : 1;
    for (AnnotationPoint& p : points)
        p = AnnotationPoint::clamped(o.x + sx * (p.x - o.x), o.y + sy * (p.y - o.y));
    return points;
}

double rotatedBy(const Annotation& start, double horizontalTranslation)
{
    return start.rotation + horizontalTranslation / -70;
}

} // namespace vido
