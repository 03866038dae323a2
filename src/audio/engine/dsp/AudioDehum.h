#pragma once

#include "audio/engine/dsp/AudioEffectDSP.h"

#include <cstdint>
#include <vector>

namespace vido {

// Narrow notches at the mains frequency and its harmonics. Coefficients and
// state are double: in float the notches miss their depth by up to 14 dB.
class AudioDehum : public AudioEffectDSP::Stage {
public:
    struct Section {
        double b0, b1, b2, a1, a2;
    };

    AudioDehum(bool mains60Hz, int64_t harmonics, int channels, double strength, double sampleRate);

    void process(float* const* channels, int frames) override;
    const std::vector<Section>& sections() const { return sections_; }
    const std::vector<double>& frequencies() const { return frequencies_; }

private:
    std::vector<Section> sections_;
    std::vector<double> frequencies_;
    int channels_;
    std::vector<double> delays_; // two per section and channel
};

} // namespace vido
