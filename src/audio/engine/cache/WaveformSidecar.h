#pragma once

#include <QIODevice>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <vector>

namespace vido {

// Frames per entry of a waveform's finest level.
inline constexpr int waveformBlockFrames = 128;

// The level of one block: linear peak and RMS over all channels.
struct WaveformLevel {
    float peak = 0;
    float rms = 0;
    bool operator==(const WaveformLevel&) const = default;
};
// A sidecar's records are levels as they lie in memory.
static_assert(sizeof(WaveformLevel) == 8 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

// The finest level of a waveform read from its open ".wave" sidecar (per
// block little-endian float peak and RMS, no header), for a render of
// `frames` frames: none when the size does not fit or a value is no finite
// level of 0 or more (the sidecar is then computed again). The size is
// checked first, so a damaged sidecar is never read whole.
std::optional<std::vector<WaveformLevel>> readWaveformSidecar(QIODevice& sidecar, int64_t frames);

} // namespace vido
