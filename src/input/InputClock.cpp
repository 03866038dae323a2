#include "input/InputClock.h"

#include <algorithm>
#include <ctime>

namespace vido {

namespace {

constexpr uint64_t closeEnough = 3'000'000'000; // nanoseconds
constexpr uint64_t nanosecondsPerMillisecond = 1'000'000;

uint64_t monotonicNanoseconds()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return uint64_t(time.tv_sec) * 1'000'000'000 + uint64_t(time.tv_nsec);
}

uint64_t distance(uint64_t a, uint64_t b) { return a > b ? a - b : b - a; }

} // namespace

InputClock InputClock::withRatio(uint64_t numerator, uint64_t denominator)
{
    return InputClock{ std::max<uint64_t>(numerator, 1), std::max<uint64_t>(denominator, 1) };
}

const InputClock& InputClock::timebase()
{
    static const InputClock clock = withRatio(nanosecondsPerMillisecond, 1);
    return clock;
}

uint64_t InputClock::now() { return monotonicNanoseconds(); }

uint64_t InputClock::hostTicks() { return monotonicNanoseconds() / nanosecondsPerMillisecond; }

std::optional<uint64_t> InputClock::nanoseconds(uint64_t stamp, Unit unit) const
{
    if (unit == Unit::nanoseconds)
        return stamp;
    const unsigned __int128 result = (unsigned __int128)stamp * numerator / denominator;
    if (result > UINT64_MAX)
        return std::nullopt;
    return static_cast<uint64_t>(result);
}

std::optional<InputClock::Unit> InputClock::detectUnit(uint64_t stamp, uint64_t uptimeNanoseconds,
                                                       uint64_t ticks) const
{
    if (stamp == 0)
        return std::nullopt;
    const uint64_t fromUptime = distance(stamp, uptimeNanoseconds);
    const auto fromTicks = nanoseconds(distance(stamp, ticks), Unit::ticks);
    if (!fromTicks)
        return fromUptime < closeEnough ? std::optional(Unit::nanoseconds) : std::nullopt;
    if (fromUptime <= *fromTicks && fromUptime < closeEnough)
        return Unit::nanoseconds;
    if (*fromTicks < fromUptime && *fromTicks < closeEnough)
        return Unit::ticks;
    return std::nullopt;
}

} // namespace vido
