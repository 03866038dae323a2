#pragma once

#include "audio/workshop/edits/AudioFacet.h"
#include "model/types/SpeechSpan.h"
#include "model/types/TranscriptWord.h"

#include <QList>

namespace vido {

// One region per word with a span (in list order) on the transcript's
// recording track: muted, filled with room tone, or `gainDB` louder (short
// fades). Nothing without words, or when filling without a room tone.
// One undo step.
void editWordAudio(AudioFacet session, const QList<TranscriptWord>& words, bool mute, bool fillRoomTone,
                   double gainDB);

// One region 15 dB quieter per non-empty span, tied to the transcript word
// that overlaps it most when that is more than 25 ms. One undo step.
void softenFillerRanges(AudioFacet session, const QList<SpeechSpan>& spans);

} // namespace vido
