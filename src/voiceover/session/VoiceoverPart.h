#pragma once

#include "editor/session/SessionFacet.h"
#include "voiceover/session/VoiceoverPartState.h"

namespace vido {

// The voiceovers' part of the editor session: whether the voiceover sheet
// shows, and the clip it edits (none for a new clip).
class VoiceoverPart final : public VoiceoverPartState, public SessionPart {
public:
    explicit VoiceoverPart(SessionFacet host);

    // Pauses and shows the voiceover sheet for `clip`, or for a new clip.
    void editVoiceover(std::optional<Uuid> clip);

private:
    SessionFacet host_;
};

} // namespace vido
