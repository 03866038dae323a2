#include "audio/engine/cache/WaveformSidecar.h"

#include <QtEndian>
#include <cmath>

namespace vido {

std::optional<std::vector<WaveformLevel>> waveformSidecarLevels(const QByteArray& bytes, int64_t frames)
{
    const int64_t blocks = (frames + waveformBlockFrames - 1) / waveformBlockFrames;
    if (frames < 0 || bytes.size() != blocks * 8)
        return std::nullopt;
    std::vector<WaveformLevel> level(static_cast<size_t>(blocks));
    for (int64_t i = 0; i < blocks; ++i) {
        const float peak = qFromLittleEndian<float>(bytes.constData() + i * 8);
        const float rms = qFromLittleEndian<float>(bytes.constData() + i * 8 + 4);
        // A damaged value would reach every level above it and the loudness history.
        if (!std::isfinite(peak) || !std::isfinite(rms) || peak < 0 || rms < 0)
            return std::nullopt;
        level[size_t(i)] = {peak, rms};
    }
    return level;
}

} // namespace vido
