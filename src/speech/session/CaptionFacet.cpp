#include "speech/session/CaptionFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

int CaptionFacet::captionRevision() const { return session().captionRevision(); }

QMetaObject::Connection CaptionFacet::onCaptionRevisionChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::captionRevisionChanged, context, std::move(slot));
}

const VideoExportSettings& CaptionFacet::exportSettings() const { return session().exportSettings(); }

void CaptionFacet::changeExportSettings(const std::function<void(VideoExportSettings&)>& change) const
{
    session().modifyExportSettings(change);
}

QMetaObject::Connection CaptionFacet::onExportSettingsChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::exportSettingsChanged, context, std::move(slot));
}

} // namespace vido
