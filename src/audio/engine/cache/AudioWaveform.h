#pragma once

#include "audio/engine/cache/AudioCacheResidency.h"
#include "audio/engine/cache/AudioRenderCache.h"
#include "audio/engine/cache/WaveformSidecar.h"
#include "audio/engine/dsp/AudioLoudness.h"

#include <QCoroTask>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace vido {

// The drawable picture of one rendered track: a pyramid of peak and RMS
// levels, level 0 one entry per 128 frames, each further level half as many
// entries up to one. Level 0 is kept beside the render in a ".wave" sidecar.
// Holds the render's lease, so the file stays while any copy of the
// waveform lives.
class AudioWaveform {
public:
    static constexpr int baseBlockFrames = waveformBlockFrames;

    using Level = WaveformLevel;

    // Raw samples from `first` on: per frame the loudest channel's sample, sign kept.
    struct Samples {
        int64_t first = 0;
        std::vector<float> values;
        std::optional<float> value(int64_t frame) const;
    };

    // The render of the source with these edits, then its pyramid. Throws
    // the render's errors and Cancelled.
    static AudioWaveform load(const AudioRenderCache::Source& source, const AudioTrackEdits& edits, const QString& movie,
                              std::stop_token stop = {});
    // Reads level 0 from the sidecar, or computes and writes it. Throws the
    // file's errors and Cancelled (no sidecar is then written).
    static AudioWaveform build(AudioCacheResidency::LeasePtr lease, std::stop_token stop = {});

    // The loudness history of the whole file on the low-priority pool; the
    // task keeps the waveform, and with it the file's lease, until it ends.
    static QCoro::Task<AudioLoudness::History> measureHistoryInBackground(AudioWaveform waveform, std::stop_token stop = {});

    const QString& url() const { return lease_->url; }
    double rate() const { return rate_; }
    int64_t frameCount() const { return frameCount_; }
    const std::vector<std::vector<Level>>& levels() const { return *levels_; }

    // The entry at `seconds` of the coarsest level whose block fits into `span`.
    Level level(double seconds, double span) const;
    // Up to 65536 frames (at least one) from `start`; none past the end.
    Samples samples(double start, double duration) const;

private:
    AudioCacheResidency::LeasePtr lease_;
    double rate_ = 0;
    int64_t frameCount_ = 0;
    // Shared and never changed once built: views copy waveforms on every
    // scroll and zoom, and an hour's pyramid is megabytes.
    std::shared_ptr<const std::vector<std::vector<Level>>> levels_ =
        std::make_shared<const std::vector<std::vector<Level>>>();
};

} // namespace vido
