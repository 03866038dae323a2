#pragma once

#include <compare>
#include <cstdint>

namespace vido {

// Exact rational media time: value / timescale seconds. The model works in
// seconds as doubles; this type serves exact seeks and sample positions.
class MediaTime {
public:
    static constexpr int32_t defaultTimescale = 60000;

    constexpr MediaTime() = default;
    constexpr MediaTime(int64_t value, int32_t timescale)
        : value_(value)
        , timescale_(timescale > 0 ? timescale : 0)
    {
    }

    // Rounds half away from zero; non-finite seconds give an invalid time.
    static MediaTime fromSeconds(double seconds, int32_t timescale = defaultTimescale);
    static constexpr MediaTime zero() { return MediaTime(0, defaultTimescale); }
    static constexpr MediaTime invalid() { return MediaTime(); }

    constexpr int64_t value() const { return value_; }
    constexpr int32_t timescale() const { return timescale_; }
    constexpr bool isValid() const { return timescale_ > 0; }
    double seconds() const;

    // Same instant at another timescale, rounded half away from zero.
    MediaTime convertedTo(int32_t timescale) const;

    // Exact where the common timescale fits in 32 bits, else rounded to the
    // larger of the two timescales. Invalid in, invalid out.
    friend MediaTime operator+(MediaTime a, MediaTime b);
    friend MediaTime operator-(MediaTime a, MediaTime b);
    MediaTime operator-() const { return MediaTime(-value_, timescale_); }

    // Exact comparison across timescales; invalid times sort before valid ones.
    friend std::strong_ordering operator<=>(MediaTime a, MediaTime b);
    friend bool operator==(MediaTime a, MediaTime b) { return (a <=> b) == std::strong_ordering::equal; }

private:
    int64_t value_ = 0;
    int32_t timescale_ = 0;
};

} // namespace vido
