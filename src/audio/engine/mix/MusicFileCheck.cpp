#include "audio/engine/mix/MusicFileCheck.h"

#include "audio/engine/mix/MusicError.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/MediaProber.h"

#include <cmath>

namespace vido::EditorAudio {

void checkMusicFile(const media::MediaProber& prober, const QString& file, std::stop_token stop)
{
    const std::optional<media::TrackInfo> track = prober.probe(file, stop).track(media::TrackKind::audio);
    if (!track || !std::isfinite(track->duration) || track->duration < 0.05)
        throw MusicError::unreadable();
    // A track without a decoder that opens counts as no sound at all.
    try {
        media::openAudioDecoder(file, 0, stop);
    } catch (const Error&) {
        throw MusicError::unreadable();
    }
}

} // namespace vido::EditorAudio
