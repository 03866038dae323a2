#include "audio/engine/dsp/AudioDynamics.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr int curveSteps = 1024; // table entries per unit of linear level
constexpr int curveLast = 8192; // level 8.0, about +18 dBFS

float linkedLevel(float* const* channels, int count, int i)
{
    float level = 0;
    for (int c = 0; c < count; ++c)
        level = std::max(level, std::abs(channels[c][i]));
    return level;
}

} // namespace

double AudioEffectDSP::Dynamics::gainChange(const AudioEffect::Compressor& p, double level)
{
    const double over = level - p.threshold;
    const double knee = std::max(p.knee, 0.0);
    const double ratio = boundedMember(p, &AudioEffect::Compressor::ratio);
    const double slope = 1 / ratio - 1;
    if (over <= -knee / 2)
        return 0;
    if (over >= knee / 2)
        return over * slope;
    return (over + knee / 2) * (over + knee / 2) * slope / (2 * knee);
}

AudioEffectDSP::Dynamics::Dynamics(const AudioEffect::Compressor& p, int channels, double fs)
    : channels_(channels)
    , attack_(smoothingCoefficient(p.attack, fs))
    , release_(smoothingCoefficient(p.release, fs))
    , detector_(p.rms ? smoothingCoefficient(10, fs) : 0)
{
    curve_.resize(curveLast + 1);
    for (int i = 0; i <= curveLast; ++i) {
        const double level = 20 * std::log10(std::max(double(i) / curveSteps, 1e-10));
        curve_[static_cast<size_t>(i)] = static_cast<float>(std::pow(10.0, gainChange(p, level) / 20));
    }
    double makeup = p.makeup + (p.autoMakeup ? -0.5 * gainChange(p, 0) : 0.0);
    makeup_ = linearGain(fieldOf(&AudioEffect::Compressor::makeup).bounded(makeup));
}

AudioEffectDSP::Dynamics::Dynamics(const AudioEffect::Gate& p, int channels, double fs)
    : channels_(channels)
    , attack_(smoothingCoefficient(p.attack, fs))
    , release_(smoothingCoefficient(p.release, fs))
    , threshold_(linearGain(p.threshold))
{
    if (p.range >= 100)
        floorGain_ = 1e-5f;
    else if (p.range >= 0)
        floorGain_ = static_cast<float>(std::pow(10.0, -p.range / 20));
    // Longer holds than the editor offers still count, up to ten seconds.
    const double hold = std::isnan(p.hold) ? 0.0 : std::clamp(p.hold, 0.0, 10000.0);
    holdFrames_ = static_cast<int>(fs * hold / 1000);
}

void AudioEffectDSP::Dynamics::process(float* const* channels, int frames)
{
    const bool compressor = !curve_.empty();
    for (int i = 0; i < frames; ++i) {
        float level = linkedLevel(channels, channels_, i);
        float target;
        float coefficient;
        if (compressor) {
            if (detector_ > 0) {
                const float square = level * level;
                energy_ = square + detector_ * (energy_ - square);
                level = std::sqrt(energy_);
            }
            // Clamped in float before the index is taken; a NaN sample reads the top entry.
            const float pos = level < curveLast / float(curveSteps) ? level * curveSteps : float(curveLast);
            const int k = static_cast<int>(pos);
            const int k1 = k < curveLast - 1 ? k + 1 : curveLast;
            target = curve_[static_cast<size_t>(k)] + (pos - k) * (curve_[static_cast<size_t>(k1)] - curve_[static_cast<size_t>(k)]);
            coefficient = target < gain_ ? attack_ : release_;
        } else {
            if (threshold_ <= level) {
                hold_ = holdFrames_;
                target = 1;
            } else if (hold_ > 0) {
                --hold_;
                target = 1;
            } else {
                target = floorGain_;
            }
            coefficient = gain_ < target ? attack_ : release_;
        }
        gain_ = target + coefficient * (gain_ - target);
        const float factor = makeup_ * gain_;
        for (int c = 0; c < channels_; ++c)
            channels[c][i] *= factor;
    }
}

std::unique_ptr<AudioEffectStage> makeStage(const CompressorEffect& settings, int channels, double sampleRate)
{
    return std::make_unique<AudioEffectDSP::Dynamics>(settings, channels, sampleRate);
}

std::unique_ptr<AudioEffectStage> makeStage(const GateEffect& settings, int channels, double sampleRate)
{
    return std::make_unique<AudioEffectDSP::Dynamics>(settings, channels, sampleRate);
}

} // namespace vido
