#pragma once

#include "audio/engine/dsp/AudioEffectStage.h"
#include "model/types/AudioEffect.h"

#include <QList>
#include <memory>
#include <vector>

namespace vido {

// The effect list of a track or of the master as a chain of stages, run
// block by block in place over planar float channels. Built once per
// render; every stage keeps its running state between blocks, so a render
// feeds its blocks in order through one chain. One thread at a time.
class AudioEffectDSP {
public:
    using Stage = AudioEffectStage;

    class Equalizer;
    class Dynamics;
    class DeEsser;
    class Utility;

    // Only active effects become stages; a denoiser without a learned
    // profile is left out.
    AudioEffectDSP(const QList<AudioEffect>& effects, int channels, double sampleRate);
    ~AudioEffectDSP();
    AudioEffectDSP(const AudioEffectDSP&) = delete;
    AudioEffectDSP& operator=(const AudioEffectDSP&) = delete;

    // Non-finite samples enter as silence, and whatever a stage overflows to
    // reaches the next one as silence too.
    void process(float* const* channels, int frames);
    int delay() const { return delay_; }
    const std::vector<std::unique_ptr<Stage>>& stages() const { return stages_; }
    QList<float> reductions() const;

    static float linearGain(double decibels);
    // The one-pole coefficient c of y ← x + c·(y − x) with the given time constant.
    static float smoothingCoefficient(double milliseconds, double sampleRate);

    // Gain reduction in dB of a linear gain.
    static float reductionOf(float gain);

    // NaN and ±∞ become 0: a damaged sample would otherwise stay in every
    // recursive state after it.
    static void silenceNonFinite(float* samples, int frames);

private:
    void silenceNonFinite(float* const* channels, int frames) const;

    std::vector<std::unique_ptr<Stage>> stages_;
    int channels_ = 0;
    int delay_ = 0;
};

} // namespace vido
