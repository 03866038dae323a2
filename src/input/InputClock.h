#pragma once

#include "model/types/EnumCoding.h"

#include <cstdint>
#include <optional>

namespace vido {

// The one clock of input recording: CLOCK_MONOTONIC in nanoseconds. Event
// time stamps come in nanoseconds or in host ticks; here the ticks are the X
// server's milliseconds, which run on the same monotonic clock.
struct InputClock {
    enum class Unit { nanoseconds, ticks };

    // Nanoseconds per tick as a ratio; each term is at least 1.
    uint64_t numerator = 1;
    uint64_t denominator = 1;

    static InputClock withRatio(uint64_t numerator, uint64_t denominator);
    // The process-wide ratio of host ticks.
    static const InputClock& timebase();
    // Current uptime in nanoseconds and in host ticks.
    static uint64_t now();
    static uint64_t hostTicks();

    // A time stamp in nanoseconds; nothing when it does not fit 64 bits.
    std::optional<uint64_t> nanoseconds(uint64_t stamp, Unit unit) const;
    // The unit of an event time stamp, judged by which clock it lies close
    // to; nothing for a zero stamp or one far from both clocks.
    std::optional<Unit> detectUnit(uint64_t stamp, uint64_t uptimeNanoseconds, uint64_t ticks) const;
};

template <> struct EnumStrings<InputClock::Unit> {
    static constexpr std::array<EnumCase<InputClock::Unit>, 2> cases{{
        {InputClock::Unit::nanoseconds, "nanoseconds"},
        {InputClock::Unit::ticks, "ticks"},
    }};
};

} // namespace vido
