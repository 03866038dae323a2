#pragma once

#include "annotations/types/Annotation.h"
#include "model/EditingProject.h"
#include "render/timing/CursorTiming.h"

#include <QByteArray>
#include <QSet>
#include <functional>
#include <optional>

namespace vido {



// The outcome of one annotation edit: the project to write (one write, one
// undo step) and the selection and tool the session takes on. Unset parts
// stay as they are. Edits never fail: bad input leaves everything alone.
struct AnnotationEdit {
    std::optional<EditingProject> project;
    std::optional<QSet<Uuid>> selection;
    bool clearsTool = false;
};

// The format annotations are copied in: a JSON array of annotations.
inline constexpr char annotationMimeType[] = "application/x-brisktallow-annotations+json";
inline constexpr qsizetype maxPastedBytes = 1'000'000;

QString title(Annotation::Kind kind);
QString title(Annotation::Anchor anchor);
QString title(Annotation::Animation animation);
inline bool isCallout(Annotation::Kind kind) { return kind == Annotation::Kind::callout; }

// The first stored annotation whose id is selected.
std::optional<Annotation> selectedAnnotation(const EditingProject& project, const QSet<Uuid>& selection);

// `playhead` is in source seconds; `timing` is the annotation timing of the
// kept range (output seconds from the in-point).
AnnotationEdit addAnnotation(const EditingProject& project, const CursorTiming& timing, double playhead,
                             Annotation::Kind kind, const QList<AnnotationPoint>& points);
AnnotationEdit selectAnnotation(const QSet<Uuid>& selection, const Uuid& id, bool extend);
// Writes only when a selected annotation really changed, and never stores a
// number that is not finite (the project file could not be written again).
AnnotationEdit updateAnnotations(const EditingProject& project, const QSet<Uuid>& ids,
                                 const std::function<void(Annotation&)>& change);
AnnotationEdit deleteSelectedAnnotations(const EditingProject& project, const QSet<Uuid>& selection);
// The clipboard data for the selected rendered annotations; nothing when
// none is rendered.
std::optional<QByteArray> copiedAnnotations(const EditingProject& project, const CursorTiming& timing,
                                            const QSet<Uuid>& selection);
// Pastes clipboard data at the playhead, or (duplicate) copies the selected
// annotations 0.2 s later.
AnnotationEdit pasteAnnotations(const EditingProject& project, const CursorTiming& timing, double playhead,
                                const QSet<Uuid>& selection, bool duplicate, const QByteArray& clipboard = {});

} // namespace vido
