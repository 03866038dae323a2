#include "annotations/session/AnnotationSession.h"

#include "annotations/AnnotationResolution.h"
#include "editor/session/EditorSession.h"
#include "platform/desktop/Clipboard.h"
#include "render/timing/ProjectCursorTiming.h"

namespace vido {

namespace {

void apply(EditorSession& session, AnnotationEdit edit)
{
    if (edit.project)
        session.setProject(std::move(*edit.project));
    if (edit.selection)
        session.setSelectedAnnotationIDs(std::move(*edit.selection));
    if (edit.clearsTool)
        session.setAnnotationTool(std::nullopt);
}

QString mimeType() { return QString::fromLatin1(annotationMimeType); }

} // namespace

CursorTiming annotationTiming(const EditorSession& session)
{
    return cursorTiming(session.project(), session.keptRange());
}

QList<Annotation> resolvedAnnotations(const EditorSession& session)
{
    return resolvedAnnotations(session.project(), annotationTiming(session));
}

std::optional<Annotation> selectedAnnotation(const EditorSession& session)
{
    return selectedAnnotation(session.project(), session.selectedAnnotationIDs());
}

void addAnnotation(EditorSession& session, Annotation::Kind kind, const QList<AnnotationPoint>& points)
{
    apply(session, addAnnotation(session.project(), annotationTiming(session), session.position(), kind, points));
}

void selectAnnotation(EditorSession& session, const Uuid& id, bool extend)
{
    apply(session, selectAnnotation(session.selectedAnnotationIDs(), id, extend));
}

void updateAnnotations(EditorSession& session, const QSet<Uuid>& ids, const std::function<void(Annotation&)>& change)
{
    apply(session, updateAnnotations(session.project(), ids, change));
}

void deleteSelectedAnnotations(EditorSession& session)
{
    apply(session, deleteSelectedAnnotations(session.project(), session.selectedAnnotationIDs()));
}

void copySelectedAnnotations(EditorSession& session)
{
    const std::optional<QByteArray> bytes =
        copiedAnnotations(session.project(), annotationTiming(session), session.selectedAnnotationIDs());
    if (bytes)
        Clipboard::setData(mimeType(), *bytes);
}

void pasteAnnotations(EditorSession& session, bool duplicate)
{
    const QByteArray held = duplicate ? QByteArray{} : Clipboard::data(mimeType());
    apply(session, pasteAnnotations(session.project(), annotationTiming(session), session.position(),
                                    session.selectedAnnotationIDs(), duplicate, held));
}

void addStepMarkers(EditorSession& session, const std::optional<OutputRange>& range)
{
    apply(session, addStepMarkers(session.project(), annotationTiming(session), range));
}

} // namespace vido
