#pragma once

#include "editor/session/SessionFacet.h"
#include "model/VoiceoverLeftovers.h"
#include "voiceover/session/VoiceoverPartState.h"

#include <memory>

namespace vido {

// The voiceovers' part of the editor session: whether the voiceover sheet
// shows, and the clip it edits (none for a new clip).
class VoiceoverPart final : public VoiceoverPartState, public SessionPart {
public:
    explicit VoiceoverPart(SessionFacet host);

    // Pauses and shows the voiceover sheet for `clip`, or for a new clip.
    void editVoiceover(std::optional<Uuid> clip);

    // The sheet holds the script of the movie it was opened on: it closes.
    void documentClosing() override;
    void projectWritten(const EditingProject& previous) override;

private:
    SessionFacet host_;
    // The open movie's clip folder while its project has clips: another
    // instance opening a movie that shares the folder leaves clips placed
    // here and not saved yet.
    std::unique_ptr<HeldVoiceoverFiles> heldClips_;
};

} // namespace vido
