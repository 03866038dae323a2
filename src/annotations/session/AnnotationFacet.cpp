#include "annotations/session/AnnotationFacet.h"

#include "annotations/session/AnnotationPart.h"

namespace vido {

AnnotationPart& AnnotationFacet::annotations() const { return part<AnnotationPart>(); }

std::optional<Annotation::Kind> AnnotationFacet::annotationTool() const { return annotations().annotationTool(); }
void AnnotationFacet::setAnnotationTool(std::optional<Annotation::Kind> tool) const { annotations().setAnnotationTool(tool); }

QMetaObject::Connection AnnotationFacet::onAnnotationToolChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&annotations(), &AnnotationPartState::annotationToolChanged, context, std::move(slot));
}

const QSet<Uuid>& AnnotationFacet::selectedAnnotationIDs() const { return annotations().selectedAnnotationIDs(); }

QMetaObject::Connection AnnotationFacet::onSelectedAnnotationIDsChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&annotations(), &AnnotationPartState::selectedAnnotationIDsChanged, context,
                            std::move(slot));
}

bool AnnotationFacet::showingAnnotationInspector() const { return annotations().showingAnnotationInspector(); }

void AnnotationFacet::setShowingAnnotationInspector(bool showing) const
{
    annotations().setShowingAnnotationInspector(showing);
}

QMetaObject::Connection AnnotationFacet::onShowingAnnotationInspectorChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&annotations(), &AnnotationPartState::showingAnnotationInspectorChanged, context,
                            std::move(slot));
}

void AnnotationFacet::setSelectedAnnotationIDs(QSet<Uuid> ids) const { annotations().setSelectedAnnotationIDs(std::move(ids)); }

} // namespace vido
