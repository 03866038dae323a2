#include "model/types/AudioTrackEdits.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace vido {

AudioTrackEdits::AudioTrackEdits(const TrackSettings& legacy)
    // A negative or non-numeric volume gives 0.
    : gain(legacy.volume > 0 ? std::min(double(legacy.volume), 1.0) : 0.0)
    , quietNoiseReduction(legacy.quietNoiseReduction)
    , enhanceVoice(legacy.enhanceVoice.value_or(false))
{
}

TrackSettings AudioTrackEdits::legacySettings() const
{
    return {static_cast<float>(gain), quietNoiseReduction, enhanceVoice};
}

double AudioTrackEdits::syncOffsetMilliseconds() const
{
    const double offset = syncMilliseconds.value_or(0);
    if (std::isnan(offset))
        return 0;
    return std::clamp(offset, -2000.0, 2000.0);
}

bool AudioTrackEdits::hasChanges() const
{
    if (syncMilliseconds && *syncMilliseconds != 0)
        return true;
    if (spectralRegions && !spectralRegions->isEmpty())
        return true;
    if (clipGainDB || gain != 1 || mute || quietNoiseReduction || enhanceVoice)
        return true;
    if (!regions.isEmpty() || !envelope.isEmpty())
        return true;
    return std::any_of(effects.cbegin(), effects.cend(), [](const AudioEffect& e) { return e.isActive(); });
}

AudioTrackEdits AudioTrackEdits::resolvingWordRegions(const QList<TranscriptWord>& words) const
{
    const auto wordBound = [](const AudioRegionEdit& r) { return r.wordIDs && !r.wordIDs->isEmpty(); };
    if (std::none_of(regions.cbegin(), regions.cend(), wordBound))
        return *this;

    QHash<Uuid, const TranscriptWord*> byID;
    byID.reserve(words.size());
    for (const TranscriptWord& word : words) {
        if (!byID.contains(word.id)) // a repeated identifier: the first word counts
            byID.insert(word.id, &word);
    }

    AudioTrackEdits resolved = *this;
    for (AudioRegionEdit& region : resolved.regions) {
        if (!wordBound(region))
            continue;
        double start = INFINITY;
        double end = -INFINITY;
        bool allFound = true;
        for (const Uuid& id : *region.wordIDs) {
            const auto found = byID.constFind(id);
            if (found == byID.cend()) {
                allFound = false;
                break;
            }
            start = std::min(start, found.value()->span.start);
            end = std::max(end, found.value()->span.end);
        }
        if (allFound) {
            region.start = start;
            region.end = end;
        }
    }
    return resolved;
}

AudioTrackEdits AudioTrackEdits::fromJson(const json::Node& node)
{
    AudioTrackEdits edits;
    edits.clipGainDB = node.getOptional<double>("clipGainDB");
    edits.normalizationLimited = node.getOptional<bool>("normalizationLimited");
    edits.syncMilliseconds = node.getOptional<double>("syncMilliseconds");
    edits.roomTone = node.getOptional<AudioRoomTone>("roomTone");
    edits.spectralRegions = node.getOptional<QList<AudioSpectralRegion>>("spectralRegions");
    edits.legacyPreChainAutomation = node.getOptional<bool>("legacyPreChainAutomation");
    edits.gain = node.get<double>("gain");
    edits.mute = node.get<bool>("mute");
    edits.regions = node.get<QList<AudioRegionEdit>>("regions");
    edits.envelope = node.get<QList<GainPoint>>("envelope");
    edits.effects = node.get<QList<AudioEffect>>("effects");
    edits.quietNoiseReduction = node.get<bool>("quietNoiseReduction");
    edits.enhanceVoice = node.get<bool>("enhanceVoice");
    return edits;
}

void AudioTrackEdits::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("clipGainDB", clipGainDB);
    writer.field("normalizationLimited", normalizationLimited);
    writer.field("syncMilliseconds", syncMilliseconds);
    writer.field("roomTone", roomTone);
    writer.field("spectralRegions", spectralRegions);
    writer.field("legacyPreChainAutomation", legacyPreChainAutomation);
    writer.field("gain", gain);
    writer.field("mute", mute);
    writer.field("regions", regions);
    writer.field("envelope", envelope);
    writer.field("effects", effects);
    writer.field("quietNoiseReduction", quietNoiseReduction);
    writer.field("enhanceVoice", enhanceVoice);
    writer.endObject();
}

} // namespace vido
