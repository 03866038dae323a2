#pragma once

#include "annotations/AnnotationEditing.h"
#include "annotations/StepMarkers.h"

#include <functional>
#include <optional>

namespace vido {

class EditorSession;

// The annotation edits as the open editor makes them: each reads the
// session's project, writes it back at most once (one undo step), then sets
// the selection and drops the drawing tool where the edit says so.

// The open project's map between source seconds and output seconds of the
// kept range.
CursorTiming annotationTiming(const EditorSession& session);
QList<Annotation> resolvedAnnotations(const EditorSession& session);
std::optional<Annotation> selectedAnnotation(const EditorSession& session);

void addAnnotation(EditorSession& session, Annotation::Kind kind, const QList<AnnotationPoint>& points);
void selectAnnotation(EditorSession& session, const Uuid& id, bool extend);
void updateAnnotations(EditorSession& session, const QSet<Uuid>& ids, const std::function<void(Annotation&)>& change);
void deleteSelectedAnnotations(EditorSession& session);
// Leaves the clipboard alone when no selected annotation is rendered.
void copySelectedAnnotations(EditorSession& session);
void pasteAnnotations(EditorSession& session, bool duplicate);
void addStepMarkers(EditorSession& session, const std::optional<OutputRange>& range = std::nullopt);

} // namespace vido
