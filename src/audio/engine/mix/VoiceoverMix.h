#pragma once

#include "audio/engine/mix/VolumeTrack.h"
#include "model/types/SpeechSpan.h"
#include "model/types/VoiceoverTypes.h"

#include <QList>
#include <optional>
#include <string_view>

namespace vido {

struct EditingProject;

// What the mix reads of voiceover clips, whose records stay opaque JSON
// until their own code owns them.

namespace VoiceoverAudio {
// The clip's "id" and "audioID"; none when unreadable.
std::optional<QString> clipID(const VoiceoverClip& clip);
// A finite number field of the clip ("start", "trimStart", "length").
std::optional<double> number(const VoiceoverClip& clip, std::string_view key);
// The clip's audio: "<AUDIOID>.caf" in the package's "voiceover" folder, or
// in "<movie>.voiceover" beside a loose movie. None for a clip without audioID.
std::optional<QString> audioURL(const QString& movie, const VoiceoverClip& clip);
// (start, start + length) of clips with a positive length, sorted by start.
QList<SpeechSpan> voiceoverRanges(const EditingProject& project);
} // namespace VoiceoverAudio

namespace VoiceoverMix {
enum class Original { normal, duck, mute };
Original original(const std::optional<VoiceoverOriginal>& stored);
// Lowers (duck: ×0.25) or silences the track around each span in output
// time: 35 ms down before it, 60 ms back up after it.
void duck(VolumeTrack& volume, Original mode, const QList<SpeechSpan>& spans, float trackVolume);
} // namespace VoiceoverMix

} // namespace vido
