#pragma once

#include "audio/engine/cache/AudioWaveform.h"
#include "audio/engine/dsp/AudioLoudness.h"
#include "composition/AudioMixProcessor.h"
#include "composition/EditorVideo.h"

#include <optional>
#include <stop_token>
#include <vector>

namespace vido {

// What a listener hears from a plan: all its audio tracks through its mix,
// as a level every 20 ms, the loudness history and whether the master's
// normalisation had to be capped.
struct AudioWorkshopMeter {
    static constexpr double blockSeconds = 0.02;

    std::vector<AudioWaveform::Level> levels;
    std::optional<AudioLoudness::History> loudness;
    bool normalizationLimited = false;

    // The level at `seconds`; zero before the start, past the end and for
    // a time that is no number.
    AudioWaveform::Level level(double seconds) const;

    // Reads the plan's audio through a fresh copy of its mix (the preview's
    // own processors keep playing). Blocks; throws the read errors and Cancelled.
    static AudioWorkshopMeter measure(const EditorVideo::RenderPlan& plan, const std::shared_ptr<const AudioMixProcessor>& mix,
                                      std::stop_token stop = {});
};

} // namespace vido
