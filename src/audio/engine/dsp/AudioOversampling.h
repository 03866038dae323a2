#pragma once

#include <array>

namespace vido {

// The 4× interpolation filters of every true-peak value: three 12-tap
// fractional-delay filters for 1/4, 2/4 and 3/4 of a sample after tap 5.
// Hann-windowed sinc: a Blackman window of the same span rolls off so early
// that it reads full-band peaks up to 0.6 dB below a BS.1770 meter.
namespace AudioOversampling {

constexpr int taps = 12;
using Phases = std::array<std::array<float, taps>, 3>;

// Computed once, on first use, and read-only after.
const Phases& phases();
// No interpolated value exceeds the window's largest magnitude times this.
float maximumGain();

// The largest magnitude of the three interpolated points of a window of 12
// samples; `coefficients` are the three phases end to end.
float interpolatedPeak(const float* x, const float* coefficients);

} // namespace AudioOversampling

} // namespace vido
