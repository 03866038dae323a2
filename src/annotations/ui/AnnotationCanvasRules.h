#pragma once

#include "annotations/AnnotationProjection.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <optional>

namespace vido {

// What the canvas shows: the drawing surface of a chosen tool, the handles
// of the selected annotation, or nothing.
enum class AnnotationCanvasMode { none, drawing, editing };
AnnotationCanvasMode annotationCanvasMode(bool toolPlaceable, bool playing, bool selectionPlaceable);

// Where a new annotation of the kind is anchored.
Annotation::Anchor anchorForNewAnnotation(Annotation::Kind kind);

// A drawing drag. Points are in view space.
inline constexpr qsizetype maxFreehandPoints = 2048;
QList<QPointF> draftAfterMove(Annotation::Kind kind, const QList<QPointF>& draft, const QPointF& start,
                              const QPointF& current);
// The normalised points a finished drag adds.
QList<AnnotationPoint> drawnPoints(Annotation::Kind kind, const QList<QPointF>& draft, const QPointF& start,
                                   const QPointF& end, const AnnotationProjection& projection);
// The outline shown while drawing.
QPainterPath draftPath(Annotation::Kind kind, const QList<QPointF>& draft);

// The selected annotation's handles in view space; the start and end
// handles exist only for two or more points.
struct AnnotationHandlePlaces {
    QPointF move;
    std::optional<QPointF> start;
    std::optional<QPointF> end;
    QPointF rotate;
};
std::optional<AnnotationHandlePlaces> annotationHandlePlaces(const Annotation& annotation,
                                                             const AnnotationProjection& projection);
// The projection with the annotation's rotation about the centre of its points.
AnnotationProjection rotatedProjection(const Annotation& annotation, const AnnotationProjection& projection);

// Handle drags, each computed from the annotation as the drag found it.
QList<AnnotationPoint> movedPoints(const Annotation& start, const AnnotationProjection& projection, const QPointF& from,
                                   const QPointF& to);
QList<AnnotationPoint> endPointMoved(const Annotation& start, const AnnotationProjection& rotated, qsizetype index,
                                     const QPointF& to);
double rotatedBy(const Annotation& start, double horizontalTranslation);

// A handle drag starts only this far from the press.
inline constexpr double handleDragDistance = 10;

} // namespace vido
