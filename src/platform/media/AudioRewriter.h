#pragma once

#include "base/Error.h"

#include <QString>
#include <functional>
#include <stop_token>

namespace vido::media {

// Writes `movie` again into `output` (MP4): video and other streams copied
// packet for packet, every audio track decoded, multiplied by `gain` and
// encoded as AAC at 192 kb/s with its own rate and channels, tracks in
// their order. Sound stays at its decoded times: a track's late start and
// its gaps are kept, overlapping sound is dropped; a gap that would carry a
// track past the take's end is a read error. Throws the German read error
// for the input, the German write error for the output, and `unavailable()`
// when the audio cannot be re-encoded.
void rewriteAudio(const QString& movie, const QString& output, float gain, const std::function<Error()>& unavailable,
                  std::stop_token stop = {});

} // namespace vido::media
