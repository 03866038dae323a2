#pragma once

#include "model/types/AudioEffect.h"
#include "model/types/AudioRegionEdit.h"
#include "model/types/AudioRoomTone.h"
#include "model/types/AudioSpectralRegion.h"
#include "model/types/TrackSettings.h"
#include "model/types/TranscriptWord.h"

#include <QList>
#include <optional>

namespace vido {

// The audio edits of one track. The default value is an untouched track.
struct AudioTrackEdits {
    std::optional<double> clipGainDB;
    // The track's normalisation needed more than the allowed gain.
    std::optional<bool> normalizationLimited;
    std::optional<double> syncMilliseconds;
    std::optional<AudioRoomTone> roomTone;
    std::optional<QList<AudioSpectralRegion>> spectralRegions;
    // Gain, mute, regions or envelope were set before the track had an effect chain.
    std::optional<bool> legacyPreChainAutomation;
    double gain = 1.0; // linear
    bool mute = false;
    QList<AudioRegionEdit> regions;
    QList<GainPoint> envelope;
    QList<AudioEffect> effects; // in processing order
    bool quietNoiseReduction = false;
    bool enhanceVoice = false;

    AudioTrackEdits() = default;
    // From the per-track settings of an older project.
    explicit AudioTrackEdits(const TrackSettings& legacy);

    // The same track as settings of an older project.
    TrackSettings legacySettings() const;
    // Clamped to −2000 … 2000.
    double syncOffsetMilliseconds() const;
    // Differs from an untouched track in a way that changes its sound.
    bool hasChanges() const;
    // Regions made for transcript words take the span of those words when all
    // of them are still in `words`; everything else stays as it is.
    AudioTrackEdits resolvingWordRegions(const QList<TranscriptWord>& words) const;

    bool operator==(const AudioTrackEdits&) const = default;

    static AudioTrackEdits fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
