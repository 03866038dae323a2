#pragma once

#include "audio/engine/dsp/AudioLoudness.h"
#include "model/types/AudioTrackEdits.h"

#include <optional>

namespace vido::LoudnessEdits {

// The gain a normalise action asks of a track's raw source, at most +20 dB.
struct Gain {
    double dB = 0;
    bool limited = false;
};

// To −1 dBTP (`peak`) or to the loudness `target`; none without a true
// peak (nothing measurable).
std::optional<Gain> gain(const AudioLoudness& raw, bool peak, double target);

// Without a range the clip gain becomes the gain; with one a region is added
// whose gain, with the clip gain and the gains of regions covering the range
// already, makes the gain in total, so pressing twice does not stack.
void apply(AudioTrackEdits& edits, const Gain& gain, std::optional<AudioLoudness::Range> range);

} // namespace vido::LoudnessEdits
