#pragma once

#include "platform/media/MediaInfo.h"

#include <memory>
#include <stop_token>
#include <vector>

namespace vido::media {

// One audio track as 48 kHz stereo float, addressed by sample: sample n is
// the moment n ÷ 48000 s of the file's timeline. Not thread-safe.
class AudioDecoder {
public:
    static constexpr int sampleRate = 48000;
    static constexpr int channels = 2;

    virtual ~AudioDecoder() = default;
    virtual const TrackInfo& track() const = 0;
    // Exactly `count` interleaved stereo frames from sample `start`: silence
    // where the track has no sound (before it, after it, in gaps). Throws the
    // German read error.
    virtual std::vector<float> read(int64_t start, int64_t count) = 0;
};

// The `ordinal`-th audio track of the movie. Throws the German read error.
std::unique_ptr<AudioDecoder> openAudioDecoder(const QString& path, int ordinal = 0, std::stop_token stop = {});

} // namespace vido::media
