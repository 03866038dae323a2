#pragma once

#include "audio/effects/core/AudioEffectProbe.h"

namespace vido {

// What an effect's charts measure on: the chain up to and including the
// effect, over a track's analysis render or the master, at the playhead.
struct EffectChartInputs {
    EditorSession* editor = nullptr;
    std::optional<QString> track;
    AudioCacheResidency::LeasePtr lease;
    std::optional<double> time;
    QList<AudioEffect> prefix;

    AudioEffectProbe probe(QList<AudioEffect> effects) const { return {editor, track, lease, time, std::move(effects)}; }
};

} // namespace vido
