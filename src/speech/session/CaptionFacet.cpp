#include "speech/session/CaptionFacet.h"

#include "speech/session/CaptionPart.h"

namespace vido {

CaptionPart& CaptionFacet::captions() const { return part<CaptionPart>(); }
int CaptionFacet::captionRevision() const { return captions().captionRevision(); }

QMetaObject::Connection CaptionFacet::onCaptionRevisionChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&captions(), &CaptionPartState::captionRevisionChanged, context, std::move(slot));
}

} // namespace vido
