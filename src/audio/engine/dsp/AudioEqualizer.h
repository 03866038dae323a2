#pragma once

#include "audio/engine/dsp/AudioBiquad.h"
#include "audio/engine/dsp/AudioEffectDSP.h"

#include <vector>

namespace vido {

// The equaliser stage: its sections in order over every channel; a stereo
// block runs both channels through each section as one pair.
class AudioEffectDSP::Equalizer : public AudioEffectDSP::Stage {
public:
    Equalizer(const QList<AudioEffect::Equalizer::Band>& bands, int channels, double sampleRate);

    void process(float* const* channels, int frames) override;
    const QList<AudioBiquad>& filters() const { return filters_; }

private:
    QList<AudioBiquad> filters_;
    std::vector<AudioBiquad::State> state_; // channel-major
    int channels_;
    struct StereoState {
        AudioBiquad::State left;
        AudioBiquad::State right;
    };
    std::vector<StereoState> stereoState_;
};

} // namespace vido
