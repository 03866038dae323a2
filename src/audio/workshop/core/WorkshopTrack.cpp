#include "audio/workshop/core/WorkshopTrack.h"

#include "audio/engine/cache/AudioWaveform.h"
#include "model/EditingProject.h"

#include <QCoreApplication>
#include <algorithm>

namespace vido {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("WorkshopTrack", text);
}

} // namespace

AudioWorkshopTiming WorkshopTrack::timing(const CursorTiming& timeline, const AudioWaveform* waveform,
                                          double syncMilliseconds) const
{
    AudioWorkshopTiming result;
    result.timeline = timeline;
    result.offset = std::clamp(syncMilliseconds, -2000.0, 2000.0) / 1000 + offset;
    result.materialStart = materialStart;
    if (length)
        result.length = *length;
    else if (waveform && waveform->rate() > 0)
        result.length = double(waveform->frameCount()) / waveform->rate();
    else
        result.length = timeline.duration();
    result.repeats = repeats;
    return result;
}

QList<WorkshopTrack> workshopTracks(const QString& movieURL, const std::optional<media::MediaInfo>& movie,
                                    const EditingProject& project)
{
    QList<WorkshopTrack> tracks;
    if (movie) {
        const int count = movie->count(media::TrackKind::audio);
        for (int i = 0; i < count; ++i) {
            const media::TrackInfo info = *movie->track(media::TrackKind::audio, i);
            WorkshopTrack track;
            track.id = AudioEdits::recordingTrackKey(i);
            if (project.microphoneTrack == i)
                track.title = tr("Mikrofon");
            else if (count > 1)
                track.title = tr("Systemton %1").arg(i + 1);
            else
                track.title = tr("Tonspur 1");
            track.source = {movieURL, i, track.id};
            // AAC priming makes the first packet start before zero.
            track.offset = std::max(info.start, 0.0);
            if (info.duration > 0)
                track.length = info.duration;
            tracks.push_back(std::move(track));
        }
    }
    int number = 0;
    for (const VoiceoverClip& clip : project.voiceovers.value_or(QList<VoiceoverClip>())) {
        ++number;
        WorkshopTrack track;
        track.id = AudioEdits::voiceoverTrackKey(clip.id);
        track.title = tr("Sprachkommentar %1").arg(number);
        track.source = {clip.audioURL(movieURL), 0, track.id};
        track.offset = clip.start;
        track.materialStart = clip.trimStart;
        track.length = clip.length;
        tracks.push_back(std::move(track));
    }
    if (project.music) {
        if (const auto file = project.music->fileURL(movieURL)) {
            WorkshopTrack track;
            track.id = AudioEdits::musicTrackKey();
            track.title = tr("Musik");
            track.source = {*file, 0, track.id};
            track.repeats = true;
            tracks.push_back(std::move(track));
        }
    }
    return tracks;
}

} // namespace vido
