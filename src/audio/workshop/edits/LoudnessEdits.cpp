#include "audio/workshop/edits/LoudnessEdits.h"

#include "audio/engine/dsp/AudioNormalizationRules.h"

#include <algorithm>

namespace vido::LoudnessEdits {

namespace {

constexpr double peakTarget = -1;
constexpr double gainCap = 20;

} // namespace

std::optional<Gain> gain(const AudioLoudness& raw, bool peak, double target)
{
    if (!raw.truePeak)
        return std::nullopt;
    if (peak) {
        const double wanted = peakTarget - *raw.truePeak;
        return Gain{std::min(wanted, gainCap), wanted > gainCap};
    }
    return Gain{AudioNormalizationRules::gain(raw, target), AudioNormalizationRules::isLimited(raw, target)};
}

void apply(AudioTrackEdits& edits, const Gain& gain, std::optional<AudioLoudness::Range> range)
{
    edits.normalizationLimited = gain.limited ? std::optional(true) : std::nullopt;
    if (!range) {
        edits.clipGainDB = gain.dB;
        return;
    }
    double present = edits.clipGainDB.value_or(0);
    for (const AudioRegionEdit& region : edits.regions) {
        if (region.start <= range->start && region.end >= range->end)
            present += region.gainDB;
    }
    AudioRegionEdit region;
    region.start = range->start;
    region.end = range->end;
    region.gainDB = gain.dB - present;
    edits.regions.append(region);
}

} // namespace vido::LoudnessEdits
