#include "base/MediaTime.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace vido {

namespace {

// value * to / from, rounded half away from zero, in 128-bit arithmetic.
int64_t rescale(int64_t value, int64_t to, int64_t from)
{
    const __int128 product = static_cast<__int128>(value) * to;
    const __int128 quotient = product / from;
    const __int128 remainder = product % from;
    __int128 result = quotient;
    if (remainder != 0 && 2 * (remainder < 0 ? -remainder : remainder) >= from)
        result += product < 0 ? -1 : 1;
    if (result > std::numeric_limits<int64_t>::max())
        return std::numeric_limits<int64_t>::max();
    if (result < std::numeric_limits<int64_t>::min())
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(result);
}

int32_t commonTimescale(int32_t a, int32_t b)
{
    const int64_t lcm = std::lcm(static_cast<int64_t>(a), static_cast<int64_t>(b));
    return lcm <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(lcm) : std::max(a, b);
}

MediaTime combine(MediaTime a, MediaTime b, int sign)
{
    if (!a.isValid() || !b.isValid())
        return MediaTime::invalid();
    const int32_t scale = commonTimescale(a.timescale(), b.timescale());
    const int64_t x = rescale(a.value(), scale, a.timescale());
    const int64_t y = rescale(b.value(), scale, b.timescale());
    return MediaTime(sign > 0 ? x + y : x - y, scale);
}

} // namespace

MediaTime MediaTime::fromSeconds(double seconds, int32_t timescale)
{
    if (!std::isfinite(seconds) || timescale <= 0)
        return invalid();
    const double scaled = std::round(seconds * timescale); // std::round is half away from zero
    if (std::abs(scaled) >= 9.2e18)
        return invalid();
    return MediaTime(static_cast<int64_t>(scaled), timescale);
}

double MediaTime::seconds() const
{
    if (!isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(value_) / timescale_;
}

MediaTime MediaTime::convertedTo(int32_t timescale) const
{
    if (!isValid() || timescale <= 0)
        return invalid();
    return MediaTime(rescale(value_, timescale, timescale_), timescale);
}

MediaTime operator+(MediaTime a, MediaTime b) { return combine(a, b, +1); }
MediaTime operator-(MediaTime a, MediaTime b) { return combine(a, b, -1); }

std::strong_ordering operator<=>(MediaTime a, MediaTime b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() <=> b.isValid();
    const __int128 left = static_cast<__int128>(a.value()) * b.timescale();
    const __int128 right = static_cast<__int128>(b.value()) * a.timescale();
    return left <=> right;
}

} // namespace vido
