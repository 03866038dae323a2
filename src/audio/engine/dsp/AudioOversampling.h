#pragma once

#include <array>

namespace vido {

// The 4× interpolation filters of every true-peak value: three 12-tap
// fractional-delay filters for 1/4, 2/4 and 3/4 of a sample after tap 5.
namespace AudioOversampling {

constexpr int taps = 12;
using Phases = std::array<std::array<float, taps>, 3>;

// Computed once, on first use, and read-only after.
const Phases& phases();
// No interpolated value exceeds the window's largest magnitude times this.
float maximumGain();

// The largest interpolated magnitude a window of 12 samples can reach when
// each sample is scaled by any factor in [0, 1]; `coefficients` are the three
// phases end to end.
float bound(const float* x, const float* coefficients);

} // namespace AudioOversampling

} // namespace vido
