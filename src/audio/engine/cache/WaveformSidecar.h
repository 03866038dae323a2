#pragma once

#include <QByteArray>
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

// The finest level of a waveform from its ".wave" sidecar's bytes (per block
// little-endian float peak and RMS, no header), for a render of `frames`
// frames: none when the size does not fit or a value is no finite level of
// 0 or more (the sidecar is then computed again).
std::optional<std::vector<WaveformLevel>> waveformSidecarLevels(const QByteArray& bytes, int64_t frames);

} // namespace vido
