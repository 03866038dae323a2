#include "audio/engine/mix/RenderedAsset.h"

#include "audio/engine/cache/AudioRenderEntry.h"
#include "model/EditingProject.h"

#include <QFileInfo>

namespace vido::AudioRenderCache {

AudioTrackEdits trackEdits(const EditingProject& project, const QString& key, const std::optional<QString>& solo)
{
    AudioTrackEdits edits = project.trackEdits(key);
    if (solo && *solo != key)
        edits.mute = true;
    return edits;
}

namespace {

MediaTimeRange rangeOf(const CompositionTrack& track)
{
    return track.edits.isEmpty() ? MediaTimeRange() : MediaTimeRange::between(track.edits.first().outputStart, track.end());
}

void copyTrack(Composition& into, const CompositionTrack& track)
{
    const int id = into.addTrack(track.kind, track.id);
    for (const CompositionEdit& edit : track.edits)
        into.insert(id, edit);
}

} // namespace

EditorAudio::SourceTracks renderedAsset(const MediaAsset& asset, const QString& movie, const EditingProject& project,
                                        const std::optional<QString>& solo, const Progress& progress, bool bypass,
                                        std::stop_token stop)
{
    const Composition source = asset.asComposition();
    const QList<const CompositionTrack*> audio = source.tracks(media::TrackKind::audio);
    MediaAsset base = asset;
    std::optional<QString> musicURL;
    AudioCacheResidency::LeasePtr musicLease;
    if (!bypass) {
        QList<AudioTrackEdits> edits;
        bool changed = false;
        for (qsizetype i = 0; i < audio.size(); ++i) {
            edits.push_back(trackEdits(project, AudioEdits::recordingTrackKey(i), solo));
            changed = changed || edits.last().hasChanges();
        }
        if (changed) {
            auto composition = std::make_shared<Composition>();
            base = MediaAsset();
            base.movie = asset.movie;
            for (const CompositionTrack* track : source.tracks(media::TrackKind::video))
                copyTrack(*composition, *track);
            for (qsizetype i = 0; i < audio.size(); ++i) {
                const CompositionTrack& track = *audio[i];
                if (!edits[i].hasChanges()) {
                    copyTrack(*composition, track);
                    continue;
                }
                const auto lease = render({movie, i, AudioEdits::recordingTrackKey(i)}, edits[i], movie, progress, stop);
                AudioCacheResidency::attachLease(lease, base);
                const auto file = AudioFile::open(lease->url);
                const MediaTimeRange range = rangeOf(track);
                const MediaTime length = std::min(range.duration, MediaTime::fromSeconds(double(file->length()) / file->sampleRate()));
                const int id = composition->addTrack(media::TrackKind::audio, track.id);
                composition->insert(id, {lease->url, 0, {MediaTime::zero(), length}, range.start, length});
            }
            base.composition = composition;
        }
        if (project.music) {
            if (const auto file = project.music->fileURL(movie)) {
                const AudioTrackEdits edits = trackEdits(project, AudioEdits::musicTrackKey(), solo);
                if (edits.hasChanges()) {
                    musicLease = render({*file, 0, AudioEdits::musicTrackKey()}, edits, movie, progress, stop);
                    musicURL = musicLease->url;
                }
            }
        }
    }
    EditorAudio::SourceTracks result = EditorAudio::loadSourceTracks(base, movie, project.music, musicURL, stop);
    AudioCacheResidency::shareLeases(base, result.asset);
    if (musicLease)
        AudioCacheResidency::attachLease(musicLease, result.asset);
    return result;
}

bool hasMissingRenders(const QString& movie, const EditingProject& project, int audioTracks, const std::optional<QString>& solo)
{
    QList<Source> sources;
    for (int i = 0; i < audioTracks; ++i)
        sources.push_back({movie, i, AudioEdits::recordingTrackKey(i)});
    if (project.music) {
        if (const auto file = project.music->fileURL(movie))
            sources.push_back({*file, 0, AudioEdits::musicTrackKey()});
    }
    for (const VoiceoverClip& clip : project.voiceovers.value_or(QList<VoiceoverClip>()))
        sources.push_back({clip.audioURL(movie), 0, AudioEdits::voiceoverTrackKey(clip.id)});
    for (const Source& source : sources) {
        const AudioTrackEdits edits = trackEdits(project, source.key, solo);
        if (!edits.hasChanges())
            continue;
        try {
            if (!QFileInfo::exists(fileURL(source, edits, movie)))
                return true;
        } catch (const std::exception&) {
            // A name that cannot be computed counts as present.
        }
    }
    return false;
}

} // namespace vido::AudioRenderCache
