#include "audio/engine/dsp/AudioEffectDSP.h"

#include "audio/engine/dsp/AudioDehum.h"
#include "audio/engine/dsp/AudioDenoiser.h"
#include "audio/engine/dsp/AudioDeEsser.h"
#include "audio/engine/dsp/AudioDynamics.h"
#include "audio/engine/dsp/AudioEqualizer.h"
#include "audio/engine/dsp/AudioTruePeakLimiter.h"
#include "audio/engine/dsp/AudioUtilityStage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vido {

namespace {

struct StageFactory {
    int channels;
    double rate;

    std::unique_ptr<AudioEffectDSP::Stage> operator()(const AudioEffect::Equalizer& p) const
    {
        return std::make_unique<AudioEffectDSP::Equalizer>(p.bands, channels, rate);
    }
    std::unique_ptr<AudioEffectDSP::Stage> operator()(const AudioEffect::Compressor& p) const
    {
        return std::make_unique<AudioEffectDSP::Dynamics>(p, channels, rate);
    }
    std::unique_ptr<AudioEffectDSP::Stage> operator()(const AudioEffect::DeEsser& p) const
    {
        return std::make_unique<AudioEffectDSP::DeEsser>(p.listen, channels, p.frequency, p.threshold, p.reduction, rate);
    }
    std::unique_ptr<AudioEffectDSP::Stage> operator()(const AudioEffect::Gate& p) const
    {
        return std::make_unique<AudioEffectDSP::Dynamics>(p, channels, rate);
    }
    std::unique_ptr<AudioEffectDSP::Stage> operator()(const AudioEffect::Limiter& p) const
    {
        return std::make_unique<AudioTruePeakLimiter>(channels, p.ceiling, p.release, rate);
    }
    std::unique_ptr<AudioEffectDSP::Stage> operator()(const AudioEffect::Utility& p) const
    {
        return std::make_unique<AudioEffectDSP::Utility>(channels, p);
    }
    std::unique_ptr<AudioEffectDSP::Stage> operator()(const AudioEffect::Denoise& p) const
    {
        if (p.profile.isEmpty())
            return nullptr;
        return std::make_unique<AudioDenoiser>(p, channels, rate);
    }
    std::unique_ptr<AudioEffectDSP::Stage> operator()(const AudioEffect::Dehum& p) const
    {
        return std::make_unique<AudioDehum>(p.mains60Hz, p.harmonics, channels, p.strength, rate);
    }
    std::unique_ptr<AudioEffectDSP::Stage> operator()(const AudioEffect::Unknown&) const { return nullptr; }
};

} // namespace

AudioEffectDSP::AudioEffectDSP(const QList<AudioEffect>& effects, int channels, double sampleRate)
    : channels_(std::max(channels, 0))
{
    const StageFactory factory{channels, sampleRate};
    for (const AudioEffect& effect : effects) {
        if (!effect.isActive())
            continue;
        if (auto stage = std::visit(factory, effect.parameters)) {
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
