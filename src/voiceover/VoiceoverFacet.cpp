#include "voiceover/VoiceoverFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

const std::optional<Uuid>& VoiceoverFacet::voiceoverSelection() const { return session().voiceoverSelection(); }

QMetaObject::Connection VoiceoverFacet::onVoiceoverSelectionChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::voiceoverSelectionChanged, context, std::move(slot));
}

void VoiceoverFacet::editVoiceover(std::optional<Uuid> clip) const { session().editVoiceover(clip); }

} // namespace vido
