#pragma once

namespace vido {

// Time differences meet their thresholds within a nanosecond, so that
// 0.07 − 0.05 counts as 0.02.
inline constexpr double timeTolerance = 1e-9;

inline bool reaches(double difference, double threshold) { return difference >= threshold - timeTolerance; }
inline bool within(double difference, double threshold) { return difference <= threshold + timeTolerance; }
inline bool sameTime(double a, double b) { return a - b <= timeTolerance && b - a <= timeTolerance; }

} // namespace vido
