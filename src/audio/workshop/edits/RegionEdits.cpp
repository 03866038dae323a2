#include "audio/workshop/edits/RegionEdits.h"

#include <algorithm>

namespace vido::RegionEdits {

namespace {

void change(AudioRegionEdit& region, Action action, double gainDB)
{
    switch (action) {
    case Action::level:
        region.gainDB = gainDB;
        break;
    case Action::toggleMute:
        region.mute = !region.mute;
        break;
    case Action::mute:
        region.mute = true;
        break;
    case Action::fadeIn:
        region.fadeIn = std::min(region.end - region.start, 0.5);
        break;
    case Action::fadeOut:
        region.fadeOut = std::min(region.end - region.start, 0.5);
        break;
    }
}

} // namespace

bool apply(AudioTrackEdits& edits, QSet<Uuid>& targets, const QList<AudioWorkshopTiming::Range>& parts, Action action,
           double gainDB)
{
    if (parts.isEmpty())
        return false;
    QSet<Uuid> existing;
    for (AudioRegionEdit& region : edits.regions) {
        if (!targets.contains(region.id))
            continue;
        existing.insert(region.id);
        change(region, action, gainDB);
    }
    if (existing.isEmpty()) {
        for (const AudioWorkshopTiming::Range& part : parts) {
            AudioRegionEdit region;
            region.start = part.start;
            region.end = part.end;
            change(region, action, gainDB);
            existing.insert(region.id);
            edits.regions.push_back(std::move(region));
        }
    }
    targets = existing;
    return true;
}

void setEnvelopePoint(AudioTrackEdits& edits, const std::optional<Uuid>& id, double time, double dB)
{
    if (id) {
        for (GainPoint& point : edits.envelope) {
            if (point.id == *id) {
                point.time = time;
                point.dB = dB;
                return;
            }
        }
    }
    GainPoint point;
    point.time = time;
    point.dB = dB;
    edits.envelope.push_back(point);
}

void moveRegionEdge(AudioTrackEdits& edits, const AudioRegionEdit& region, bool start, double time)
{
    for (AudioRegionEdit& stored : edits.regions) {
        if (stored.id != region.id)
            continue;
        stored.wordIDs.reset();
        if (start)
            stored.start = std::min(time, region.end - 0.0001);
        else
            stored.end = std::max(time, region.start + 0.0001);
        return;
    }
}

void removeEnvelopePoint(AudioTrackEdits& edits, const Uuid& id)
{
    edits.envelope.removeIf([&id](const GainPoint& point) { return point.id == id; });
}

} // namespace vido::RegionEdits
