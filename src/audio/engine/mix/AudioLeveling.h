#pragma once

#include "base/Error.h"

#include <QString>
#include <stop_token>

namespace vido {

// Raises the sound of a quiet take after it was joined into its movie: the
// largest sample peak of all audio tracks decides one gain (to 0.708, at
// most 3.98, not below 1.01), each track stays a track of its own and is
// encoded again as AAC, the video is copied, and the new movie replaces
// the old one in one rename. The movie is untouched on every failure.
namespace AudioLeveling {

class Failure : public Error {
public:
    // "Das Video- oder Audioformat konnte nicht verarbeitet werden."
    static Failure exportUnavailable();

private:
    explicit Failure(QString message);
};

// The gain for a largest peak, or none when nothing is to be raised.
std::optional<float> gain(float peak);

// True when the movie now holds the levelled sound; false when it has no
// audio, is silent or needs no raise (then nothing was written).
bool level(const QString& movie, std::stop_token stop = {});

} // namespace AudioLeveling

} // namespace vido
