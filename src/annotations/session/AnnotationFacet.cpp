#include "annotations/session/AnnotationFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

std::optional<Annotation::Kind> AnnotationFacet::annotationTool() const { return session().annotationTool(); }
void AnnotationFacet::setAnnotationTool(std::optional<Annotation::Kind> tool) const { session().setAnnotationTool(tool); }

QMetaObject::Connection AnnotationFacet::onAnnotationToolChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::annotationToolChanged, context, std::move(slot));
}

const QSet<Uuid>& AnnotationFacet::selectedAnnotationIDs() const { return session().selectedAnnotationIDs(); }

QMetaObject::Connection AnnotationFacet::onSelectedAnnotationIDsChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::selectedAnnotationIDsChanged, context, std::move(slot));
}

bool AnnotationFacet::showingAnnotationInspector() const { return session().showingAnnotationInspector(); }

void AnnotationFacet::setShowingAnnotationInspector(bool showing) const
{
    session().setShowingAnnotationInspector(showing);
}

QMetaObject::Connection AnnotationFacet::onShowingAnnotationInspectorChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::showingAnnotationInspectorChanged, context, std::move(slot));
}

void AnnotationFacet::setSelectedAnnotationIDs(QSet<Uuid> ids) const { session().setSelectedAnnotationIDs(std::move(ids)); }

std::shared_ptr<const CameraFrameInstruction> AnnotationFacet::previewInstruction() const
{
    return session().previewInstruction();
}

} // namespace vido
