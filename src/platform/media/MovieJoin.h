#pragma once

#include "base/Error.h"
#include "base/MediaTime.h"

#include <QList>
#include <QString>
#include <stop_token>

namespace vido::media {

// One movie of a join and how long its first video track was measured to be.
struct JoinPiece {
    QString path;
    MediaTime length;
};

// A piece of a join has no video track.
class PieceWithoutVideo : public Error {
public:
    explicit PieceWithoutVideo(const QString& path);
};

// Writes the pieces one after the other into a new regular MP4 at `target`
// without re-encoding: one video track with the first piece's parameters
// and turn, as many audio tracks as the richest piece. Piece k starts at
// the sum of the measured lengths before it; of each piece only its video
// track's range counts, audio packets reaching past it are left out. A read
// error after a piece's measured length ends that piece (a cut-off file).
// Throws PieceWithoutVideo, the German read or write error; `target` may be
// left half written then.
void joinMovies(const QList<JoinPiece>& pieces, const QString& target, std::stop_token stop = {});

} // namespace vido::media
