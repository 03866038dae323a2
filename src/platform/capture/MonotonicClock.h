#pragma once

#include <cstdint>
#include <ctime>

namespace vido {

// Screen, audio and input stamps share CLOCK_MONOTONIC.
inline uint64_t monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

} // namespace vido
