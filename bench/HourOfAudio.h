#pragma once

#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioFile.h"

#include <random>

namespace vido::bench {

// `frames` of stereo 48 kHz float noise at half scale, as a CAF file.
inline void writeNoiseCaf(const QString& path, int64_t frames)
{
    CafWriter writer(path, 2, 48000);
    AudioBuffer block(2, 32768);
    std::mt19937 random(1);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    for (int64_t done = 0; done < frames; done += 32768) {
        const int n = int(std::min<int64_t>(32768, frames - done));
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                block.channel(c)[i] = noise(random);
        writer.write(block.channels(), n);
    }
    writer.close();
}

} // namespace vido::bench
