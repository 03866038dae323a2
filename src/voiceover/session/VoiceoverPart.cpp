#include "voiceover/session/VoiceoverPart.h"

namespace vido {

VoiceoverPart::VoiceoverPart(SessionFacet host)
    : host_(host)
{
}

void VoiceoverPart::editVoiceover(std::optional<Uuid> clip)
{
    host_.pause();
    setVoiceoverSelection(clip);
    setShowingVoiceover(true);
}

} // namespace vido

#include "voiceover/session/moc_VoiceoverPartState.cpp"
