#include "voiceover/session/VoiceoverPart.h"

#include "editor/session/EditorSessionServices.h"
#include "model/EditingProject.h"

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

void VoiceoverPart::documentClosing()
{
    setShowingVoiceover(false);
    setVoiceoverSelection(std::nullopt);
    heldClips_.reset();
}

void VoiceoverPart::projectWritten(const EditingProject& /*previous*/)
{
    const std::optional<QString> movie = host_.url();
    const std::optional<QList<VoiceoverClip>>& clips = host_.project().voiceovers;
    if (!movie || !clips || clips->isEmpty())
        return;
    if (!heldClips_)
        heldClips_ = std::make_unique<HeldVoiceoverFiles>(*host_.services().fs);
    heldClips_->holdFolder(*movie);
}

} // namespace vido

#include "voiceover/session/moc_VoiceoverPartState.cpp"
