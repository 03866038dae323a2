#pragma once

#include "base/Uuid.h"
#include "editor/session/SessionFacet.h"

namespace vido {

// The voiceovers' face of the editor session: the clip the sheet shows and
// the sheet opened for a clip.
class VoiceoverFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    const std::optional<Uuid>& voiceoverSelection() const;
    // Pauses and shows the voiceover sheet for `clip`, or for a new clip.
    void editVoiceover(std::optional<Uuid> clip) const;

    QMetaObject::Connection onVoiceoverSelectionChanged(const QObject* context, Slot slot) const;
};

} // namespace vido
