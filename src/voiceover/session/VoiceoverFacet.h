#pragma once

#include "base/Uuid.h"
#include "editor/session/SessionFacet.h"

namespace vido {

class VoiceoverPart;

// The voiceovers' face of the editor session: whether the sheet shows, the
// clip it shows and the sheet opened for a clip.
class VoiceoverFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    bool showingVoiceover() const;
    void setShowingVoiceover(bool showing) const;
    const std::optional<Uuid>& voiceoverSelection() const;
    // Pauses and shows the voiceover sheet for `clip`, or for a new clip.
    void editVoiceover(std::optional<Uuid> clip) const;

    QMetaObject::Connection onShowingVoiceoverChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onVoiceoverSelectionChanged(const QObject* context, Slot slot) const;

private:
    VoiceoverPart& voiceovers() const;
};

} // namespace vido
