#include "audio/engine/dsp/AudioTruePeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr int T = AudioOversampling::taps;
// Interpolated peaks are taken 0.05 dB high: the gain may change within a
// window, and an outside meter's filter differs from ours by about 0.01 dB.
constexpr float headroom = 1.00577f;

} // namespace

AudioTruePeakLimiter::AudioTruePeakLimiter(int channels, double ceiling, double release, double fs)
    : latency_(std::max(static_cast<int>(std::round(fs * 0.005)), T))
    , channels_(std::max(channels, 0))
    , ceiling_(AudioEffectDSP::linearGain(fieldOf(&AudioEffect::Limiter::ceiling).bounded(ceiling)) * 0.99999f)
    , release_(AudioEffectDSP::smoothingCoefficient(release, fs))
    , safeMagnitude_(ceiling_ / (AudioOversampling::maximumGain() * headroom))
    , stride_(latency_ + T - 1)
    , delay_(static_cast<size_t>(channels_ * stride_))
    , ringSize_(latency_ + 2)
    , peaks_(static_cast<size_t>(ringSize_))
    , times_(static_cast<size_t>(ringSize_))
{
    const auto& phases = AudioOversampling::phases();
    for (int j = 0; j < 3; ++j)
        std::copy(phases[static_cast<size_t>(j)].begin(), phases[static_cast<size_t>(j)].end(), coefficients_ + j * T);
}

void AudioTruePeakLimiter::process(float* const* channels, int frames)
{
    const int L = latency_;
    for (int j = 0; j < frames; ++j) {
        const long long t = time_;
        float level = 0;
        for (int c = 0; c < channels_; ++c) {
            float* line = delay_.data() + c * stride_;
            const float in = channels[c][j];
            channels[c][j] = line[write_];
            line[write_] = in;
            // The first T − 1 positions are mirrored behind the end, so any
            // T consecutive inputs can be read without wrapping.
            if (write_ < T - 1)
                line[write_ + L] = in;
            level = std::max(level, std::abs(in));
        }
        if (level > safeMagnitude_)
            unsafeUntil_ = t + T;
        if (t < unsafeUntil_) {
            const int p = write_ < T - 1 ? write_ + L : write_;
            for (int c = 0; c < channels_; ++c) {
                const float* window = delay_.data() + c * stride_ + p - (T - 1);
                level = std::max(level, headroom * AudioOversampling::interpolatedPeak(window, coefficients_));
            }
        }
        if (head_ != tail_ && times_[static_cast<size_t>(head_)] < t - L)
            head_ = next(head_);
        if (level > ceiling_) {
            while (tail_ != head_ && peaks_[static_cast<size_t>(previous(tail_))] <= level)
                tail_ = previous(tail_);
            peaks_[static_cast<size_t>(tail_)] = level;
            times_[static_cast<size_t>(tail_)] = t;
            tail_ = next(tail_);
        }
        const float target = head_ == tail_ ? 1.0f : ceiling_ / peaks_[static_cast<size_t>(head_)];
        gain_ = std::min(1 + release_ * (gain_ - 1), target);
        if (gain_ != 1) {
            for (int c = 0; c < channels_; ++c)
                channels[c][j] *= gain_;
        }
        time_ = t + 1;
        write_ = write_ + 1 == L ? 0 : write_ + 1;
    }
}

std::unique_ptr<AudioEffectStage> makeStage(const LimiterEffect& settings, int channels, double sampleRate)
{
    return std::make_unique<AudioTruePeakLimiter>(channels, settings.ceiling, settings.release, sampleRate);
}

} // namespace vido
