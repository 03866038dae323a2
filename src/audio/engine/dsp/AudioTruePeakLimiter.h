#pragma once

#include "audio/engine/dsp/AudioEffectDSP.h"
#include "audio/engine/dsp/AudioOversampling.h"

#include <vector>

namespace vido {

// The look-ahead limiter: delays the audio by 5 ms, finds the highest sample
// or interpolated peak that will pass within the look-ahead and lowers the
// gain in time; the gain recovers with a one-pole release. Interpolation runs
// only near loud samples; the look-ahead maximum is a monotonic queue.
class AudioTruePeakLimiter : public AudioEffectDSP::Stage {
public:
    AudioTruePeakLimiter(int channels, double ceiling, double release, double sampleRate);

    int latency() const override { return latency_; }
    float reduction() const override { return AudioEffectDSP::reductionOf(gain_); }
    void process(float* const* channels, int frames) override;

    float ceiling() const { return ceiling_; }

private:
    int next(int i) const { return i + 1 == ringSize_ ? 0 : i + 1; }
    int previous(int i) const { return i == 0 ? ringSize_ - 1 : i - 1; }

    int latency_;
    int channels_;
    float ceiling_;
    float release_;
    float safeMagnitude_;
    float coefficients_[3 * AudioOversampling::taps];
    int stride_;
    std::vector<float> delay_;
    int ringSize_;
    std::vector<float> peaks_;
    std::vector<long long> times_;
    int head_ = 0;
    int tail_ = 0;
    long long time_ = 0;
    int write_ = 0;
    long long unsafeUntil_ = 0;
    float gain_ = 1;
};

} // namespace vido
