#include "audio/engine/dsp/AudioEffectDSP.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vido {

AudioEffectDSP::AudioEffectDSP(const QList<AudioEffect>& effects, int channels, double sampleRate)
    : channels_(std::max(channels, 0))
{
    const auto makeFor = [&](const auto& settings) -> std::unique_ptr<Stage> {
        if constexpr (std::is_same_v<std::decay_t<decltype(settings)>, AudioEffect::Unknown>)
            return nullptr;
        else
            return makeStage(settings, channels, sampleRate);
    };
    for (const AudioEffect& effect : effects) {
        if (!effect.isActive())
            continue;
        if (auto stage = std::visit(makeFor, effect.parameters)) {
            delay_ += stage->latency();
            stages_.push_back(std::move(stage));
        }
    }
}

AudioEffectDSP::~AudioEffectDSP() = default;

void AudioEffectDSP::process(float* const* channels, int frames)
{
    if (frames <= 0)
        return;
    silenceNonFinite(channels, frames);
    for (const auto& stage : stages_) {
        stage->process(channels, frames);
        silenceNonFinite(channels, frames);
    }
}

void AudioEffectDSP::silenceNonFinite(float* const* channels, int frames) const
{
    for (int c = 0; c < channels_; ++c)
        silenceNonFinite(channels[c], frames);
}

void AudioEffectDSP::silenceNonFinite(float* samples, int frames)
{
    // On the bits, so the loop vectorises: all exponent bits set is NaN or ±∞.
    for (int i = 0; i < frames; ++i) {
        uint32_t bits;
        std::memcpy(&bits, samples + i, sizeof bits);
        if ((bits & 0x7f800000u) == 0x7f800000u)
            samples[i] = 0;
    }
}

QList<float> AudioEffectDSP::reductions() const
{
    QList<float> result;
    result.reserve(static_cast<qsizetype>(stages_.size()));
    for (const auto& stage : stages_)
        result.append(stage->reduction());
    return result;
}

float AudioEffectDSP::linearGain(double decibels) { return static_cast<float>(std::pow(10.0, decibels / 20.0)); }

float AudioEffectDSP::smoothingCoefficient(double milliseconds, double sampleRate)
{
    if (!(milliseconds > 0))
        return 0;
    return static_cast<float>(std::exp(-1000.0 / (milliseconds * sampleRate)));
}

float AudioEffectDSP::reductionOf(float gain) { return -20.0f * std::log10(std::max(gain, 1e-8f)); }

} // namespace vido
