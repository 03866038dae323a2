#include "support/media/ToneAnalysis.h"

#include <cmath>
#include <numbers>

namespace vido::test {

double tonePower(const float* samples, std::size_t count, std::size_t stride, double frequency, double rate)
{
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = samples[i * stride] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

} // namespace vido::test
