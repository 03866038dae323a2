#pragma once

#include "audio/engine/cache/TrackAudioProcessor.h"
#include "audio/engine/mix/VolumeTrack.h"
#include "composition/AudioMixProcessor.h"

#include <QHash>
#include <memory>

namespace vido {

// The audio mix of a plan: per composition track a volume over output time
// and optionally a processor, run in the media engine's mix hook. The
// processor comes first (it sits before the effects), is reset when a
// track's reading starts or jumps, then the volume applies. Processing
// allocates nothing and takes no lock; one reader at a time.
class AudioMix final : public AudioMixProcessor {
public:
    struct Track {
        VolumeTrack volume;
        std::shared_ptr<TrackAudioProcessor> processor;
    };

    void add(int trackId, Track track);
    const Track* track(int trackId) const;
    QList<int> trackIds() const { return order_; }

    void process(int trackId, int64_t start, float* samples, int64_t frames) const override;

    // A copy with fresh processors of the same settings (a second reader).
    std::shared_ptr<AudioMix> clone() const;

private:
    struct State {
        Track track;
        int64_t next = -1; // the sample after the last one processed
    };
    // Mutable: the hook is const for the media engine, the processors keep state.
    mutable QHash<int, State> tracks_;
    QList<int> order_;
};

} // namespace vido
