#include "annotations/session/AnnotationSession.h"

#include "annotations/AnnotationResolution.h"
#include "platform/desktop/Clipboard.h"
#include "render/timing/ProjectCursorTiming.h"

namespace vido {

namespace {

void apply(AnnotationFacet session, AnnotationEdit edit)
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

CursorTiming annotationTiming(const AnnotationFacet& session)
{
    return cursorTiming(session.project(), session.keptRange());
}

QList<Annotation> resolvedAnnotations(const AnnotationFacet& session)
{
    return resolvedAnnotations(session.project(), annotationTiming(session));
}

std::optional<Annotation> selectedAnnotation(const AnnotationFacet& session)
{
    return selectedAnnotation(session.project(), session.selectedAnnotationIDs());
}

void addAnnotation(AnnotationFacet session, Annotation::Kind kind, const QList<AnnotationPoint>& points)
{
    apply(session, addAnnotation(session.project(), annotationTiming(session), session.position(), kind, points));
}

void selectAnnotation(AnnotationFacet session, const Uuid& id, bool extend)
{
    apply(session, selectAnnotation(session.selectedAnnotationIDs(), id, extend));
}

void updateAnnotations(AnnotationFacet session, const QSet<Uuid>& ids, const std::function<void(Annotation&)>& change)
{
    apply(session, updateAnnotations(session.project(), ids, change));
}

void deleteSelectedAnnotations(AnnotationFacet session)
{
    apply(session, deleteSelectedAnnotations(session.project(), session.selectedAnnotationIDs()));
}

void copySelectedAnnotations(AnnotationFacet session)
{
    const std::optional<QByteArray> bytes =
        copiedAnnotations(session.project(), annotationTiming(session), session.selectedAnnotationIDs());
    if (bytes)
        Clipboard::setData(mimeType(), *bytes);
}

void pasteAnnotations(AnnotationFacet session, bool duplicate)
{
    const QByteArray held = duplicate ? QByteArray{} : Clipboard::data(mimeType());
    apply(session, pasteAnnotations(session.project(), annotationTiming(session), session.position(),
                                    session.selectedAnnotationIDs(), duplicate, held));
}

void addStepMarkers(AnnotationFacet session, const std::optional<OutputRange>& range)
{
    apply(session, addStepMarkers(session.project(), annotationTiming(session), range));
}

} // namespace vido
