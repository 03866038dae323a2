#pragma once

#include <cstdint>

namespace vido {

// Per-track processing of the audio mix (audio engine); absent means unity.
class AudioMixProcessor {
public:
    virtual ~AudioMixProcessor() = default;
    // Processes interleaved stereo frames of track `trackId` starting at
    // output sample `start`, in place.
    virtual void process(int trackId, int64_t start, float* samples, int64_t frames) const = 0;
};

} // namespace vido
