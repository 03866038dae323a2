#pragma once

#include <cstdint>
#include <ctime>

namespace vido {

inline uint64_t clockNanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

// Screen, audio and input stamps share CLOCK_MONOTONIC.
inline uint64_t monotonicNanoseconds()
{
    return clockNanoseconds(CLOCK_MONOTONIC);
}

// CPU time the calling thread has used (render timing).
inline uint64_t threadCpuNanoseconds()
{
    return clockNanoseconds(CLOCK_THREAD_CPUTIME_ID);
}

} // namespace vido
