#include "voiceover/session/VoiceoverFacet.h"

#include "voiceover/session/VoiceoverPart.h"

namespace vido {

VoiceoverPart& VoiceoverFacet::voiceovers() const { return part<VoiceoverPart>(); }

bool VoiceoverFacet::showingVoiceover() const { return voiceovers().showingVoiceover(); }
void VoiceoverFacet::setShowingVoiceover(bool showing) const { voiceovers().setShowingVoiceover(showing); }

QMetaObject::Connection VoiceoverFacet::onShowingVoiceoverChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&voiceovers(), &VoiceoverPartState::showingVoiceoverChanged, context, std::move(slot));
}

const std::optional<Uuid>& VoiceoverFacet::voiceoverSelection() const { return voiceovers().voiceoverSelection(); }

QMetaObject::Connection VoiceoverFacet::onVoiceoverSelectionChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&voiceovers(), &VoiceoverPartState::voiceoverSelectionChanged, context, std::move(slot));
}

void VoiceoverFacet::editVoiceover(std::optional<Uuid> clip) const { voiceovers().editVoiceover(clip); }

} // namespace vido
