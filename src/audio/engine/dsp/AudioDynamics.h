#pragma once

#include "audio/engine/dsp/AudioEffectDSP.h"

#include <vector>

namespace vido {

// Compressor and gate in one stage: a compressor has a gain table, a gate
// has none. Detection is linked over all channels.
class AudioEffectDSP::Dynamics : public AudioEffectDSP::Stage {
public:
    Dynamics(const AudioEffect::Compressor& compressor, int channels, double sampleRate);
    Dynamics(const AudioEffect::Gate& gate, int channels, double sampleRate);

    float reduction() const override { return reductionOf(gain_); }
    void process(float* const* channels, int frames) override;

    // The compressor's static gain change in dB (0 or negative) at an input level.
    static double gainChange(const AudioEffect::Compressor& compressor, double level);

    int holdFrames() const { return holdFrames_; }
    float floorGain() const { return floorGain_; }
    float makeup() const { return makeup_; }

private:
    int channels_;
    float attack_;
    float release_;
    float detector_ = 0;
    float threshold_ = 1;
    float floorGain_ = 1;
    float makeup_ = 1;
    int holdFrames_ = 0;
    std::vector<float> curve_;
    float energy_ = 0;
    float gain_ = 1;
    int hold_ = 0;
};

} // namespace vido
