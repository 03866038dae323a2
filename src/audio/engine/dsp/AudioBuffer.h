#pragma once

#include "audio/engine/dsp/AlignedFloats.h"

#include <vector>

namespace vido {

// A block of planar float samples: one 64-byte aligned array per channel,
// room for `capacity` frames, of which `frameLength` are in use.
class AudioBuffer {
public:
    AudioBuffer(int channels, int capacity);

    int channelCount() const { return static_cast<int>(pointers_.size()); }
    int capacity() const { return capacity_; }
    int frameLength = 0;

    float* channel(int c) { return pointers_[static_cast<size_t>(c)]; }
    const float* channel(int c) const { return pointers_[static_cast<size_t>(c)]; }
    float* const* channels() { return pointers_.data(); }
    const float* const* channels() const { return pointers_.data(); }
    void clear(); // zeros every channel's whole capacity

private:
    int capacity_;
    std::vector<AlignedFloats> storage_;
    std::vector<float*> pointers_;
};

} // namespace vido
