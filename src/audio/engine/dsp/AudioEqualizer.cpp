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
            const AudioBiquad& section = filters_[s];
            const double b0 = section.b0, b1 = section.b1, b2 = section.b2, a1 = section.a1, a2 = section.a2;
            State l = stereoState_[s].left;
            State r = stereoState_[s].right;
            for (int i = 0; i < frames; ++i) {
                const double xl = left[i];
                const double xr = right[i];
                const double yl = b0 * xl + l.z1;
                const double yr = b0 * xr + r.z1;
                l.z1 = l.z2 + b1 * xl - a1 * yl;
                r.z1 = r.z2 + b1 * xr - a1 * yr;
                l.z2 = b2 * xl - a2 * yl;
                r.z2 = b2 * xr - a2 * yr;
                left[i] = static_cast<float>(yl);
                right[i] = static_cast<float>(yr);
            }
            stereoState_[s].left = l;
            stereoState_[s].right = r;
        }
        return;
    }
    for (int c = 0; c < channels_; ++c) {
        float* __restrict x = channels[c];
        for (qsizetype s = 0; s < sections; ++s) {
            const AudioBiquad& section = filters_[s];
            const double b0 = section.b0, b1 = section.b1, b2 = section.b2, a1 = section.a1, a2 = section.a2;
            State st = state_[static_cast<size_t>(c * sections + s)];
            for (int i = 0; i < frames; ++i) {
                const double in = x[i];
                const double y = b0 * in + st.z1;
                st.z1 = st.z2 + b1 * in - a1 * y;
                st.z2 = b2 * in - a2 * y;
                x[i] = static_cast<float>(y);
            }
            state_[static_cast<size_t>(c * sections + s)] = st;
        }
    }
}

std::unique_ptr<AudioEffectStage> makeStage(const EqualizerEffect& settings, int channels, double sampleRate)
{
    return std::make_unique<AudioEffectDSP::Equalizer>(settings.bands, channels, sampleRate);
}

} // namespace vido
