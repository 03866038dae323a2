#pragma once

#include "audio/workshop/edits/AudioFacet.h"
#include "model/types/AudioRoomTone.h"

#include <optional>

namespace vido {

class SessionFacet;

// A room-tone range from the pauses of the recording: of the silences of at
// least 0.22 s, the quietest by the overview's levels (the earlier on equal
// means), or the first without levels; none when no pause qualifies.
std::optional<AudioRoomTone> roomToneCandidate(const SessionFacet& session);

// Fills every silence of the transcript's recording track with room tone,
// learning the room tone first when the track has none; pauses filled
// already are skipped. One undo step; nothing stored when nothing changes.
void fillPausesWithRoomTone(AudioFacet session);

} // namespace vido
