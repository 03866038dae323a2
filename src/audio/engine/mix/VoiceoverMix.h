#pragma once

#include "audio/engine/cache/AudioTrackRender.h"
#include "audio/engine/mix/VolumeTrack.h"
#include "composition/EditorVideo.h"
#include "composition/Progress.h"
#include "model/types/SpeechSpan.h"
#include "voiceover/types/VoiceoverOriginal.h"

#include <QList>
#include <QSet>
#include <optional>
#include <stop_token>

namespace vido {

struct EditingProject;
namespace media {
class MediaProber;
}

namespace VoiceoverMix {
// One audio track per clip heard in the output: its window cut along the
// segments, each slice placed at its output time and lasting its length ÷
// the segment's rate. A clip with audio edits plays its cached render unless
// `bypass`; the render's lease is attached to the asset. Returns the ids of
// the added tracks. Throws EditorError (unsupportedExport) without a movie,
// VoiceoverFailure (noAudio) for a file without sound, and the media and
// cache errors; tracks added before a failure stay.
QSet<int> addTracks(const EditingProject& project, MediaAsset& asset, Composition& composition,
                    const std::optional<QString>& movie, const QList<EditorVideo::Segment>& segments, bool bypass,
                    const std::optional<QString>& solo, const Progress& progress, const media::MediaProber& prober,
                    std::stop_token stop = {});
// Lowers (duck: ×0.25) or silences the track around each span in output
// time: 35 ms down before it, 60 ms back up after it.
void duck(VolumeTrack& volume, VoiceoverOriginal mode, const QList<SpeechSpan>& spans, float trackVolume);
} // namespace VoiceoverMix

} // namespace vido
