#pragma once

#include <QString>
#include <stop_token>

namespace vido::media {
class MediaProber;
}

namespace vido::EditorAudio {

// A picked music file must hold a first audio track that FFmpeg can decode
// and that lasts at least 50 ms: else `MusicError::unreadable()`. A file the
// prober cannot read throws the prober's error.
void checkMusicFile(const media::MediaProber& prober, const QString& file, std::stop_token stop = {});

} // namespace vido::EditorAudio
