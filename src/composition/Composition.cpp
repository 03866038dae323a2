#include "composition/Composition.h"

#include <algorithm>

namespace vido {

double CompositionEdit::rate() const
{
    const double output = outputDuration.seconds();
    return output > 0 ? source.duration.seconds() / output : 1.0;
}

double CompositionEdit::sourceSeconds(double t) const
{
    return source.start.seconds() + (t - outputStart.seconds()) * rate();
}

const CompositionEdit* CompositionTrack::editAt(double t) const
{
    // The last edit that starts at or before t, if t lies inside it.
    for (qsizetype i = edits.size() - 1; i >= 0; --i) {
        const CompositionEdit& edit = edits[i];
        if (edit.outputStart.seconds() <= t)
            return t < edit.outputEnd().seconds() ? &edit : nullptr;
    }
    return nullptr;
}

MediaTime CompositionTrack::end() const
{
    return edits.isEmpty() ? MediaTime::zero() : edits.last().outputEnd();
}

QList<const CompositionTrack*> Composition::tracks(media::TrackKind kind) const
{
    QList<const CompositionTrack*> found;
    for (const CompositionTrack& track : tracks_)
        if (track.kind == kind)
            found.append(&track);
    return found;
}

const CompositionTrack* Composition::track(int id) const
{
    for (const CompositionTrack& track : tracks_)
        if (track.id == id)
            return &track;
    return nullptr;
}

CompositionTrack* Composition::mutableTrack(int id)
{
    return const_cast<CompositionTrack*>(track(id));
}

MediaTime Composition::duration() const
{
    MediaTime end = MediaTime::zero();
    for (const CompositionTrack& track : tracks_)
        end = std::max(end, track.end());
    return end;
}

int Composition::addTrack(media::TrackKind kind, int preferredId)
{
    int id = preferredId;
    if (id <= 0 || track(id)) {
        id = 1;
        for (const CompositionTrack& t : tracks_)
            id = std::max(id, t.id + 1);
    }
    tracks_.append({id, kind, {}});
    return id;
}

void Composition::insert(int trackId, const CompositionEdit& edit)
{
    CompositionTrack* track = mutableTrack(trackId);
    if (!track)
        return;
    const auto at = std::upper_bound(track->edits.begin(), track->edits.end(), edit.outputStart,
                                     [](MediaTime t, const CompositionEdit& e) { return t < e.outputStart; });
    track->edits.insert(at, edit);
}

void Composition::insertTimeRange(const Composition& from, const MediaTimeRange& range, MediaTime at)
{
    const double start = range.start.seconds();
    const double end = range.end().seconds();
    for (const media::TrackKind kind : {media::TrackKind::video, media::TrackKind::audio}) {
        const QList<const CompositionTrack*> sources = from.tracks(kind);
        for (qsizetype ordinal = 0; ordinal < sources.size(); ++ordinal) {
            const QList<const CompositionTrack*> existing = tracks(kind);
            const int id = ordinal < existing.size() ? existing[ordinal]->id : addTrack(kind);
            for (const CompositionEdit& edit : sources[ordinal]->edits) {
                // The part of the edit inside the range, in output time of `from`.
                const MediaTime clipStart = std::max(edit.outputStart, range.start);
                const MediaTime clipEnd = std::min(edit.outputEnd(), range.end());
                if (clipEnd <= clipStart || edit.outputEnd().seconds() <= start || edit.outputStart.seconds() >= end)
                    continue;
                CompositionEdit piece = edit;
                piece.source.start = MediaTime::fromSeconds(edit.sourceSeconds(clipStart.seconds()));
                piece.source.duration =
                    MediaTime::fromSeconds(edit.sourceSeconds(clipEnd.seconds())) - piece.source.start;
                piece.outputStart = at + (clipStart - range.start);
                piece.outputDuration = clipEnd - clipStart;
                insert(id, piece);
            }
        }
    }
}

void Composition::scaleTimeRange(MediaTime at, MediaTime length, MediaTime duration)
{
    const double factor = length.seconds() > 0 ? duration.seconds() / length.seconds() : 1;
    const MediaTime end = at + length;
    for (CompositionTrack& track : tracks_) {
        for (CompositionEdit& edit : track.edits) {
            if (edit.outputStart < at || edit.outputEnd() > end)
                continue;
            const double offset = (edit.outputStart - at).seconds() * factor;
            edit.outputStart = at + MediaTime::fromSeconds(offset);
            edit.outputDuration = MediaTime::fromSeconds(edit.outputDuration.seconds() * factor);
        }
    }
}

Composition MediaAsset::asComposition() const
{
    if (composition)
        return *composition;
    Composition plain;
    for (const media::TrackKind kind : {media::TrackKind::video, media::TrackKind::audio}) {
        for (int ordinal = 0; ordinal < movie.count(kind); ++ordinal) {
            const media::TrackInfo track = *movie.track(kind, ordinal);
            const int id = plain.addTrack(kind, track.index + 1);
            const MediaTime end = MediaTime::fromSeconds(movie.duration);
            plain.insert(id, {movie.path, ordinal, {MediaTime::zero(), end}, MediaTime::zero(), end});
        }
    }
    return plain;
}

MediaTime MediaAsset::duration() const
{
    return composition ? composition->duration() : MediaTime::fromSeconds(movie.duration);
}

void AttachedLeases::attach(std::shared_ptr<const void> lease)
{
    const std::lock_guard lock(mutex_);
    leases_.push_back(std::move(lease));
}

std::vector<std::shared_ptr<const void>> AttachedLeases::list() const
{
    const std::lock_guard lock(mutex_);
    return leases_;
}

} // namespace vido
