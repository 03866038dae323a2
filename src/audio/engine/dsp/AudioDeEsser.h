#pragma once

#include "audio/engine/dsp/AudioBiquad.h"
#include "audio/engine/dsp/AudioEffectDSP.h"

#include <vector>

namespace vido {

// Turns down the band above a split frequency when it gets loud; detection
// is linked over all channels.
class AudioEffectDSP::DeEsser : public AudioEffectDSP::Stage {
public:
    DeEsser(bool listen, int channels, double frequency, double threshold, double reduction, double sampleRate);

    float reduction() const override { return reductionOf(gain_); }
    void process(float* const* channels, int frames) override;

    const AudioBiquad& filter() const { return filter_; }
    float floorGain() const { return floorGain_; }

private:
    int channels_;
    AudioBiquad filter_;
    float attack_;
    float release_;
    float threshold_;
    float floorGain_ = 1;
    bool listen_;
    std::vector<AudioBiquad::State> state_;
    std::vector<float> high_;
    float gain_ = 1;
};

} // namespace vido
