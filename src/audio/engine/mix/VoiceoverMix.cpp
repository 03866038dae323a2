#include "audio/engine/mix/VoiceoverMix.h"

#include "audio/engine/cache/AudioCacheResidency.h"
#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/engine/mix/RenderedAsset.h"
#include "base/Cancelled.h"
#include "composition/EditorError.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"
#include "voiceover/types/VoiceoverFailure.h"

#include <algorithm>

namespace vido {

namespace {

struct Slice {
    double fileOffset = 0;
    double duration = 0;
    double outputStart = 0;
    double rate = 1;
};

QList<Slice> slices(const VoiceoverClip& clip, const QList<EditorVideo::Segment>& segments)
{
    QList<Slice> result;
    for (const EditorVideo::Segment& segment : segments) {
        const double s0 = segment.source.start.seconds();
        const double s1 = segment.source.end().seconds();
        const double lo = std::max(clip.start, s0);
        const double hi = std::min(s1, clip.end());
        if (lo < hi)
            result.append({lo + clip.trimStart - clip.start, hi - lo, segment.at.seconds() + (lo - s0) / segment.rate,
                           segment.rate});
    }
    return result;
}

} // namespace

QSet<int> VoiceoverMix::addTracks(const EditingProject& project, MediaAsset& asset, Composition& composition,
                                  const std::optional<QString>& movie, const QList<EditorVideo::Segment>& segments,
                                  bool bypass, const std::optional<QString>& solo, const Progress& progress,
                                  const media::MediaProber& prober, std::stop_token stop)
{
    QSet<int> added;
    if (!project.voiceovers || project.voiceovers->isEmpty())
        return added;
    if (!movie)
        throw EditorError(EditorError::Kind::unsupportedExport);
    for (const VoiceoverClip& clip : *project.voiceovers) {
        throwIfStopped(stop);
        if (!(clip.length > 0))
            continue;
        const QList<Slice> pieces = slices(clip, segments);
        if (pieces.isEmpty())
            continue;
        const QString key = AudioEdits::voiceoverTrackKey(clip.id);
        const AudioTrackEdits edits = AudioRenderCache::trackEdits(project, key, solo);
        QString file = clip.audioURL(*movie);
        if (!bypass && edits.hasChanges()) {
            const auto lease = AudioRenderCache::render({file, 0, key}, edits, *movie,
                                                        progress ? progress : Progress([](double) {}), stop);
            AudioCacheResidency::attachLease(lease, asset);
            file = lease->url;
        }
        const std::optional<media::TrackInfo> sound = prober.probe(file, stop).track(media::TrackKind::audio);
        if (!sound)
            throw VoiceoverFailure(VoiceoverFailure::Kind::noAudio);
        const MediaTimeRange available{MediaTime::fromSeconds(sound->start), MediaTime::fromSeconds(sound->duration)};
        const int id = composition.addTrack(media::TrackKind::audio);
        for (const Slice& slice : pieces) {
            const MediaTime from = std::max(available.start + MediaTime::fromSeconds(slice.fileOffset), available.start);
            const MediaTime to = std::min(available.start + MediaTime::fromSeconds(slice.fileOffset + slice.duration),
                                          available.end());
            if (!(from < to))
                continue;
            const MediaTimeRange range = MediaTimeRange::between(from, to);
            const MediaTime output = MediaTime::fromSeconds(slice.outputStart);
            const MediaTime length =
                slice.rate == 1 ? range.duration : MediaTime::fromSeconds(range.duration.seconds() / slice.rate);
            composition.insert(id, {file, 0, range, output, length});
        }
        added.insert(id);
    }
    return added;
}

void VoiceoverMix::duck(VolumeTrack& volume, VoiceoverOriginal mode, const QList<SpeechSpan>& spans, float trackVolume)
{
    if (mode == VoiceoverOriginal::normal)
        return;
    const float target = mode == VoiceoverOriginal::mute ? 0.0f : trackVolume * 0.25f;
    for (const SpeechSpan& span : spans) {
        const double a = std::max(span.start - 0.035, 0.0);
        if (a < span.start)
            volume.ramp(trackVolume, target, MediaTime::fromSeconds(a), MediaTime::fromSeconds(span.start));
        else
            volume.set(target, MediaTime::fromSeconds(span.start));
        volume.ramp(target, trackVolume, MediaTime::fromSeconds(span.end), MediaTime::fromSeconds(span.end + 0.06));
    }
}

} // namespace vido
