#include "audio/engine/dsp/AudioBuffer.h"

#include <algorithm>

namespace vido {

AudioBuffer::AudioBuffer(int channels, int capacity) : capacity_(std::max(capacity, 0))
{
    for (int c = 0; c < channels; ++c) {
        storage_.emplace_back(static_cast<size_t>(capacity_));
        pointers_.push_back(storage_.back().data());
    }
}

void AudioBuffer::clear()
{
    for (float* p : pointers_)
        std::fill(p, p + capacity_, 0.0f);
}

} // namespace vido
