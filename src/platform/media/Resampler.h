#pragma once

#include <memory>
#include <vector>

struct SwrContext;

namespace vido::media {

// Converts planar float between sample rates with the SoX resampler, the
// output aligned with the input (no filter delay in front).
class Resampler {
public:
    // Throws Error when the converter cannot be made.
    Resampler(int channels, int fromRate, int toRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Converts `frames` frames (none with null `input`: what the filter
    // still holds) and returns the frames made, in `output`, one vector per
    // channel, resized as needed.
    int convert(const float* const* input, int frames, std::vector<std::vector<float>>& output);

private:
    SwrContext* context_ = nullptr;
    int channels_;
    std::vector<float*> planes_;
};

} // namespace vido::media
