#pragma once

#include "model/types/AudioTrackEdits.h"

#include <QList>
#include <cstdint>
#include <optional>
#include <vector>

namespace vido {

// The gain automation of a track (clip gain, track gain and mute, envelope,
// region gains, mutes, fades and word gains) as a gain at every moment of
// the track's own timeline. A plain value: the gain depends on time only.
struct AudioEditDSP {
    AudioTrackEdits edits;
    QList<GainPoint> points; // finite, sorted by time
    QList<AudioRegionEdit> regions; // finite, start < end

    explicit AudioEditDSP(const AudioTrackEdits& edits);

    float gain(double at) const;
    // Multiplies a block whose first frame is frame `start` of the track.
    void apply(float* const* channels, int channelCount, int frames, int64_t start, double sampleRate) const;

private:
    float constantFactor() const;
    mutable std::vector<float> gains_; // per-frame scratch
};

// Which automation acts before the effect chain and which after it.
struct AudioTrackSignalFlow {
    AudioEditDSP before;
    std::optional<AudioEditDSP> after;

    explicit AudioTrackSignalFlow(const AudioTrackEdits& edits);
};

} // namespace vido
