#include "audio/engine/dsp/AudioEqualizer.h"

namespace vido {

AudioEffectDSP::Equalizer::Equalizer(const QList<AudioEffect::Equalizer::Band>& bands, int channels, double sampleRate)
    : filters_(AudioBiquad::design(bands, sampleRate))
    , state_(static_cast<size_t>(std::max(channels, 0)) * filters_.size())
    , channels_(channels)
    , stereoState_(filters_.size())
{
}

void AudioEffectDSP::Equalizer::process(float* const* channels, int frames)
{
    const auto sections = filters_.size();
    if (channels_ == 2) {
        // Both recursions in one loop: independent, so they overlap in the pipeline.
        float* __restrict left = channels[0];
        float* __restrict right = channels[1];
        for (qsizetype s = 0; s < sections; ++s) {
            const AudioBiquad f = filters_[s];
            AudioBiquad::State l = stereoState_[s].left;
            AudioBiquad::State r = stereoState_[s].right;
            for (int i = 0; i < frames; ++i) {
                const float xl = left[i];
                const float xr = right[i];
                const float yl = f.b0 * xl + l.z1;
                const float yr = f.b0 * xr + r.z1;
                l.z1 = l.z2 + f.b1 * xl - f.a1 * yl;
                r.z1 = r.z2 + f.b1 * xr - f.a1 * yr;
                l.z2 = f.b2 * xl - f.a2 * yl;
                r.z2 = f.b2 * xr - f.a2 * yr;
                left[i] = yl;
                right[i] = yr;
            }
            stereoState_[s].left = l;
            stereoState_[s].right = r;
        }
        return;
    }
    for (int c = 0; c < channels_; ++c) {
        float* __restrict x = channels[c];
        for (qsizetype s = 0; s < sections; ++s) {
            const AudioBiquad f = filters_[s];
            AudioBiquad::State st = state_[static_cast<size_t>(c * sections + s)];
            for (int i = 0; i < frames; ++i)
                x[i] = f.process(x[i], st);
            state_[static_cast<size_t>(c * sections + s)] = st;
        }
    }
}

} // namespace vido
