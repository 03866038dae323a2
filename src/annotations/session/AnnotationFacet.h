#pragma once

#include "annotations/types/Annotation.h"
#include "base/Uuid.h"
#include "editor/session/SessionFacet.h"

#include <QSet>
#include <optional>

namespace vido {

class AnnotationPart;

// The annotations' face of the editor session: the drawing tool, the
// selected annotations and whether their inspector shows.
class AnnotationFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    std::optional<Annotation::Kind> annotationTool() const;
    void setAnnotationTool(std::optional<Annotation::Kind> tool) const;
    QMetaObject::Connection onAnnotationToolChanged(const QObject* context, Slot slot) const;
    const QSet<Uuid>& selectedAnnotationIDs() const;
    void setSelectedAnnotationIDs(QSet<Uuid> ids) const;
    QMetaObject::Connection onSelectedAnnotationIDsChanged(const QObject* context, Slot slot) const;
    bool showingAnnotationInspector() const;
    void setShowingAnnotationInspector(bool showing) const;
    QMetaObject::Connection onShowingAnnotationInspectorChanged(const QObject* context, Slot slot) const;

private:
    AnnotationPart& annotations() const;
};

} // namespace vido
