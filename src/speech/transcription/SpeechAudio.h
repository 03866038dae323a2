#pragma once

#include <QString>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace vido {

// Audio track `track` of `file` from `start` to `limit` seconds of its
// timeline as 16 kHz mono, in memory; silence where the track has none.
// Throws the reader's German error, or Cancelled once `stop` is requested.
std::vector<int16_t> readSpeechAudio(const QString& file, int track, double start, double limit, std::stop_token stop);

} // namespace vido
