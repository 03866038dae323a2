#include "audio/engine/dsp/AudioDeEsser.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

AudioEffect::Equalizer::Band splitBand(double frequency)
{
    AudioEffect::Equalizer::Band band;
    band.type = AudioEffect::Equalizer::Band::Shape::highCut;
    band.frequency = fieldOf(&AudioEffect::DeEsser::frequency).bounded(frequency);
    band.gain = 0;
    band.q = AudioEffect::Equalizer::Band::defaultQ;
    band.steep = false;
    return band;
}

} // namespace

AudioEffectDSP::DeEsser::DeEsser(bool listen, int channels, double frequency, double threshold, double reduction, double fs)
    : channels_(std::max(channels, 0))
    , filter_(splitBand(frequency), fs)
    , attack_(smoothingCoefficient(2, fs))
    , release_(smoothingCoefficient(65, fs))
    , threshold_(linearGain(threshold))
    , listen_(listen)
    , state_(static_cast<size_t>(channels_))
    , high_(static_cast<size_t>(channels_))
{
    if (reduction >= 12)
        floorGain_ = 0.251188643150958f;
    else if (reduction >= 0)
        floorGain_ = static_cast<float>(std::pow(10.0, -reduction / 20));
}

void AudioEffectDSP::DeEsser::process(float* const* channels, int frames)
{
    for (int i = 0; i < frames; ++i) {
        float level = 0;
        for (int c = 0; c < channels_; ++c) {
            const float x = channels[c][i];
            const float high = x - filter_.process(x, state_[static_cast<size_t>(c)]);
            high_[static_cast<size_t>(c)] = high;
            level = std::max(level, std::abs(high));
        }
        const float target = threshold_ < level ? std::max(threshold_ / level, floorGain_) : 1.0f;
        const float coefficient = gain_ > target ? attack_ : release_;
        gain_ = target + coefficient * (gain_ - target);
        for (int c = 0; c < channels_; ++c) {
            const float high = high_[static_cast<size_t>(c)];
            channels[c][i] = listen_ ? high : channels[c][i] + high * (gain_ - 1);
        }
    }
}

std::unique_ptr<AudioEffectStage> makeStage(const DeEsserEffect& settings, int channels, double sampleRate)
{
    return std::make_unique<AudioEffectDSP::DeEsser>(settings.listen, channels, settings.frequency, settings.threshold,
                                                     settings.reduction, sampleRate);
}

} // namespace vido
