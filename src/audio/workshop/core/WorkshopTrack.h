#pragma once

#include "audio/engine/cache/AudioRenderCache.h"
#include "platform/media/MediaInfo.h"
#include "render/timing/AudioWorkshopTiming.h"

#include <QList>
#include <optional>

namespace vido {

class AudioWaveform;
struct EditingProject;

// One lane of the audio workshop: a sound source of the project placed on
// the source time line. Its material point `materialStart` plays at `offset`.
struct WorkshopTrack {
    QString id;
    QString title;
    AudioRenderCache::Source source;
    double offset = 0;
    double materialStart = 0;
    std::optional<double> length;
    bool repeats = false;

    bool operator==(const WorkshopTrack&) const = default;

    // The lane's placement on the output time line; the sync offset (clamped
    // to ±2 s) moves the material later when positive.
    AudioWorkshopTiming timing(const CursorTiming& timeline, const AudioWaveform* waveform,
                               double syncMilliseconds) const;
};

// The lanes of a project: the movie's audio tracks as `movie` describes
// them (none when it could not be read), each voiceover clip, the music.
QList<WorkshopTrack> workshopTracks(const QString& movieURL, const std::optional<media::MediaInfo>& movie,
                                    const EditingProject& project);

} // namespace vido
