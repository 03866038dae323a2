#pragma once

#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioDenoiser.h"
#include "audio/engine/dsp/AudioEditDSP.h"
#include "audio/engine/dsp/AudioEffectDSP.h"
#include "audio/engine/dsp/AudioFile.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace vido {

// The sink of every offline render: runs blocks through the spectral
// regions, the effect chain and the automation after it, drops the chain's
// latency (flushing it at the end) and realises the sync offset with
// silence, so the file keeps the source's timing and, when given, its length.
class AudioEffectPCMWriter {
public:
    struct Format {
        int channels;
        double sampleRate;
    };

    AudioEffectPCMWriter(AudioSink& file, Format format, const QList<AudioEffect>& effects, std::optional<AudioEditDSP> automation,
                         const QList<AudioSpectralRegion>& spectralRegions, std::optional<int64_t> sourceLength,
                         double syncMilliseconds);

    // Processes the block in place and appends the resulting frames; the
    // block's frame length is unchanged afterwards.
    void write(AudioBuffer& buffer);
    void finish();
    void writeSilence(int64_t frames);

    int64_t sync() const { return sync_; }
    int delay() const;

private:
    AudioSink& file_;
    AudioEffectDSP dsp_;
    Format format_;
    std::optional<AudioEditDSP> automation_;
    int64_t written_ = 0;
    int64_t sync_;
    std::optional<int64_t> sourceLength_;
    std::unique_ptr<AudioDenoiser> spectral_;
    int64_t skip_;
};

} // namespace vido
