#pragma once

#include "annotations/AnnotationEditing.h"
#include "annotations/StepMarkers.h"
#include "annotations/session/AnnotationFacet.h"

#include <functional>
#include <optional>

namespace vido {

// The annotation edits as the open editor makes them: each reads the
// session's project, writes it back at most once (one undo step), then sets
// the selection and drops the drawing tool where the edit says so.

// The open project's map between source seconds and output seconds of the
// kept range.
CursorTiming annotationTiming(const AnnotationFacet& session);
QList<Annotation> resolvedAnnotations(const AnnotationFacet& session);
std::optional<Annotation> selectedAnnotation(const AnnotationFacet& session);

void addAnnotation(AnnotationFacet session, Annotation::Kind kind, const QList<AnnotationPoint>& points);
void selectAnnotation(AnnotationFacet session, const Uuid& id, bool extend);
void updateAnnotations(AnnotationFacet session, const QSet<Uuid>& ids, const std::function<void(Annotation&)>& change);
void deleteSelectedAnnotations(AnnotationFacet session);
// Leaves the clipboard alone when no selected annotation is rendered.
void copySelectedAnnotations(AnnotationFacet session);
void pasteAnnotations(AnnotationFacet session, bool duplicate);
void addStepMarkers(AnnotationFacet session, const std::optional<OutputRange>& range = std::nullopt);

} // namespace vido
