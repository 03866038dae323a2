#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"

namespace vido {

// "Tonspur " and the one-based number of audio track `track`.
QString audioTrackTitle(int track);

// The volume of recording track `track` (0 … 200 %); only track 0 answers
// the palette.
QList<InspectorSetting> trackVolumeSettings(int track);

// The track's older voice switches: "Leise Störgeräusche dämpfen" only
// while it is on (it can only be switched off), and "Stimme optimieren".
QList<InspectorSetting> trackOptionSettings(int track);

// The music bed's volume, its ducking under speech and, with ducking on and
// at least two of the movie's `trackCount` audio tracks, the speech track.
QList<InspectorSetting> musicSettings(int trackCount);

// Removes the music bed in one undoable edit; its file stays.
void removeMusic(const SessionFacet& session);

} // namespace vido
