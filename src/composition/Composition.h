#pragma once

#include "base/MediaTimeRange.h"
#include "platform/media/MediaInfo.h"

#include <QList>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace vido {

// One piece of a composition track: a source range of one track of a file,
// placed at `outputStart` and stretched to `outputDuration`.
struct CompositionEdit {
    QString file;
    int track = 0; // ordinal among the file's tracks of the track's kind
    MediaTimeRange source;
    MediaTime outputStart = MediaTime::zero();
    MediaTime outputDuration = MediaTime::zero();

    // Source seconds per output second.
    double rate() const;
    MediaTime outputEnd() const { return outputStart + outputDuration; }
    // The source moment shown at output time `t` (not clamped).
    double sourceSeconds(double t) const;
    bool operator==(const CompositionEdit&) const = default;
};

struct CompositionTrack {
    int id = 0;
    media::TrackKind kind = media::TrackKind::video;
    QList<CompositionEdit> edits; // ascending, not overlapping

    // The edit that covers output time `t`, or none (a gap).
    const CompositionEdit* editAt(double t) const;
    MediaTime end() const;
    bool operator==(const CompositionTrack&) const = default;
};

// Our own timeline of pieces of movies: what the platform's mutable
// composition was. A value; plans share it read-only.
class Composition {
public:
    const QList<CompositionTrack>& tracks() const { return tracks_; }
    QList<const CompositionTrack*> tracks(media::TrackKind kind) const;
    const CompositionTrack* track(int id) const;
    MediaTime duration() const;

    // A new empty track; the preferred id when free and positive, else the
    // next free one. Returns its id.
    int addTrack(media::TrackKind kind, int preferredId = 0);
    void insert(int trackId, const CompositionEdit& edit);
    // `range` of every track of `from` placed at `at`: tracks map by kind
    // and order onto this composition's, new ones being added as needed.
    void insertTimeRange(const Composition& from, const MediaTimeRange& range, MediaTime at);
    // Stretches everything that lies in (at, length) to last `duration`.
    void scaleTimeRange(MediaTime at, MediaTime length, MediaTime duration);

    bool operator==(const Composition&) const = default;

private:
    CompositionTrack* mutableTrack(int id);

    QList<CompositionTrack> tracks_;
};

// What keeps the files a media object reads on disk (the audio cache's
// leases): attached to the object, copied onto every object built over it.
class AttachedLeases {
public:
    void attach(std::shared_ptr<const void> lease);
    std::vector<std::shared_ptr<const void>> list() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<const void>> leases_;
};

// What a plan reads: a movie as it is, or a composition of movies.
struct MediaAsset {
    media::MediaInfo movie; // the probed movie (for a composition: its main source)
    std::shared_ptr<const Composition> composition;
    // Copies of the asset share its list.
    std::shared_ptr<AttachedLeases> leases = std::make_shared<AttachedLeases>();

    bool isComposition() const { return composition != nullptr; }
    // A plain movie's tracks as a composition (ids = stream index + 1), so
    // readers handle both alike.
    Composition asComposition() const;
    MediaTime duration() const;
};

} // namespace vido
