#pragma once

#include <cstdint>
#include <ctime>

// The X server stamps its events in milliseconds of CLOCK_MONOTONIC, cut to
// 32 bits: the seconds since an event's stamp, to this moment.
inline double secondsSinceServerTime(unsigned long eventMilliseconds)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto nowMilliseconds = uint32_t(uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000);
    return double(uint32_t(nowMilliseconds - uint32_t(eventMilliseconds))) / 1000;
}
