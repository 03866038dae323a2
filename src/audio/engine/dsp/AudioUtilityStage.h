#pragma once

#include "audio/engine/dsp/AudioEffectDSP.h"

namespace vido {

// Gain, polarity, mono fold-down and channel swap.
class AudioEffectDSP::Utility : public AudioEffectDSP::Stage {
public:
    Utility(int channels, const AudioEffect::Utility& settings);

    void process(float* const* channels, int frames) override;
    float factor() const { return factor_; }

private:
    int channels_;
    AudioEffect::Utility settings_;
    float factor_;
};

} // namespace vido
