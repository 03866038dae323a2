#include "audio/engine/dsp/AudioUtilityStage.h"

#include <algorithm>
#include <cmath>

namespace vido {

AudioEffectDSP::Utility::Utility(int channels, const AudioEffect::Utility& settings)
    : channels_(channels)
    , settings_(settings)
    , factor_((settings.phase ? -1.0f : 1.0f) * linearGain(boundedMember(settings, &AudioEffect::Utility::gain)))
{
}

void AudioEffectDSP::Utility::process(float* const* channels, int frames)
{
    if (channels_ >= 2) {
        float* __restrict left = channels[0];
        float* __restrict right = channels[1];
        if (settings_.mono) {
            for (int i = 0; i < frames; ++i) {
                const float m = (left[i] + right[i]) * 0.5f;
                left[i] = m;
                right[i] = m;
            }
        } else if (settings_.swap) {
            std::swap_ranges(left, left + frames, right);
        }
    }
    if (factor_ != 1) {
        for (int c = 0; c < channels_; ++c) {
            float* __restrict x = channels[c];
            for (int i = 0; i < frames; ++i)
                x[i] *= factor_;
        }
    }
}

std::unique_ptr<AudioEffectStage> makeStage(const UtilityEffect& settings, int channels, double)
{
    return std::make_unique<AudioEffectDSP::Utility>(channels, settings);
}

} // namespace vido
