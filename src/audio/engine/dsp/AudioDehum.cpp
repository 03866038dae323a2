#include "audio/engine/dsp/AudioDehum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vido {

AudioDehum::AudioDehum(bool mains60Hz, int64_t harmonics, int channels, double strength, double fs) : channels_(std::max(channels, 0))
{
    const double base = mains60Hz ? 60 : 50;
    const double depth = std::pow(10.0, -fieldOf(&AudioEffect::Dehum::strength).bounded(strength) / 20);
    const int64_t h = fieldOf(&AudioEffect::Dehum::harmonics).bounded(harmonics);
    for (int64_t k = 1; k <= h + 1; ++k) {
        const double f = base * double(k);
        if (!(f < fs / 2))
            continue;
        const double w = 2 * std::numbers::pi * f / fs;
        const double alpha = std::sin(w) / (2 * f / 5); // Q = f/5: about 5 Hz wide at every harmonic
        const double a0 = 1 + alpha;
        sections_.push_back({(1 + alpha * depth) / a0, -2 * std::cos(w) / a0, (1 - alpha * depth) / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0});
        frequencies_.push_back(f);
    }
    delays_.assign(sections_.size() * 2 * static_cast<size_t>(channels_), 0.0);
}

void AudioDehum::process(float* const* channels, int frames)
{
    if (sections_.empty())
        return;
    for (int c = 0; c < channels_; ++c) {
        float* x = channels[c];
        double* z = delays_.data() + sections_.size() * 2 * static_cast<size_t>(c);
        for (size_t s = 0; s < sections_.size(); ++s) {
            const Section f = sections_[s];
            double z1 = z[2 * s];
            double z2 = z[2 * s + 1];
            for (int i = 0; i < frames; ++i) {
                const double in = x[i];
                const double y = f.b0 * in + z1;
                z1 = z2 + f.b1 * in - f.a1 * y;
                z2 = f.b2 * in - f.a2 * y;
                x[i] = static_cast<float>(y);
            }
            z[2 * s] = z1;
            z[2 * s + 1] = z2;
        }
    }
}

std::unique_ptr<AudioEffectStage> makeStage(const DehumEffect& settings, int channels, double sampleRate)
{
    return std::make_unique<AudioDehum>(settings.mains60Hz, settings.harmonics, channels, settings.strength,
                                        sampleRate);
}

} // namespace vido
