#pragma once

#include "audio/engine/dsp/AudioBiquad.h"
#include "audio/engine/dsp/AudioEffectDSP.h"

#include <vector>

namespace vido {

// The equaliser stage: its sections in order over every channel; a stereo
// block runs both channels through each section as one pair. The running
// state is double: in float a 20 Hz cut misses its response by 0.1 dB.
class AudioEffectDSP::Equalizer : public AudioEffectDSP::Stage {
public:
    Equalizer(const QList<AudioEffect::Equalizer::Band>& bands, int channels, double sampleRate);

    void process(float* const* channels, int frames) override;
    const QList<AudioBiquad>& filters() const { return filters_; }

private:
    QList<AudioBiquad> filters_;
    struct State {
        double z1 = 0;
        double z2 = 0;
    };
    std::vector<State> state_; // channel-major
    int channels_;
    struct StereoState {
        State left;
        State right;
    };
    std::vector<StereoState> stereoState_;
};

} // namespace vido
