#pragma once

#include "audio/effects/core/AudioEffectProbe.h"
#include "audio/workshop/core/WorkshopTrack.h"

namespace vido {

// What an effect's charts measure on: the chain up to and including the
// effect, over a track's analysis render or the master, at the playhead.
// A noise removal learns on the track's raw audio (none: the master mix)
// over the selected range.
struct EffectChartInputs {
    std::optional<AudioFacet> editor;
    std::optional<QString> track;
    AudioCacheResidency::LeasePtr lease;
    std::optional<double> time;
    QList<AudioEffect> prefix;
    std::optional<WorkshopTrack> noiseTrack;
    std::optional<AudioWorkshopTiming::Range> noiseRange;

    AudioEffectProbe probe(QList<AudioEffect> effects) const { return {editor, track, lease, time, std::move(effects)}; }
};

} // namespace vido
