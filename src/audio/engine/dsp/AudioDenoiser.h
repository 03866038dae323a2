#pragma once

#include "audio/engine/dsp/AudioEffectDSP.h"
#include "audio/engine/dsp/AudioSpectrumFFT.h"
#include "model/types/AudioSpectralRegion.h"

#include <memory>
#include <vector>

namespace vido {

// Overlap-add spectral processing (Hann window, hop N/4), one channel at a
// time. Either lowers the bins near a learned noise spectrum, or attenuates
// time-frequency boxes drawn by the user; delays by N frames.
class AudioDenoiser : public AudioEffectDSP::Stage {
public:
    class Channel;

    AudioDenoiser(const AudioEffect::Denoise& denoise, int channels, double sampleRate);
    AudioDenoiser(const QList<AudioSpectralRegion>& regions, int channels, double sampleRate);
    ~AudioDenoiser() override;

    int latency() const override { return latency_; }
    void process(float* const* channels, int frames) override;

private:
    std::vector<std::unique_ptr<Channel>> processors_;
    int latency_ = 0;
};

} // namespace vido
