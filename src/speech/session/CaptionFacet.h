#pragma once

#include "editor/session/SessionFacet.h"

namespace vido {

class CaptionPart;

// The captions' face of the editor session: the revision the caption views
// reload on, the previewed variant and the status line.
class CaptionFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    CaptionPart& captions() const;
    int captionRevision() const;

    QMetaObject::Connection onCaptionRevisionChanged(const QObject* context, Slot slot) const;
};

} // namespace vido
