#include "audio/engine/mix/EditorAudio.h"

#include "base/Cancelled.h"
#include "composition/EditorError.h"
#include "platform/media/MediaProber.h"
#include "speech/fillers/FillerWords.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace vido::EditorAudio {

SourceTracks loadSourceTracks(const MediaAsset& asset, const QString& recording, const std::optional<BackgroundMusic>& music,
                              const std::optional<QString>& musicURL, std::stop_token stop)
{
    if (!music)
        return {asset, std::nullopt};
    const std::optional<QString> file = musicURL ? musicURL : music->fileURL(recording);
    if (!file)
        throw MusicError::unreadable();
    const Composition from = asset.asComposition();
    const QList<const CompositionTrack*> video = from.tracks(media::TrackKind::video);
    if (video.isEmpty())
        throw MusicError::unreadable();
    std::optional<media::TrackInfo> track;
    try {
        track = media::FFmpegProber().probe(*file, stop).track(media::TrackKind::audio);
    } catch (const Error&) {
        throw MusicError::unreadable();
    }
    if (!track || !std::isfinite(track->duration) || track->duration < 0.05)
        throw MusicError::unreadable();

    const MediaTime length = video.first()->end();
    auto composition = std::make_shared<Composition>();
    composition->insertTimeRange(from, {MediaTime::zero(), length}, MediaTime::zero());
    const int id = composition->addTrack(media::TrackKind::audio);
    const MediaTime duration = MediaTime::fromSeconds(track->duration);
    const MediaTime start = MediaTime::fromSeconds(track->start);
    for (MediaTime t = MediaTime::zero(); t < length;) {
        throwIfStopped(stop);
        const MediaTime d = duration < length - t ? duration : length - t;
        composition->insert(id, {*file, 0, {start, d}, t, d});
        t = t + d;
    }
    MediaAsset result;
    result.movie = asset.movie;
    result.composition = composition;
    return {result, id};
}

namespace {

// Places `range` (asset time) of `track` at `at`, played at `rate`.
void insertStretched(Composition& composition, int into, const CompositionTrack& track, const MediaTimeRange& range,
                     MediaTime at, double rate)
{
    for (const CompositionEdit& edit : track.edits) {
        const MediaTime from = std::max(edit.outputStart, range.start);
        const MediaTime to = std::min(edit.outputEnd(), range.end());
        if (to <= from)
            continue;
        CompositionEdit piece = edit;
        piece.source.start = MediaTime::fromSeconds(edit.sourceSeconds(from.seconds()));
        piece.source.duration = MediaTime::fromSeconds(edit.sourceSeconds(to.seconds())) - piece.source.start;
        piece.outputStart = at + MediaTime::fromSeconds((from - range.start).seconds() / rate);
        piece.outputDuration = MediaTime::fromSeconds((to - from).seconds() / rate);
        composition.insert(into, piece);
    }
}

// The composition without the given tracks, everything else in order.
Composition without(const Composition& composition, const QSet<int>& removed)
{
    Composition kept;
    for (const CompositionTrack& track : composition.tracks()) {
        if (removed.contains(track.id))
            continue;
        const int id = kept.addTrack(track.kind, track.id);
        for (const CompositionEdit& edit : track.edits)
            kept.insert(id, edit);
    }
    return kept;
}

} // namespace

void splitAtSeams(Composition& composition, const MediaAsset& source, const QList<CutRange>& cuts,
                  const QList<EditorVideo::Segment>& segments, std::optional<int> musicTrack)
{
    const QList<MediaTime> seamList = FillerWords::cutSeams(cuts, segments);
    const std::set<MediaTime> seams(seamList.begin(), seamList.end());
    if (seams.empty())
        return;
    const Composition asset = source.asComposition();
    const QList<const CompositionTrack*> sources = asset.tracks(media::TrackKind::audio);
    QList<int> plain;
    for (const CompositionTrack* track : composition.tracks(media::TrackKind::audio))
        plain.push_back(track->id);
    QSet<int> removed;
    for (qsizetype j = 0; j < std::min<qsizetype>(sources.size(), 1024); ++j) {
        const CompositionTrack& track = *sources[j];
        if ((musicTrack && track.id == *musicTrack) || j >= plain.size())
            continue;
        if (track.edits.isEmpty())
            continue;
        const MediaTime trackStart = track.edits.first().outputStart;
        const MediaTime trackEnd = track.end();
        const int first = EditorAudio::trackID(int(j), 0);
        const int second = EditorAudio::trackID(int(j), 1);
        if (composition.addTrack(media::TrackKind::audio, first) != first
            || composition.addTrack(media::TrackKind::audio, second) != second)
            throw EditorError(EditorError::Kind::unsupportedExport);
        bool onB = false;
        for (const EditorVideo::Segment& segment : segments) {
            MediaTime start = segment.source.start;
            if (seams.count(segment.at)) {
                onB = !onB;
                start = start - MediaTime::fromSeconds(0.015 * segment.rate);
            }
            const MediaTime from = std::max(start, trackStart);
            const MediaTime to = std::min(segment.source.end(), trackEnd);
            if (to <= from)
                continue;
            const double rate = segment.rate > 0 ? segment.rate : 1;
            const MediaTime insertAt = segment.at + MediaTime::fromSeconds((from - segment.source.start).seconds() / rate);
            insertStretched(composition, onB ? second : first, track, MediaTimeRange::between(from, to), insertAt, rate);
        }
        removed.insert(plain[j]);
    }
    composition = without(composition, removed);
}

QList<SpeechSpan> outputSpans(const QList<SpeechSpan>& spans, const QList<EditorVideo::Segment>& segments)
{
    QList<SpeechSpan> mapped;
    if (segments.isEmpty()) {
        mapped = spans;
    } else {
        qsizetype j = 0;
        for (const EditorVideo::Segment& segment : segments) {
            const double s0 = segment.source.start.seconds();
            const double s1 = segment.source.end().seconds();
            const double r = segment.rate;
            const double at = segment.at.seconds();
            while (j < spans.size() && spans[j].end <= s0)
                ++j;
            for (qsizetype k = j; k < spans.size() && spans[k].start < s1; ++k) {
                const double a = std::max(s0, spans[k].start);
                const double b = std::min(spans[k].end, s1);
                if (a < b)
                    mapped.push_back({(a - s0) / r + at, (b - s0) / r + at});
            }
        }
    }
    QList<SpeechSpan> merged;
    for (const SpeechSpan& span : mapped) {
        if (!merged.isEmpty() && span.start < merged.last().end + 0.38)
            merged.last().end = std::max(merged.last().end, span.end);
        else
            merged.push_back(span);
    }
    return merged;
}

std::shared_ptr<AudioMix> audioMix(const MediaAsset& asset, const MixInput& input)
{
    if (input.trackSettings.isEmpty() && !input.musicTrack && !input.keepTrack && input.seamCuts.isEmpty()
        && input.skipTracks.isEmpty())
        return nullptr;
    const Composition composition = asset.asComposition();
    QList<double> seamSeconds;
    for (const MediaTime& seam : FillerWords::cutSeams(input.seamCuts, input.segments))
        seamSeconds.push_back(seam.seconds());
    auto mix = std::make_shared<AudioMix>();
    const QList<const CompositionTrack*> tracks = composition.tracks(media::TrackKind::audio);
    for (qsizetype p = 0; p < tracks.size(); ++p) {
        const int id = tracks[p]->id;
        AudioMix::Track track;
        if ((input.keepTrack && id == *input.keepTrack) || input.skipTracks.contains(id)) {
            mix->add(id, std::move(track));
            continue;
        }
        if (input.musicTrack && id == *input.musicTrack && input.music) {
            QList<SpeechSpan> spans = input.music->speech + input.voiceoverRanges;
            std::stable_sort(spans.begin(), spans.end(), [](const SpeechSpan& a, const SpeechSpan& b) { return a.start < b.start; });
            const float v = std::clamp(input.music->volume, 0.0f, 1.0f);
            const float ducked = v * 0.23f;
            spans = input.music->ducking ? outputSpans(spans, input.segments) : QList<SpeechSpan>();
            if (spans.isEmpty() || spans.first().start > 0.12)
                track.volume.set(v, MediaTime::zero());
            for (const SpeechSpan& span : spans) {
                const double a = std::max(span.start - 0.12, 0.0);
                if (a < span.start)
                    track.volume.ramp(v, ducked, MediaTime::fromSeconds(a), MediaTime::fromSeconds(span.start));
                track.volume.set(ducked, MediaTime::fromSeconds(span.start));
                track.volume.ramp(ducked, v, MediaTime::fromSeconds(span.end), MediaTime::fromSeconds(span.end + 0.26));
            }
            mix->add(id, std::move(track));
            continue;
        }
        const std::optional<TrackCopy> copy = decodeTrackID(id);
        const qsizetype index = copy ? copy->sourceTrack : p;
        TrackSettings settings;
        if (index < input.trackSettings.size())
            settings = input.trackSettings[index];
        const float v = std::clamp(settings.volume, 0.0f, 1.0f);
        track.volume.set(v, MediaTime::zero());
        VoiceoverMix::duck(track.volume, input.voiceoverMode, outputSpans(input.voiceoverRanges, input.segments), v);
        const bool processVoice = settings.quietNoiseReduction || settings.enhanceVoice.value_or(false);
        if (copy || processVoice)
            track.processor = std::make_shared<TrackAudioProcessor>(processVoice, settings.enhanceVoice.value_or(false),
                                                                    copy ? seamSeconds : QList<double>(), copy && copy->copy == 1);
        mix->add(id, std::move(track));
    }
    return mix;
}

} // namespace vido::EditorAudio
