#include "audio/engine/cache/WaveformSidecar.h"

#include <cfloat>
#include <smmintrin.h>

namespace vido {

namespace {

// Every value a finite level of 0 or more: a damaged one would reach every
// level above it and the loudness history.
bool allLevels(const std::vector<WaveformLevel>& level)
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 largest = _mm_set1_ps(FLT_MAX);
    __m128 fine = _mm_castsi128_ps(_mm_set1_epi32(-1));
    size_t i = 0;
    // Two records a step; NaN fails both comparisons.
    for (; i + 2 <= level.size(); i += 2) {
        const __m128 x = _mm_loadu_ps(&level[i].peak);
        fine = _mm_and_ps(fine, _mm_and_ps(_mm_cmpge_ps(x, zero), _mm_cmple_ps(x, largest)));
    }
    bool result = _mm_movemask_ps(fine) == 0xF;
    for (; i < level.size(); ++i) {
        for (const float x : {level[i].peak, level[i].rms})
            result = result && x >= 0 && x <= FLT_MAX;
    }
    return result;
}

} // namespace

std::optional<std::vector<WaveformLevel>> readWaveformSidecar(QIODevice& sidecar, int64_t frames)
{
    const int64_t blocks = (frames + waveformBlockFrames - 1) / waveformBlockFrames;
    const int64_t bytes = blocks * int64_t(sizeof(WaveformLevel));
    if (frames < 0 || sidecar.size() != bytes)
        return std::nullopt;
    // Read straight into the levels: an hour's sidecar is ten megabytes.
    std::vector<WaveformLevel> level(static_cast<size_t>(blocks));
    if (bytes > 0 && sidecar.read(reinterpret_cast<char*>(level.data()), bytes) != bytes)
        return std::nullopt;
    if (!allLevels(level))
        return std::nullopt;
    return level;
}

} // namespace vido
